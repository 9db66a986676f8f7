// SPDX-License-Identifier: MIT
#pragma once
#include "boards/gridstep.h"
#include "cellchange.h"

#include <QObject>
#include <QUndoStack>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class GridDocument;
class HistoryStep;
struct GridSpec;

// The history of road edits: one step per stroke (in either board window) and
// one per 新規作成, each keeping only the words it changed. On a hex,
// triangle or circle grid (the attached grid document active) a step keeps
// the cells a stroke, shape edit or placed end changed instead. A change of
// the grid's kind is one step too, keeping the grid it replaced. At most
// stepLimit steps and byteLimit bytes are kept; the oldest go first.
//
// It is also the one place that decides whether the roads count as saved: the
// roads are saved exactly when the history stands at its clean state, the
// state last saved, loaded or made new. theMaze.saved follows, and
// savedChanged tells anyone who keeps watch.
class EditHistory : public QObject {
    Q_OBJECT
public:
    static constexpr int stepLimit = 1000;
    static constexpr std::size_t byteLimit = std::size_t(64) << 20;

    explicit EditHistory(QObject *parent = nullptr, int steps = stepLimit, std::size_t bytes = byteLimit);

    // The window's grid document: while it is active, edits are its cells'.
    void attachGrid(GridDocument *document) { grid = document; }

    // A stroke: opened before each piece of its drawing (strokeDrawing tells
    // of every piece), closed at its end; one step when it changed a word,
    // none otherwise.
    void openStroke();
    void closeStroke();
    // 新規作成: every road cleared as one step (on the other grids the shape
    // and the ends as well); the blank grid counts as saved.
    void clearRoads();
    // A new history from the roads as they are, which count as saved (a file
    // was loaded, the size changed).
    void restart();
    // A blank grid of another kind (and any size) in place of the one there,
    // which is being edited: one step, whose blank grid counts as saved, as
    // after 新規作成. Needs the grid document attached.
    void changeKind(const GridSpec &to);
    // The roads as they are were saved.
    void markSaved();
    // The roads as they are were never saved (brought back after a crash).
    void markUnsaved();

    // Only while the roads are being edited; an open stroke is closed first.
    void undo();
    void redo();
    bool canUndo() const { return undoStack.canUndo(); }
    bool canRedo() const { return undoStack.canRedo(); }

    int steps() const { return undoStack.count(); }
    std::size_t bytesKept() const;
    const QUndoStack &stack() const { return undoStack; }

signals:
    // Undo or redo may have become possible or impossible.
    void changed();
    void savedChanged(bool saved);
    // A piece of a stroke is about to be drawn: the roads change before the
    // stroke becomes a step, however long the drag goes on.
    void strokeDrawing();
    // An undo or redo changed these cells of the grid document.
    void gridCellsChanged(const std::vector<std::uint32_t> &cells);
    // An undo or redo put another grid in the window: a change of kind.
    void gridReplaced();

private:
    // One step back (undo) or forward (redo).
    void takeStep(bool back);
    void push(CellChanges changes, const QString &text);
    void push(HistoryStep *made);
    void closeGridEdit(const QString &text);
    void dropOldest();
    void settle();
    bool onGrid() const;
    const HistoryStep *step(int i) const;

    QUndoStack undoStack;
    std::size_t byteCap;
    bool lastSaved = true;
    GridDocument *grid = nullptr;
    // The grid document's cells as the open edit found them.
    std::optional<GridStep::Before> gridBefore;
};
