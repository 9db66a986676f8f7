// SPDX-License-Identifier: MIT
#pragma once
#include "../divisor.h"
#include "gridtopology.h"

#include <cstdint>
#include <vector>

// The neighbours of a cell worked out from its column and row (its ring and
// place on the ring for the circle) instead of read from the topology's
// tables, for the loops that run for every cell grown: a table row is up to
// 24 bytes a cell and falls out of the caches on a large grid, where the few
// numbers below stay in them. around<K>() gives, for the cell of a grid of
// kind K, exactly what GridTopology's neighbour(), backSlot() and
// straightSlot() give.
class GridSteps {
public:
    // What lies around one cell, slot by slot. A slot without a neighbour
    // holds the cell itself, so that a test of the cells around a cell taken
    // in needs no test of the edge: the cell itself is always taken.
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
    void around(std::uint32_t cell, Around &a) const;

private:
    struct Ring {
        std::uint32_t start;
        std::uint32_t size;
        std::uint32_t innerStart; // the first cell of the ring inside
        std::uint32_t outerStart; // of the ring outside, 0 for the last ring
        std::uint8_t inShift;     // log2 of n(r) / n(r - 1) from the second ring on
        std::uint8_t outward;     // the ring outside's cells per cell: 0 (last ring), 1 or 2
        std::int8_t inStraight;   // the inward slot's straight-on slot
        std::int8_t outStraight;  // the outward slots'
    };

    // The ring of a circle's cell.
    std::uint32_t ringOf(std::uint32_t cell) const
    {
        std::uint32_t r = ringOfBlock[cell >> blockBits];
        while (r + 1 < rings.size() && rings[r + 1].start <= cell)
            ++r;
        return r;
    }
    void aroundCentre(Around &a) const;

    static constexpr int blockBits = 6;
    std::uint32_t width = 0, height = 0;
    Divisor byWidth{2};
    std::vector<Ring> rings;
    // The ring of each block of 2^blockBits cells' first cell.
    std::vector<std::uint16_t> ringOfBlock;
};

template <>
inline void GridSteps::around<GridKind::Square>(std::uint32_t c, Around &a) const
{
    const std::uint32_t y = byWidth.quotient(c), x = c - y * width;
    a.to[0] = x > 0 ? c - 1 : c;
    a.to[1] = x + 1 < width ? c + 1 : c;
    a.to[2] = y > 0 ? c - width : c;
    a.to[3] = y + 1 < height ? c + width : c;
    for (int s = 0; s < 4; ++s) {
        a.back[s] = std::int8_t(s ^ 1);
        a.straight[s] = std::int8_t(s);
    }
}

template <>
inline void GridSteps::around<GridKind::Hex>(std::uint32_t c, Around &a) const
{
    const std::uint32_t y = byWidth.quotient(c), x = c - y * width;
    const std::uint32_t odd = y & 1; // odd rows lie half a cell to the right
    const bool left = x + odd > 0, right = x + odd < width;
    a.to[0] = x > 0 ? c - 1 : c;
    a.to[1] = x + 1 < width ? c + 1 : c;
    a.to[2] = y > 0 && left ? c - width - 1 + odd : c;
    a.to[3] = y > 0 && right ? c - width + odd : c;
    a.to[4] = y + 1 < height && left ? c + width - 1 + odd : c;
    a.to[5] = y + 1 < height && right ? c + width + odd : c;
    static constexpr std::int8_t backOf[6] = {1, 0, 5, 4, 3, 2};
    for (int s = 0; s < 6; ++s) {
        a.back[s] = backOf[s];
        a.straight[s] = std::int8_t(s);
    }
}

template <>
inline void GridSteps::around<GridKind::Triangle>(std::uint32_t c, Around &a) const
{
    const std::uint32_t y = byWidth.quotient(c), x = c - y * width;
    const bool up = ((x + y) & 1) == 0; // an up-pointing cell has its base below
    a.to[0] = x > 0 ? c - 1 : c;
    a.to[1] = x + 1 < width ? c + 1 : c;
    a.to[2] = up ? (y + 1 < height ? c + width : c) : (y > 0 ? c - width : c);
    a.back[0] = 1;
    a.back[1] = 0;
    a.back[2] = 2;
    a.straight[0] = 0;
    a.straight[1] = 1;
    a.straight[2] = -1;
}

template <>
inline void GridSteps::around<GridKind::Circle>(std::uint32_t c, Around &a) const
{
    if (c == 0)
        return aroundCentre(a);
    const Ring &ring = rings[ringOf(c)];
    const std::uint32_t i = c - ring.start;
    a.to[0] = i + 1 < ring.size ? c + 1 : ring.start;
    a.to[1] = i > 0 ? c - 1 : ring.start + ring.size - 1;
    a.back[0] = 1;
    a.back[1] = 0;
    a.straight[0] = 0;
    a.straight[1] = 1;
    if (ring.start == 1) {
        // The first ring: inward is the centre, whose slot i leads back.
        a.to[2] = 0;
        a.back[2] = std::int8_t(i);
    } else {
        a.to[2] = ring.innerStart + (i >> ring.inShift);
        a.back[2] = std::int8_t(3 + (i & ((1u << ring.inShift) - 1)));
    }
    a.straight[2] = ring.inStraight;
    const std::uint32_t out = ring.outerStart + i * ring.outward;
    a.to[3] = ring.outward >= 1 ? out : c;
    a.to[4] = ring.outward == 2 ? out + 1 : c;
    a.to[5] = c;
    a.back[3] = a.back[4] = 2;
    a.straight[3] = a.straight[4] = ring.outStraight;
    a.back[5] = a.straight[5] = -1;
}
