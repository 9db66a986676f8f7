// SPDX-License-Identifier: MIT
#pragma once
#include "tavolix.h"

#include <bit>
#include <cstdint>
#include <cstdlib>

// A finished maze of square cells as the measures read it: cell y * width +
// x, slots 0 left, 1 right, 2 up, 3 down (the direction bits' order).
class SquareMazeGraph {
public:
    static constexpr int slotsPerCell = 4;
    explicit SquareMazeGraph(const Tavolix &maze)
        : words(maze.cells), w(std::uint32_t(maze.width)), h(std::uint32_t(maze.height)),
          step{-1, 1, -std::int32_t(w), std::int32_t(w)}
    {
        int x, y;
        maze.entranceCell(x, y);
        from = std::uint32_t(y) * w + std::uint32_t(x);
        maze.exitCell(x, y);
        to = std::uint32_t(y) * w + std::uint32_t(x);
        // Counted here rather than taken from the growing, which a maze made
        // otherwise (read back from a file, drawn by a test) did not run.
        const std::size_t n = cells();
        std::size_t outside = 0;
        for (std::size_t i = 0; i < n; ++i)
            outside += (maze.cells[i] >> 13) & 1;
        static_assert(OUTSIDE == 1 << 13);
        inCells = std::int64_t(n - outside);
        shaped = outside != 0;
    }

    std::uint32_t cells() const { return w * h; }
    std::int64_t insideCount() const { return inCells; }
    bool inside(std::uint32_t c) const { return !(words[c] & OUTSIDE); }
    std::uint32_t entrance() const { return from; }
    std::uint32_t exit() const { return to; }
    unsigned passages(std::uint32_t c) const { return (words[c] & OPEN_MASK) >> 4; }
    void prefetch(std::uint32_t c) const { __builtin_prefetch(&words[c]); }
    unsigned answerSteps(std::uint32_t c) const { return (words[c] & ANS_MASK) >> 8; }
    unsigned insideSides(std::uint32_t c) const
    {
        unsigned sides = 0;
        for (unsigned on = onGrid(c); on != 0; on &= on - 1) {
            const int s = std::countr_zero(on);
            if (inside(through(c, s)))
                sides |= 1u << s;
        }
        return sides;
    }
    // Off the grid for a slot towards its edge; only read where a passage is.
    std::uint32_t through(std::uint32_t c, int slot) const { return c + std::uint32_t(step[slot]); }
    // Left and right, up and down are slots 0 and 1, 2 and 3.
    static int backSlot(std::uint32_t, int slot) { return slot ^ 1; }
    bool onOuterWall(std::uint32_t c) const { return shaped ? insideSides(c) != 15 : onGrid(c) != 15; }
    double centreX(std::uint32_t c) const { return double(c % w) + 0.5; }
    double centreY(std::uint32_t c) const { return double(c / w) + 0.5; }
    // On a whole rectangle nothing stands between the ends but distance.
    std::int64_t shortestKnown() const
    {
        if (shaped)
            return 0;
        const std::int64_t dx = std::llabs(std::int64_t(from % w) - std::int64_t(to % w));
        const std::int64_t dy = std::llabs(std::int64_t(from / w) - std::int64_t(to / w));
        return dx + dy + 1;
    }

private:
    // The slots in which c has a cell of the grid.
    unsigned onGrid(std::uint32_t c) const
    {
        const std::uint32_t x = c % w, y = c / w;
        return (x > 0 ? 1u : 0u) | (x + 1 < w ? 2u : 0u) | (y > 0 ? 4u : 0u) |
               (y + 1 < h ? 8u : 0u);
    }

    const CellWord *words;
    std::uint32_t w, h;
    std::int32_t step[4];
    std::uint32_t from = 0, to = 0;
    bool shaped = false;
    std::int64_t inCells = 0;
};
