// SPDX-License-Identifier: MIT
#include "boards/gridstep.h"

#include "boards/griddocument.h"

#include "modelgrid.h"

// Turns an edit of a grid maze into a step that can be taken back. Every cell's roads and shape
// flags are copied before the edit, and comparing that copy with the maze afterwards yields the
// changed cells. The step writes these through restoreCell, old values on undo and new ones on
// redo.
GridStep::Before GridStep::Before::of(const GridMaze &maze)
{
    Before before;
    const std::uint32_t n = maze.cellCount();
    before.roads.resize(n);
    before.shape.resize(n);
    for (std::uint32_t c = 0; c < n; ++c) {
        before.roads[c] = maze.roads(c);
        before.shape[c] = maze.shapeFlags(c);
    }
    return before;
}

std::vector<GridStep::Change> GridStep::Before::changesTo(const GridMaze &maze) const
{
    std::vector<Change> changes;
    // A copy with another cell count cannot be matched by index, so it gives an empty list, just
    // as an unchanged maze does.
    if (roads.size() != maze.cellCount())
        return changes;
    for (std::uint32_t c = 0; c < maze.cellCount(); ++c) {
        const std::uint8_t r = maze.roads(c), s = maze.shapeFlags(c);
        // Cell 7 going from roads 1 to 5 with flags 0 gives {7, 1, 5, 0, 0}.
        if (r != roads[c] || s != shape[c])
            changes.push_back({c, roads[c], r, shape[c], s});
    }
    return changes;
}

GridStep::GridStep(GridDocument &edited, Changes changes, const QString &text)
    : document(edited), changed(std::move(changes))
{
    setText(text);
}

void GridStep::undo()
{
    GridMaze &maze = document.maze();
    for (const Change &c : *changed)
        maze.restoreCell(c.cell, c.roadsBefore, c.shapeBefore);
}

void GridStep::redo()
{
    // Undo leaves this flag alone, so only one redo is skipped.
    if (made) {
        made = false;
        return;
    }
    GridMaze &maze = document.maze();
    for (const Change &c : *changed)
        maze.restoreCell(c.cell, c.roadsAfter, c.shapeAfter);
}

std::size_t GridStep::bytes() const
{
    // As a road step's estimate: the command, its private part, the shared block.
    constexpr std::size_t privatePart = 96, sharedBlock = 16;
    // Capacity rather than size, since unused room takes memory too.
    return sizeof(GridStep) + privatePart + sharedBlock + sizeof(std::vector<Change>) +
           changed->capacity() * sizeof(Change);
}

std::vector<std::uint32_t> GridStep::cells() const
{
    std::vector<std::uint32_t> cells;
    cells.reserve(changed->size());
    for (const Change &c : *changed)
        cells.push_back(c.cell);
    return cells;
}
