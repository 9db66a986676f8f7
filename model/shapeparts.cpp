// SPDX-License-Identifier: MIT
// The parts of a shape: the check before growing, the cells the entrance
// cannot reach, and joining the parts.
#include "tavolix.h"

#include "partjoiner.h"

ShapeCheck Tavolix::checkShape() const
{
    InsideRuns runs;
    runs.build(cells, width, height);
    std::size_t entrance;
    return checkRuns(runs, entrance);
}

ShapeCheck Tavolix::checkRuns(const InsideRuns &runs, std::size_t &entrance) const
{
    std::size_t exit;
    if (!endCells(entrance, exit))
        return {ShapeCheck::NoInside, 0};
    const int parts = runs.parts();
    if (entrance == exit)
        return {ShapeCheck::ExitOnEntrance, parts};
    if (parts > 1)
        return {ShapeCheck::Parts, parts};
    return {ShapeCheck::Ok, parts};
}

std::vector<std::uint32_t> Tavolix::unreachableCells() const
{
    std::vector<std::uint32_t> out;
    std::size_t entrance, exit;
    if (!endCells(entrance, exit))
        return out;
    InsideRuns runs;
    runs.build(cells, width, height);
    if (runs.parts() < 2)
        return out;
    const int reached = runs.partAt(int(entrance % std::size_t(width)), int(entrance / std::size_t(width)));
    for (std::size_t r = 0; r < runs.runs().size(); ++r) {
        if (runs.partOfRun(r) == reached)
            continue;
        const InsideRuns::Run &run = runs.runs()[r];
        for (int x = run.x0; x < run.x1; ++x)
            out.push_back(std::uint32_t(run.y) * std::uint32_t(width) + std::uint32_t(x));
    }
    return out;
}

bool Tavolix::joinParts()
{
    if (state != msEdit || !cells)
        return false;
    InsideRuns runs;
    runs.build(cells, width, height);
    PartJoiner joiner;
    const std::vector<std::uint32_t> bridge = joiner.bridgeCells(width, height, runs);
    if (bridge.empty())
        return false;
    for (const std::uint32_t i : bridge) {
        const int x = int(i % std::uint32_t(width)), y = int(i / std::uint32_t(width));
        if (!(word(x, y) & OUTSIDE))
            continue;
        editedWord(x, y) &= CellWord(~OUTSIDE);
        viewsDrawCell(x, y);
    }
    saved = false;
    return true;
}
