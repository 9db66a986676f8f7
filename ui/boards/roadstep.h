// SPDX-License-Identifier: MIT
#pragma once
#include "boards/historystep.h"
#include "cellchange.h"

#include <cstddef>
#include <memory>

// One step of the edit history: the words one stroke or one clearing changed.
// The edit has been made when the step is pushed, so the stack's first redo
// writes nothing. The words are shared, so that the history can move a step
// onto a new command without copying them.
class RoadStep : public HistoryStep {
public:
    using Words = std::shared_ptr<const CellChanges>;

    RoadStep(Words words, const QString &text);

    void undo() override;
    void redo() override;

    const Words &words() const { return changed; }
    // What the step keeps in memory: the command, its private part, the
    // shared block and the words.
    std::size_t bytes() const override;
    HistoryStep *again() const override { return new RoadStep(changed, text()); }

private:
    Words changed;
    bool made = true;
};
