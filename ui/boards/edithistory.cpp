// SPDX-License-Identifier: MIT
#include "boards/edithistory.h"

#include "boards/roadstep.h"
#include "tavolix.h"

#include <QSignalBlocker>

#include <vector>


EditHistory::EditHistory(QObject *parent, int steps, std::size_t bytes) : QObject(parent), byteCap(bytes)
{
    // The stack drops its oldest commands past this count by itself.
    undoStack.setUndoLimit(steps);
    connect(&undoStack, &QUndoStack::canUndoChanged, this, &EditHistory::changed);
    connect(&undoStack, &QUndoStack::canRedoChanged, this, &EditHistory::changed);
    connect(&undoStack, &QUndoStack::cleanChanged, this, &EditHistory::settle);
}

void EditHistory::settle()
{
    const bool saved = undoStack.isClean();
    theMaze.saved = saved;
    if (saved != lastSaved) {
        lastSaved = saved;
        emit savedChanged(saved);
    }
}

void EditHistory::openStroke()
{
    if (!theMaze.recordingChanges())
        theMaze.beginChanges();
    emit strokeDrawing();
}

void EditHistory::closeStroke()
{
    if (!theMaze.recordingChanges())
        return;
    push(theMaze.takeChanges(), tr("道の編集"));
    // Drawing marked the roads unsaved even where it changed nothing.
    settle();
}

void EditHistory::clearRoads()
{
    closeStroke();
    theMaze.beginChanges();
    theMaze.clearRoads();
    push(theMaze.takeChanges(), tr("新規作成"));
    undoStack.setClean();
    settle();
}

void EditHistory::restart()
{
    closeStroke();
    undoStack.clear();
    // clear() leaves the stack unclean after markUnsaved.
    undoStack.setClean();
    settle();
}

void EditHistory::markSaved()
{
    closeStroke();
    undoStack.setClean();
    settle();
}

void EditHistory::markUnsaved()
{
    closeStroke();
    undoStack.resetClean();
    settle();
}

void EditHistory::undo()
{
    takeStep(true);
}

void EditHistory::redo()
{
    takeStep(false);
}

void EditHistory::takeStep(bool back)
{
    closeStroke();
    if (theMaze.state != msEdit || !(back ? undoStack.canUndo() : undoStack.canRedo()))
        return;
    if (back)
        undoStack.undo();
    else
        undoStack.redo();
    settle();
}

const RoadStep *EditHistory::step(int i) const
{
    return static_cast<const RoadStep *>(undoStack.command(i));
}

std::size_t EditHistory::bytesKept() const
{
    std::size_t total = 0;
    for (int i = 0; i < undoStack.count(); ++i)
        total += step(i)->bytes();
    return total;
}

void EditHistory::push(CellChanges changes, const QString &text)
{
    if (changes.empty())
        return;
    undoStack.push(new RoadStep(std::make_shared<const CellChanges>(std::move(changes)), text));
    if (bytesKept() > byteCap)
        dropOldest();
}

// QUndoStack drops its oldest commands only by their count, and only while
// pushing. Past the byte cap the newest steps are moved onto the stack
// afresh, their words shared, not copied; the clean state moves with them or,
// when its step was dropped, is gone. Called right after a push, when every
// step on the stack is done.
void EditHistory::dropOldest()
{
    const int count = undoStack.count();
    std::size_t total = bytesKept();
    int first = 0;
    while (total > byteCap && first < count - 1)
        total -= step(first++)->bytes();
    std::vector<std::pair<RoadStep::Words, QString>> kept;
    for (int i = first; i < count; ++i)
        kept.emplace_back(step(i)->words(), step(i)->text());
    const int clean = undoStack.cleanIndex() < first ? -1 : undoStack.cleanIndex() - first;

    // The stack passes through states the history never was in: nobody hears of them.
    const QSignalBlocker quiet(undoStack);
    undoStack.clear();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (int(i) == clean)
            undoStack.setClean();
        undoStack.push(new RoadStep(kept[i].first, kept[i].second));
    }
    if (clean == int(kept.size()))
        undoStack.setClean();
    else if (clean < 0)
        undoStack.resetClean();
}
