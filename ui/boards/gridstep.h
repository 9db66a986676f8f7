// SPDX-License-Identifier: MIT
#pragma once
#include "boards/historystep.h"

#include <cstdint>
#include <memory>
#include <vector>

class GridDocument;
class GridMaze;

// One step of the edit history on a hex, triangle or circle grid: the cells
// one stroke, shape edit or placed end changed, with their roads and shape
// flags before and after. The cells are shared, so that the history can move
// a step onto a new command without copying them. The step edits whatever
// maze the document holds when it is taken: a change of kind taken back puts
// a new maze of the same grid there.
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

    // document: the window's grid document; it lives as long as the step.
    GridStep(GridDocument &document, Changes changes, const QString &text);

    void undo() override;
    void redo() override;
    std::size_t bytes() const override;
    HistoryStep *again() const override { return new GridStep(document, changed, text()); }

    // The cells the step changes.
    std::vector<std::uint32_t> cells() const;

private:
    GridDocument &document;
    Changes changed;
    bool made = true;
};
