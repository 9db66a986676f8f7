// SPDX-License-Identifier: MIT
#pragma once
#include "cellchange.h"

#include <QObject>
#include <QUndoStack>

#include <cstddef>

class RoadStep;

// The history of road edits: one step per stroke (in either board window) and
// one per 新規作成, each keeping only the words it changed. At most stepLimit
// steps and byteLimit bytes are kept; the oldest go first.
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

    // A stroke: opened before each piece of its drawing (strokeDrawing tells
    // of every piece), closed at its end; one step when it changed a word,
    // none otherwise.
    void openStroke();
    void closeStroke();
    // 新規作成: every road cleared as one step; the blank grid counts as saved.
    void clearRoads();
    // A new history from the roads as they are, which count as saved (a file
    // was loaded, the size changed).
    void restart();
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

private:
    // One step back (undo) or forward (redo).
    void takeStep(bool back);
    void push(CellChanges changes, const QString &text);
    void dropOldest();
    void settle();
    const RoadStep *step(int i) const;

    QUndoStack undoStack;
    std::size_t byteCap;
    bool lastSaved = true;
};
