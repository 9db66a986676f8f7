// SPDX-License-Identifier: MIT
#pragma once
#include "boards/gridstep.h"
#include "boards/historystep.h"
#include "cellchange.h"
#include "modelgrid.h"

#include <cstddef>
#include <memory>
#include <vector>

class GridDocument;

// One step of the edit history that puts a blank grid of another kind (and
// maybe of another size) in the window in place of the one there. It keeps
// the grid it replaced as its kind and size and its cells that were not
// blank, with their roads, shape and ends, and of the blank grid only its
// kind and size: nothing more of either. The grid kept is shared, so that
// the history can move the step onto a new command without copying it.
class KindStep : public HistoryStep {
public:
    // The window's grid as it stands: the square model's words that are not
    // 0 (each as changed to 0), or the document's cells with roads or shape
    // flags (each as changed to none).
    struct Kept {
        GridSpec spec;
        CellChanges words;
        std::vector<GridStep::Change> cells;

        static Kept of(const GridDocument &document);
    };
    using Grid = std::shared_ptr<const Kept>;

    // document: the window's grid document; it lives as long as the step.
    // before: the grid replaced; after: the blank grid's kind and size.
    KindStep(GridDocument &document, Grid before, const GridSpec &after, const QString &text);

    // A blank grid of that kind and size in the window, in place of the one
    // there, which must be editing (a square of another size may throw
    // AllocationFailure, leaving the document cleared).
    static void makeBlank(GridDocument &document, const GridSpec &spec);

    void undo() override;
    void redo() override;
    std::size_t bytes() const override;
    HistoryStep *again() const override { return new KindStep(document, before, after, text()); }

private:
    GridDocument &document;
    Grid before;
    GridSpec after;
    bool made = true;
};
