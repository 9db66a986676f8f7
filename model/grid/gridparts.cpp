// SPDX-License-Identifier: MIT
// The parts of a grid maze's shape: the check before growing and joining them.
#include "gridmaze.h"

#include "gridpartjoiner.h"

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
    if (bridge.empty())
        return false;
    for (const std::uint32_t c : bridge)
        setOutside(c, false);
    return true;
}
