// SPDX-License-Identifier: MIT
#pragma once
#include "gridgeometry.h"
#include "gridmaze.h"

#include <cstdint>

// A finished grid maze as the measures read it (measurewalk.h): the
// topology's cells and slots, slots past the kind's own leading nowhere.
class GridMazeGraph {
public:
    static constexpr int slotsPerCell = GridTopology::maxSlots;

    explicit GridMazeGraph(const GridMaze &maze)
        : grid(&maze), topo(&maze.topology()), geometry(maze.topology()), next(topo->neighbourTable()),
          back(topo->backTable()), kindSlots(std::uint32_t(topo->slotCount())), from(maze.entranceCell()),
          to(maze.exitCell()), circle(topo->kind() == GridKind::Circle)
    {
    }

    std::uint32_t cells() const { return topo->cellCount(); }
    std::int64_t insideCount() const { return grid->insideCount(); }
    bool inside(std::uint32_t c) const { return !grid->isOutside(c); }
    std::uint32_t entrance() const { return from; }
    std::uint32_t exit() const { return to; }
    unsigned passages(std::uint32_t c) const { return grid->passages(c); }
    void prefetch(std::uint32_t c) const { __builtin_prefetch(&next[std::size_t(c) * kindSlots]); }
    unsigned answerSteps(std::uint32_t c) const { return grid->answer(c); }
    unsigned insideSides(std::uint32_t c) const
    {
        unsigned sides = 0;
        for (std::uint32_t s = 0; s < kindSlots; ++s) {
            const std::uint32_t n = next[std::size_t(c) * kindSlots + s];
            if (n != GridTopology::none && inside(n))
                sides |= 1u << s;
        }
        return sides;
    }
    // none past the kind's kindSlots; only read where a passage is.
    std::uint32_t through(std::uint32_t c, int slot) const
    {
        return std::uint32_t(slot) < kindSlots ? next[std::size_t(c) * kindSlots + std::uint32_t(slot)] : GridTopology::none;
    }
    int backSlot(std::uint32_t c, int slot) const
    {
        return std::uint32_t(slot) < kindSlots ? back[std::size_t(c) * kindSlots + std::uint32_t(slot)] : 0;
    }
    // A side on the grid's edge or towards an outside cell. A circle's cell
    // lacks a second outward neighbour inside the grid too: there only the
    // outer ring's outward side is the edge.
    bool onOuterWall(std::uint32_t c) const
    {
        for (std::uint32_t s = 0; s < kindSlots; ++s) {
            const std::uint32_t n = next[std::size_t(c) * kindSlots + s];
            if (n == GridTopology::none ? edgeSide(c, s) : !inside(n))
                return true;
        }
        return false;
    }
    double centreX(std::uint32_t c) const { return geometry.centre(c).x; }
    double centreY(std::uint32_t c) const { return geometry.centre(c).y; }
    // Searched: on no kind but the whole square does distance alone tell it.
    static std::int64_t shortestKnown() { return 0; }

private:
    // Circle kindSlots: 3 is the first outward one; the centre has a neighbour
    // on every slot of its first ring.
    bool edgeSide(std::uint32_t c, std::uint32_t s) const { return !circle || (c != 0 && s == 3); }

    const GridMaze *grid;
    const GridTopology *topo;
    GridGeometry geometry;
    const std::uint32_t *next;
    const std::int8_t *back;
    std::uint32_t kindSlots;
    std::uint32_t from, to;
    bool circle;
};
