// SPDX-License-Identifier: MIT
#pragma once
#include "boards/historystep.h"

#include <cstdint>
#include <memory>
#include <vector>

class GridMaze;

// One step of the edit history on a hex, triangle or circle grid: the cells
// one stroke, shape edit or placed end changed, with their roads and shape
// flags before and after. The cells are shared, so that the history can move
// a step onto a new command without copying them.
class GridStep : public HistoryStep {
public:
    struct Change {
        std::uint32_t cell;
        std::uint8_t roadsBefore, roadsAfter, shapeBefore, shapeAfter;
    };
    using Changes = std::shared_ptr<const std::vector<Change>>;

    // The roads and shape flags of every cell as an edit found them.
    struct Before {
        std::vector<std::uint8_t> roads, shape;
        static Before of(const GridMaze &maze);
        // The cells whose roads or flags differ now, in reading order.
        std::vector<Change> changesTo(const GridMaze &maze) const;
    };

    // maze: the maze the step edits; it lives as long as the step.
    GridStep(GridMaze &maze, Changes changes, const QString &text);

    void undo() override;
    void redo() override;
    std::size_t bytes() const override;
    HistoryStep *again() const override { return new GridStep(maze, changed, text()); }

    // The cells the step changes.
    std::vector<std::uint32_t> cells() const;

private:
    GridMaze &maze;
    Changes changed;
    bool made = true;
};
