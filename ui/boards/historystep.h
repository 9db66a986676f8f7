// SPDX-License-Identifier: MIT
#pragma once
#include <QUndoCommand>

#include <cstddef>

// One step of the edit history, on the square model's words or on a grid
// document's cells. The edit has been made when the step is pushed, so the
// stack's first redo writes nothing.
class HistoryStep : public QUndoCommand {
public:
    using QUndoCommand::QUndoCommand;

    // What the step keeps in memory.
    virtual std::size_t bytes() const = 0;
    // The same step afresh, sharing what it keeps, for a new stack: its
    // first redo writes nothing either.
    virtual HistoryStep *again() const = 0;
};
