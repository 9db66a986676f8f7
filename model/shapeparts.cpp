// SPDX-License-Identifier: MIT
// The parts of a shape: the check before growing, the cells the entrance
// cannot reach, joining the parts, and the letters of a text joined in order.
#include "tavolix.h"

#include "grid/gridpartjoiner.h"
#include "letterjoiner.h"

#include <algorithm>

// Inside cells are gathered into runs and these into parts, and the code tells, lists or mends a
// shape that falls into several. The checks and the list of unreachable cells only read the cell
// words. Joining clears OUTSIDE along bridges between parts; the letter variant first applies a
// shape, bridges its letters, joins what parts remain and then places the two ends.
ShapeCheck Tavolix::checkShape() const
{
    InsideRuns runs;
    runs.build(cells, width, height);
    std::size_t entrance;
    return checkRuns(runs, entrance);
}

// With NoInside, `entrance` comes back as the number of cells, which is no valid index, so look at
// the problem before using it.
ShapeCheck Tavolix::checkRuns(const InsideRuns &runs, std::size_t &entrance) const
{
    std::size_t exit;
    if (!endCells(entrance, exit))
        return {ShapeCheck::NoInside, 0};
    return ShapeCheck::of(entrance == exit, runs.parts());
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
        // x1 is one past the run's last cell: at width 10, a run with y 2, x0 3 and x1 5 gives
        // cells 23 and 24.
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
    if (runs.parts() < 2)
        return false;
    // The parts as the grid maze's joiner takes them, over the square grid.
    std::vector<std::int32_t> part(std::size_t(width) * std::size_t(height), -1);
    for (std::size_t r = 0; r < runs.runs().size(); ++r) {
        const InsideRuns::Run &run = runs.runs()[r];
        std::fill_n(part.begin() + std::ptrdiff_t(std::size_t(run.y) * std::size_t(width) + std::size_t(run.x0)),
                    run.x1 - run.x0, runs.partOfRun(r));
    }
    GridPartJoiner joiner;
    const std::vector<std::uint32_t> bridge =
        joiner.bridgeCells(GridTopology::square(width, height), part, runs.parts());
    if (bridge.empty())
        return false;
    for (const std::uint32_t i : bridge) {
        const int x = int(i % std::uint32_t(width)), y = int(i / std::uint32_t(width));
        // A cell listed twice is already inside the second time and is not drawn again.
        if (!(word(x, y) & OUTSIDE))
            continue;
        editedWord(x, y) &= CellWord(~OUTSIDE);
        viewsDrawCell(x, y);
    }
    saved = false;
    return true;
}

bool Tavolix::shapeAsLetters(const std::vector<std::uint8_t> &inside, const std::vector<std::int32_t> &letters)
{
    const std::size_t n = std::size_t(width) * std::size_t(height);
    if (state != msEdit || inside.size() != n || letters.size() != n)
        return false;
    bool changed = applyShape(inside);
    std::vector<std::int32_t> group = LetterJoiner::groupsOf(inside, letters);
    const GridTopology topology = GridTopology::square(width, height);
    LetterJoiner joiner;
    for (const std::uint32_t i : joiner.bridgeCells(topology, group)) {
        const int x = int(i % std::uint32_t(width)), y = int(i / std::uint32_t(width));
        editedWord(x, y) &= CellWord(~OUTSIDE);
        viewsDrawCell(x, y);
        changed = true;
    }
    // joinParts stands first so that it runs even when `changed` is already true; the other order
    // would skip it. The same holds for the moveEnd calls below.
    changed = joinParts() || changed;

    std::uint32_t entrance, exit;
    // The ends stay as they are when none are found for the letters or both would fall on one
    // cell.
    if (LetterJoiner::ends(GridGeometry(topology), group, entrance, exit) && entrance != exit) {
        changed = moveEnd(entrance, ENTRANCE) || changed;
        changed = moveEnd(exit, EXIT) || changed;
    }
    if (changed)
        saved = false;
    return changed;
}
