// SPDX-License-Identifier: MIT
#include "gridtopology.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {
// The slots of the kinds, named for the tables below.
enum SquareSlot { sqLeft, sqRight, sqUp, sqDown };
enum HexSlot { hxLeft, hxRight, hxUpLeft, hxUpRight, hxDownLeft, hxDownRight };
enum TriangleSlot { trLeft, trRight, trVertical };
// The centre does not go by these names: its slots 0 to 5 are places on the first ring.
enum CircleSlot { ciCw, ciCcw, ciIn, ciOut0, ciOut1 };

int slotsOf(GridKind kind)
{
    switch (kind) {
    case GridKind::Square:
        return 4;
    case GridKind::Hex:
        return 6;
    case GridKind::Triangle:
        return 3;
    // Only the centre fills all six; the rows are equally long so that cell * slots + slot finds
    // any entry.
    case GridKind::Circle:
        return 6;
    }
    return 0;
}
}

GridTopology::GridTopology(const GridSpec &spec) : GridTopology(spec, false) {}

GridTopology GridTopology::square(int width, int height)
{
    return GridTopology(GridSpec::planar(GridKind::Square, width, height), true);
}

// Counts the cells, fills the tables with "no neighbour" and then links slot by slot. A size out
// of range throws before any table is filled; with anySize the test is a square of at least 2 x 2
// instead of spec.valid().
GridTopology::GridTopology(const GridSpec &spec, bool anySize) : gridSpec(spec), slots(slotsOf(spec.kind))
{
    const bool squareOfAnySize = spec.kind == GridKind::Square && spec.width >= 2 && spec.height >= 2;
    if (anySize ? !squareOfAnySize : !spec.valid())
        throw std::invalid_argument("GridTopology: the grid's size is out of its kind's range");
    const int w = spec.width, h = spec.height;
    if (spec.kind == GridKind::Circle) {
        ringCells.assign(std::size_t(spec.rings), 1);
        ringFirst.assign(std::size_t(spec.rings), 0);
        // A ring's circumference over the inner ring's cell count, rounded, is how many cells each
        // inner cell gets outward: 6.28 / 1 gives 6 cells, 12.57 / 6 gives 2 and so 12, 18.85 / 12
        // gives 2 and so 24, 25.13 / 24 gives 1 and stays at 24. The whole factor lets plain
        // multiplying and dividing lead between rings.
        for (int r = 1; r < spec.rings; ++r) {
            const int inner = ringCells[std::size_t(r) - 1];
            const long factor = std::max(1L, std::lround(2 * std::numbers::pi * r / inner));
            ringCells[std::size_t(r)] = inner * int(factor);
            ringFirst[std::size_t(r)] = ringFirst[std::size_t(r) - 1] + std::uint32_t(inner);
        }
        count = ringFirst.back() + std::uint32_t(ringCells.back());
    } else {
        count = std::uint32_t(w) * std::uint32_t(h);
    }
    next.assign(std::size_t(count) * std::size_t(slots), none);
    back.assign(next.size(), -1);
    straight.assign(next.size(), -1);
    // Off the grid cellAt() gives none, and the slot then keeps its none and -1 entries, so the
    // loops below need no edge tests of their own.
    const auto link = [this](std::uint32_t cell, int slot, std::uint32_t to, int backSlot, int straightSlot) {
        if (to == none)
            return;
        const std::size_t k = std::size_t(cell) * std::size_t(slots) + std::size_t(slot);
        next[k] = to;
        back[k] = std::int8_t(backSlot);
        straight[k] = std::int8_t(straightSlot);
    };

    switch (spec.kind) {
    case GridKind::Square:
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t c = cellAt(x, y);
                link(c, sqLeft, cellAt(x - 1, y), sqRight, sqLeft);
                link(c, sqRight, cellAt(x + 1, y), sqLeft, sqRight);
                link(c, sqUp, cellAt(x, y - 1), sqDown, sqUp);
                link(c, sqDown, cellAt(x, y + 1), sqUp, sqDown);
            }
        break;
    case GridKind::Hex:
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t c = cellAt(x, y);
                const int odd = y & 1; // odd rows lie half a cell to the right
                link(c, hxLeft, cellAt(x - 1, y), hxRight, hxLeft);
                link(c, hxRight, cellAt(x + 1, y), hxLeft, hxRight);
                // From (0, 1) on an odd row, up-left is (0, 0) and up-right (1, 0); from (0, 0) on
                // an even row, down-right leads back to (0, 1).
                link(c, hxUpLeft, cellAt(x - 1 + odd, y - 1), hxDownRight, hxUpLeft);
                link(c, hxUpRight, cellAt(x + odd, y - 1), hxDownLeft, hxUpRight);
                link(c, hxDownLeft, cellAt(x - 1 + odd, y + 1), hxUpRight, hxDownLeft);
                link(c, hxDownRight, cellAt(x + odd, y + 1), hxUpLeft, hxDownRight);
            }
        break;
    case GridKind::Triangle:
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t c = cellAt(x, y);
                const bool up = (x + y) % 2 == 0; // an up-pointing cell has its base below
                link(c, trLeft, cellAt(x - 1, y), trRight, trLeft);
                link(c, trRight, cellAt(x + 1, y), trLeft, trRight);
                // Two cells that share a base each reach the other by this same slot. Nothing lies
                // opposite a base, so no run goes straight on.
                link(c, trVertical, cellAt(x, up ? y + 1 : y - 1), trVertical, -1);
            }
        break;
    case GridKind::Circle: {
        const int rings = spec.rings;
        // The centre: slot s is the first ring's cell s, going on outward.
        for (int s = 0; s < ringCells[1]; ++s)
            link(0, s, cellAt(1, s), ciIn, rings > 2 ? ciOut0 : -1);
        for (int r = 1; r < rings; ++r) {
            const int n = ringCells[std::size_t(r)];
            const int inward = n / ringCells[std::size_t(r) - 1];
            const int outward = r + 1 < rings ? ringCells[std::size_t(r) + 1] / n : 0;
            // The slots have room for two outward cells only, ciOut0 and ciOut1.
            if (outward > 2)
                throw std::logic_error("GridTopology: a ring more than doubles");
            for (int i = 0; i < n; ++i) {
                const std::uint32_t c = cellAt(r, i);
                link(c, ciCw, cellAt(r, (i + 1) % n), ciCcw, ciCw);
                link(c, ciCcw, cellAt(r, (i + n - 1) % n), ciCw, ciCcw);
                // At the centre the slot back is the cell's own place i. Further out it depends on
                // which of the inner cell's outward cells this is: on ring 2, with 12 cells over
                // 6, place 5 leads to place 2 and back by ciOut1, as 2 * 2 + 1 = 5.
                if (r == 1)
                    link(c, ciIn, 0, i, -1);
                else
                    // No run goes straight on into the centre.
                    link(c, ciIn, cellAt(r - 1, i / inward), i % inward == 0 ? ciOut0 : ciOut1, r > 2 ? ciIn : -1);
                // Going on outward takes a ring beyond the neighbour's.
                const int straightOut = r + 2 < rings ? ciOut0 : -1;
                if (outward >= 1)
                    link(c, ciOut0, cellAt(r + 1, i * outward), ciIn, straightOut);
                if (outward == 2)
                    link(c, ciOut1, cellAt(r + 1, i * outward + 1), ciIn, straightOut);
            }
        }
        break;
    }
    }
}

// The range test also turns away none, which would otherwise match the first slot at an edge.
int GridTopology::slotTowards(std::uint32_t cell, std::uint32_t other) const
{
    if (cell >= count || other >= count)
        return -1;
    for (int s = 0; s < slots; ++s)
        if (neighbour(cell, s) == other)
            return s;
    return -1;
}

void GridTopology::place(std::uint32_t cell, int &a, int &b) const
{
    if (gridSpec.kind != GridKind::Circle) {
        a = int(cell % std::uint32_t(gridSpec.width));
        b = int(cell / std::uint32_t(gridSpec.width));
        return;
    }
    // The last ring starting at or before the cell.
    int lo = 0, hi = gridSpec.rings - 1;
    while (lo < hi) {
        // Rounded up so that lo = mid always moves on; rounded down, lo 0 and hi 1 would repeat
        // for ever. With ring starts 0, 1, 7, 19 and 43, cell 20 tries rings 2, 3 and 4 and ends
        // on ring 3, position 1.
        const int mid = (lo + hi + 1) / 2;
        if (ringFirst[std::size_t(mid)] <= cell)
            lo = mid;
        else
            hi = mid - 1;
    }
    a = lo;
    b = int(cell - ringFirst[std::size_t(lo)]);
}

// The reverse of place(). The ring is tested before its size is read, and negative places are
// turned away before they become unsigned.
std::uint32_t GridTopology::cellAt(int a, int b) const
{
    if (gridSpec.kind == GridKind::Circle) {
        if (a < 0 || a >= gridSpec.rings || b < 0 || b >= ringCells[std::size_t(a)])
            return none;
        return ringFirst[std::size_t(a)] + std::uint32_t(b);
    }
    if (a < 0 || b < 0 || a >= gridSpec.width || b >= gridSpec.height)
        return none;
    return std::uint32_t(b) * std::uint32_t(gridSpec.width) + std::uint32_t(a);
}

std::uint32_t GridTopology::defaultEntrance() const
{
    return gridSpec.kind == GridKind::Circle ? ringFirst.back() : 0;
}

std::uint32_t GridTopology::defaultExit() const
{
    return gridSpec.kind == GridKind::Circle ? 0 : count - 1;
}
