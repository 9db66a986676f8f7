// SPDX-License-Identifier: MIT
// The parts of a grid maze's shape: the check before growing, joining them,
// and the letters of a text joined in order.
#include "gridmaze.h"

#include "../letterjoiner.h"
#include "gridgeometry.h"
#include "gridpartjoiner.h"

// Flood fill over the inside cells. Parts are numbered from 0 by their lowest cell, and outside
// cells keep -1: if cells 0 and 1 touch, 2 is outside and 3 stands apart, part becomes 0, 0, -1, 1
// and the result is 2.
int GridMaze::partsOf(std::vector<std::int32_t> &part) const
{
    const std::uint32_t n = cellCount();
    part.assign(n, -1);
    std::vector<std::uint32_t> todo;
    int parts = 0;
    for (std::uint32_t c = 0; c < n; ++c) {
        if (part[c] >= 0 || isOutside(c))
            continue;
        part[c] = parts;
        todo.assign(1, c);
        while (!todo.empty()) {
            const std::uint32_t u = todo.back();
            todo.pop_back();
            for (int s = 0; s < topo.slotCount(); ++s) {
                const std::uint32_t v = topo.neighbour(u, s);
                if (v != GridTopology::none && part[v] < 0 && !isOutside(v)) {
                    part[v] = parts;
                    todo.push_back(v);
                }
            }
        }
        ++parts;
    }
    return parts;
}

ShapeCheck GridMaze::checkShape() const
{
    const std::uint32_t entrance = entranceCell();
    // Without an entrance cell there is nothing to count, so the flood fill is skipped.
    if (entrance == GridTopology::none)
        return {ShapeCheck::NoInside, 0};
    std::vector<std::int32_t> part;
    const int parts = partsOf(part);
    return ShapeCheck::of(entrance == exitCell(), parts);
}

bool GridMaze::joinParts()
{
    if (state != Phase::Edit)
        return false;
    std::vector<std::int32_t> part;
    const int parts = partsOf(part);
    GridPartJoiner joiner;
    const std::vector<std::uint32_t> bridge = joiner.bridgeCells(topo, part, parts);
    // Also the way out for a shape with fewer than two parts, for which the joiner gives no cells.
    if (bridge.empty())
        return false;
    // A cell listed twice is harmless: clearing its Outside flag again changes nothing.
    for (const std::uint32_t c : bridge)
        setOutside(c, false);
    return true;
}

bool GridMaze::shapeAsLetters(const std::vector<std::uint8_t> &inside, const std::vector<std::int32_t> &letters)
{
    const std::uint32_t n = cellCount();
    if (state != Phase::Edit || inside.size() != n || letters.size() != n)
        return false;
    // The phase and size were checked above, so false here can only mean that the shape was
    // already this one.
    bool changed = applyShape(inside);
    std::vector<std::int32_t> group = LetterJoiner::groupsOf(inside, letters);
    LetterJoiner joiner;
    // Bridges between letters come first, so that joinParts below only has to join what is still
    // apart.
    for (const std::uint32_t c : joiner.bridgeCells(topo, group)) {
        setOutside(c, false);
        changed = true;
    }
    // joinParts stands on the left so that it runs even when changed is already true.
    changed = joinParts() || changed;

    std::uint32_t entrance, exit;
    // entrance and exit start unset and are read only once ends() has returned true.
    if (LetterJoiner::ends(GridGeometry(topo), group, entrance, exit) && entrance != exit) {
        // Set here rather than by setEntrance, which refuses the cell the exit is on now.
        changed = changed || entrance != entranceAt || exit != exitAt;
        setEnd(entrance, Entrance, entranceAt);
        setEnd(exit, Exit, exitAt);
    }
    return changed;
}
