// SPDX-License-Identifier: MIT
// The grid maze's state, options and ends.
#include "gridmaze.h"

#include <algorithm>

// Keeps the maze's per-cell bytes and its phase, which decides what may change: ends are placed
// only in Edit, and dropMaze leads back there from the other phases. The arrays are sized from
// topo, which is declared before them and so is built first. A placed end is held twice, as a flag
// and as a cell number, and setEnd changes both together. The effective ends prefer that number,
// then the kind's default, then a scan.
GridMaze::GridMaze(const GridSpec &spec)
    : topo(spec), roadBits(topo.cellCount(), 0), openBits(topo.cellCount(), 0), answerBits(topo.cellCount(), 0),
      flags(topo.cellCount(), 0), steps(topo)
{
}

void GridMaze::setOptions(int straightness, int wallStop)
{
    straightRuns = std::max(1, straightness);
    wallStopTenths = wallStop;
}

bool GridMaze::growing() const
{
    return state == Phase::Grow || state == Phase::Solve;
}

bool GridMaze::done() const
{
    return state == Phase::Done;
}

std::int64_t GridMaze::grownCount() const
{
    return state == Phase::Edit ? 0 : grown;
}

std::int64_t GridMaze::insideCount() const
{
    // inside is counted when a growing starts, so while editing the flags are counted afresh.
    if (state != Phase::Edit)
        return inside;
    return std::int64_t(std::count_if(flags.begin(), flags.end(), [](std::uint8_t f) { return !(f & Outside); }));
}

void GridMaze::dropMaze()
{
    if (state == Phase::Edit)
        return;
    state = Phase::Edit;
    std::fill(openBits.begin(), openBits.end(), 0);
    std::fill(answerBits.begin(), answerBits.end(), 0);
    for (std::uint8_t &f : flags)
        f &= std::uint8_t(~Mark);
    answerCells.clear();
}

std::vector<std::uint32_t> GridMaze::answerPath() const
{
    return answerCells;
}

std::uint32_t GridMaze::firstInside(bool fromEnd) const
{
    const std::uint32_t n = cellCount();
    for (std::uint32_t k = 0; k < n; ++k) {
        const std::uint32_t c = fromEnd ? n - 1 - k : k;
        if (!isOutside(c))
            return c;
    }
    return GridTopology::none;
}

// The circle's entrance lies outward and its exit at the centre: their
// fallbacks are the outermost and innermost inside cells.
std::uint32_t GridMaze::entranceCell() const
{
    if (entranceAt != GridTopology::none)
        return entranceAt;
    const std::uint32_t d = topo.defaultEntrance();
    return !isOutside(d) ? d : firstInside(topo.kind() == GridKind::Circle);
}

std::uint32_t GridMaze::exitCell() const
{
    if (exitAt != GridTopology::none)
        return exitAt;
    const std::uint32_t d = topo.defaultExit();
    return !isOutside(d) ? d : firstInside(topo.kind() != GridKind::Circle);
}

bool GridMaze::setEntrance(std::uint32_t cell)
{
    // Compares with the effective exit, so a default exit that was never placed is refused as
    // well.
    if (state != Phase::Edit || !inGrid(cell) || isOutside(cell) || cell == exitCell())
        return false;
    setEnd(cell, Entrance, entranceAt);
    return true;
}

bool GridMaze::setExit(std::uint32_t cell)
{
    if (state != Phase::Edit || !inGrid(cell) || isOutside(cell) || cell == entranceCell())
        return false;
    setEnd(cell, Exit, exitAt);
    return true;
}

void GridMaze::setEnd(std::uint32_t cell, Flag flag, std::uint32_t &at)
{
    // The old flag goes before the new one is set, so placing an end on its own cell again keeps
    // it.
    if (at != GridTopology::none)
        flags[at] &= std::uint8_t(~flag);
    flags[cell] |= flag;
    at = cell;
}
