// SPDX-License-Identifier: MIT
#pragma once
#include "../divisor.h"
#include "gridtopology.h"

#include <cstdint>
#include <cstring>
#include <vector>

// The neighbours of a cell worked out from its column and row (its ring and
// place on the ring for the circle) instead of read from the topology's
// tables, for the loops that run for every cell grown: a table row is up to
// 24 bytes a cell and falls out of the caches on a large grid, where the few
// numbers below stay in them. For the cell of a grid of kind K, step<K>()
// gives through one slot and around<K>() through every slot exactly what
// GridTopology's neighbour(), backSlot() and straightSlot() give.
class GridSteps {
public:
    // Where a cell lies, as its slots' steps need it: its column and row,
    // or for the circle its place on its ring and the ring.
    struct Near {
        std::uint32_t cell;
        std::uint32_t x, y;
    };
    // Through one slot that has a neighbour: the neighbour, its slot back
    // and the slot that goes straight on from it (-1 for none).
    struct Step {
        std::uint32_t to;
        int back, straight;
    };
    // What lies around one cell, slot by slot. A slot without a neighbour
    // holds the cell itself, so that a test of the cells around a cell taken
    // in needs no test of the edge: the cell itself is always taken. Its
    // back and straight-on slots are -1.
    struct Around {
        std::uint32_t to[GridTopology::maxSlots];
        std::int8_t back[GridTopology::maxSlots];
        std::int8_t straight[GridTopology::maxSlots];
    };

    explicit GridSteps(const GridTopology &topology);

    // The slots of each kind, as GridTopology::slotCount() gives them.
    static constexpr int slotsOf(GridKind kind)
    {
        return kind == GridKind::Square ? 4 : kind == GridKind::Triangle ? 3 : 6;
    }

    template <GridKind K>
    void locate(std::uint32_t cell, Near &n) const;
    // The step through a slot of the located cell; the slot must have a neighbour.
    template <GridKind K>
    Step step(const Near &n, int slot) const;
    template <GridKind K>
    void around(std::uint32_t cell, Around &a) const;
    // Locates a cell taken in and gives its slots whose neighbour is free, as bits
    // (bit s for slot s), in a map of the cells taken in: bit c % 8 of byte
    // c / 8 for cell c, readable a byte past the last cell's. This runs for
    // every cell grown and every cell tried or dropped: inside the grid's
    // edges the cells in a row are read a few bits at once.
    template <GridKind K>
    int freeSlots(std::uint32_t cell, const std::uint8_t *taken, Near &n) const;

private:
    struct Ring {
        std::uint32_t start;
        std::uint32_t size;
        std::uint32_t innerStart; // the first cell of the ring inside
        std::uint32_t outerStart; // of the ring outside, 0 for the last ring
        std::uint8_t inShift;     // log2 of n(r) / n(r - 1) from the second ring on; 3 on the
                                  // first, whose six cells all lie on the centre
        std::uint8_t outward;     // the ring outside's cells per cell: 0 (last ring), 1 or 2
        std::uint8_t outNone;     // the outward slots without a neighbour, as bits 0 and 1
        std::int8_t inStraight;   // the inward slot's straight-on slot
        std::int8_t outStraight;  // the outward slots'
    };

    static unsigned bitAt(const std::uint8_t *taken, std::uint32_t c) { return taken[c >> 3] >> (c & 7) & 1; }
    // The bits of cells c, c + 1 and c + 2, as bits 0 to 2 (and more above).
    static unsigned bitsAt(const std::uint8_t *taken, std::uint32_t c)
    {
        std::uint16_t two;
        std::memcpy(&two, taken + (c >> 3), sizeof two);
        return unsigned(two) >> (c & 7);
    }
    // The free slots of a cell at the edge, slot by slot.
    template <GridKind K>
    [[gnu::noinline]] int edgeFree(std::uint32_t cell, const std::uint8_t *taken) const
    {
        Around a;
        around<K>(cell, a);
        int mask = 0;
        for (int s = 0; s < slotsOf(K); ++s)
            mask |= int(!bitAt(taken, a.to[s])) << s;
        return mask;
    }
    // Whether the located cell's slot has a neighbour.
    template <GridKind K>
    bool has(const Near &n, int slot) const;
    // Whether a planar cell lies off every edge, so that all its slots have neighbours.
    bool offEdges(const Near &n) const { return n.x - 1 < width - 2 && n.y - 1 < height - 2; }
    void locatePlanar(std::uint32_t c, Near &n) const
    {
        n.cell = c;
        n.y = byWidth.quotient(c);
        n.x = c - n.y * width;
    }
    // The neighbour through each planar slot, by the row's parity (hex) or
    // the cell's (triangle).
    std::uint32_t planarTo(const Near &n, int slot, std::uint32_t parity) const
    {
        return n.cell + std::uint32_t(delta[parity][slot]);
    }
    // The ring of a circle's cell.
    std::uint32_t ringOf(std::uint32_t cell) const
    {
        std::uint32_t r = ringOfBlock[cell >> blockBits];
        while (nextStart[r] <= cell)
            ++r;
        return r;
    }

    static constexpr int blockBits = 6;
    std::uint32_t width = 0, height = 0;
    Divisor byWidth{2};
    // The step to each slot's neighbour, by parity.
    std::int32_t delta[2][GridTopology::maxSlots] = {};
    std::vector<Ring> rings;
    // The first cell of the ring outside each ring, past the last cell for the last ring.
    std::vector<std::uint32_t> nextStart;
    // The ring of each block of 2^blockBits cells' first cell.
    std::vector<std::uint16_t> ringOfBlock;
    // The centre's slots' straight-on slot.
    int centreStraight = -1;
};


template <>
inline void GridSteps::locate<GridKind::Square>(std::uint32_t c, Near &n) const
{
    locatePlanar(c, n);
}
template <>
inline void GridSteps::locate<GridKind::Hex>(std::uint32_t c, Near &n) const
{
    locatePlanar(c, n);
}
template <>
inline void GridSteps::locate<GridKind::Triangle>(std::uint32_t c, Near &n) const
{
    locatePlanar(c, n);
}
template <>
inline void GridSteps::locate<GridKind::Circle>(std::uint32_t c, Near &n) const
{
    n.cell = c;
    n.y = c == 0 ? 0 : ringOf(c);
    n.x = c - rings[n.y].start;
}

template <>
inline bool GridSteps::has<GridKind::Square>(const Near &n, int slot) const
{
    return slot == 0 ? n.x > 0 : slot == 1 ? n.x + 1 < width : slot == 2 ? n.y > 0 : n.y + 1 < height;
}
template <>
inline bool GridSteps::has<GridKind::Hex>(const Near &n, int slot) const
{
    // Odd rows lie half a cell to the right.
    const std::uint32_t odd = n.y & 1;
    if (slot < 2)
        return slot == 0 ? n.x > 0 : n.x + 1 < width;
    const bool row = slot < 4 ? n.y > 0 : n.y + 1 < height;
    return row && ((slot & 1) == 0 ? n.x + odd > 0 : n.x + odd < width);
}
template <>
inline bool GridSteps::has<GridKind::Triangle>(const Near &n, int slot) const
{
    // An up-pointing cell has its base below.
    const bool up = ((n.x + n.y) & 1) == 0;
    return slot == 0 ? n.x > 0 : slot == 1 ? n.x + 1 < width : up ? n.y + 1 < height : n.y > 0;
}
template <>
inline bool GridSteps::has<GridKind::Circle>(const Near &n, int slot) const
{
    if (n.cell == 0 || slot < 3)
        return true;
    const Ring &ring = rings[n.y];
    return slot == 3 ? ring.outward >= 1 : slot == 4 && ring.outward == 2;
}

template <>
inline GridSteps::Step GridSteps::step<GridKind::Square>(const Near &n, int slot) const
{
    return {planarTo(n, slot, 0), slot ^ 1, slot};
}
template <>
inline GridSteps::Step GridSteps::step<GridKind::Hex>(const Near &n, int slot) const
{
    static constexpr std::int8_t backOf[6] = {1, 0, 5, 4, 3, 2};
    return {planarTo(n, slot, n.y & 1), backOf[slot], slot};
}
template <>
inline GridSteps::Step GridSteps::step<GridKind::Triangle>(const Near &n, int slot) const
{
    // Along the row the run goes on; the base's slot leads back to the base.
    return {planarTo(n, slot, ~(n.x + n.y) & 1), slot == 2 ? 2 : slot ^ 1, slot == 2 ? -1 : slot};
}
template <>
inline GridSteps::Step GridSteps::step<GridKind::Circle>(const Near &n, int slot) const
{
    const std::uint32_t c = n.cell;
    if (c == 0) // the centre's slots are the first ring's six cells
        return {std::uint32_t(1 + slot), 2, centreStraight};
    const Ring &ring = rings[n.y];
    const std::uint32_t i = n.x;
    switch (slot) {
    case 0:
        return {i + 1 < ring.size ? c + 1 : ring.start, 1, 0};
    case 1:
        return {i > 0 ? c - 1 : c + ring.size - 1, 0, 1};
    case 2:
        // The first ring's inward slot is the centre's slot i.
        if (ring.start == 1)
            return {0, int(i), ring.inStraight};
        return {ring.innerStart + (i >> ring.inShift), 3 + int(i & ((1u << ring.inShift) - 1)), ring.inStraight};
    default:
        return {ring.outerStart + i * ring.outward + std::uint32_t(slot - 3), 2, ring.outStraight};
    }
}

template <GridKind K>
inline void GridSteps::around(std::uint32_t c, Around &a) const
{
    Near n;
    locate<K>(c, n);
    for (int s = 0; s < slotsOf(K); ++s) {
        if (has<K>(n, s)) {
            const Step to = step<K>(n, s);
            a.to[s] = to.to;
            a.back[s] = std::int8_t(to.back);
            a.straight[s] = std::int8_t(to.straight);
        } else {
            a.to[s] = c;
            a.back[s] = a.straight[s] = -1;
        }
    }
}

// Taken slots as bits, from the row's three cells (c - 1 to c + 1): the
// left-hand cell's bit and the right-hand one's.
template <>
inline int GridSteps::freeSlots<GridKind::Square>(std::uint32_t c, const std::uint8_t *taken, Near &n) const
{
    locatePlanar(c, n);
    if (!offEdges(n))
        return edgeFree<GridKind::Square>(c, taken);
    const unsigned row = bitsAt(taken, c - 1);
    const unsigned took = (row & 1) | (row >> 1 & 2) | bitAt(taken, c - width) << 2 | bitAt(taken, c + width) << 3;
    return int(~took & 15);
}
template <>
inline int GridSteps::freeSlots<GridKind::Hex>(std::uint32_t c, const std::uint8_t *taken, Near &n) const
{
    locatePlanar(c, n);
    if (!offEdges(n))
        return edgeFree<GridKind::Hex>(c, taken);
    // The two cells above and the two below lie side by side.
    const std::uint32_t odd = n.y & 1;
    const unsigned row = bitsAt(taken, c - 1), above = bitsAt(taken, c - width - 1 + odd),
                   below = bitsAt(taken, c + width - 1 + odd);
    const unsigned took = (row & 1) | (row >> 1 & 2) | (above & 3) << 2 | (below & 3) << 4;
    return int(~took & 63);
}
template <>
inline int GridSteps::freeSlots<GridKind::Triangle>(std::uint32_t c, const std::uint8_t *taken, Near &n) const
{
    locatePlanar(c, n);
    if (!offEdges(n))
        return edgeFree<GridKind::Triangle>(c, taken);
    const unsigned row = bitsAt(taken, c - 1);
    const unsigned took = (row & 1) | (row >> 1 & 2) | bitAt(taken, planarTo(n, 2, ~(n.x + n.y) & 1)) << 2;
    return int(~took & 7);
}
template <>
inline int GridSteps::freeSlots<GridKind::Circle>(std::uint32_t c, const std::uint8_t *taken, Near &n) const
{
    n.cell = c;
    if (c == 0) {
        n.x = n.y = 0;
        return edgeFree<GridKind::Circle>(c, taken);
    }
    const std::uint32_t r = ringOf(c);
    const Ring &ring = rings[r];
    const std::uint32_t i = c - ring.start;
    n.x = i;
    n.y = r;
    unsigned took;
    if (i - 1 < ring.size - 2) {
        const unsigned row = bitsAt(taken, c - 1); // slot 0 is c + 1, slot 1 c - 1
        took = (row >> 2 & 1) | (row << 1 & 2);
    } else {
        // Where the ring closes.
        took = bitAt(taken, i + 1 < ring.size ? c + 1 : ring.start) |
               bitAt(taken, i > 0 ? c - 1 : c + ring.size - 1) << 1;
    }
    took |= bitAt(taken, ring.innerStart + (i >> ring.inShift)) << 2;
    // The one or two cells outward lie side by side; slot 5 never has a neighbour.
    took |= ((bitsAt(taken, ring.outerStart + i * ring.outward) | ring.outNone) & 3) << 3;
    return int(~took & 31);
}
