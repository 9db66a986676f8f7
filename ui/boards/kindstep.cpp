// SPDX-License-Identifier: MIT
#include "boards/kindstep.h"

#include "boards/griddocument.h"
#include "tavolix.h"

// Swaps the window's whole grid for a blank one and can bring the old one back. The old grid is
// saved sparsely, from theMaze while the document is inactive and otherwise from the document's
// own maze. Undo lays a blank grid of the saved kind and size and writes the saved cells over it;
// redo only lays the new blank grid.
KindStep::Kept KindStep::Kept::of(const GridDocument &document)
{
    Kept kept;
    if (!document.active()) {
        kept.spec = GridSpec::planar(GridKind::Square, theMaze.width, theMaze.height);
        const std::size_t count = std::size_t(theMaze.width) * std::size_t(theMaze.height);
        // Counted first so that the list is reserved once at its final length: 3 written words
        // among 10000 cells make 3 entries.
        std::size_t written = 0;
        for (std::size_t i = 0; i < count; ++i)
            written += theMaze.cells[i] != 0;
        kept.words.reserve(written);
        for (std::size_t i = 0; i < count; ++i)
            if (theMaze.cells[i] != 0)
                kept.words.push_back({std::uint32_t(i), theMaze.cells[i], 0});
        return kept;
    }
    const GridMaze &maze = document.maze();
    kept.spec = document.spec();
    std::size_t written = 0;
    for (std::uint32_t c = 0; c < maze.cellCount(); ++c)
        written += maze.roads(c) != 0 || maze.shapeFlags(c) != 0;
    kept.cells.reserve(written);
    for (std::uint32_t c = 0; c < maze.cellCount(); ++c)
        if (maze.roads(c) != 0 || maze.shapeFlags(c) != 0)
            kept.cells.push_back({c, maze.roads(c), 0, maze.shapeFlags(c), 0});
    return kept;
}

KindStep::KindStep(GridDocument &edited, Grid replaced, const GridSpec &made, const QString &text)
    : document(edited), before(std::move(replaced)), after(made)
{
    setText(text);
}

void KindStep::makeBlank(GridDocument &document, const GridSpec &spec)
{
    if (spec.kind != GridKind::Square) {
        document.setGrid(spec);
        return;
    }
    document.clear();
    if (spec.width == theMaze.width && spec.height == theMaze.height)
        theMaze.clearRoads();
    else
        theMaze.setSize(spec.width, spec.height, true);
}

void KindStep::undo()
{
    // The blank grid comes first because the saved list leaves out blank cells: whatever stood in
    // them would otherwise stay.
    makeBlank(document, before->spec);
    if (before->spec.kind == GridKind::Square) {
        theMaze.applyChanges(before->words, false);
        return;
    }
    // Fetched after makeBlank, since setGrid may have replaced the maze.
    GridMaze &maze = document.maze();
    for (const GridStep::Change &c : before->cells)
        maze.restoreCell(c.cell, c.roadsBefore, c.shapeBefore);
}

void KindStep::redo()
{
    if (made) {
        made = false;
        return;
    }
    makeBlank(document, after);
}

std::size_t KindStep::bytes() const
{
    // As a road step's estimate: the command, its private part, the shared block.
    constexpr std::size_t privatePart = 96, sharedBlock = 16;
    // Only one of the two lists is filled for a given grid, so the other adds nothing.
    return sizeof(KindStep) + privatePart + sharedBlock + sizeof(Kept) + before->words.capacity() * sizeof(CellChange) +
           before->cells.capacity() * sizeof(GridStep::Change);
}
