// SPDX-License-Identifier: MIT
#include "boards/edithistory.h"

#include "boards/griddocument.h"
#include "boards/kindstep.h"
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
    if (onGrid())
        grid->saved = saved;
    if (saved != lastSaved) {
        lastSaved = saved;
        emit savedChanged(saved);
    }
}

bool EditHistory::onGrid() const
{
    return grid && grid->active();
}

void EditHistory::openStroke()
{
    if (onGrid()) {
        if (!gridBefore)
            gridBefore = GridStep::Before::of(grid->maze());
    } else if (!theMaze.recordingChanges()) {
        theMaze.beginChanges();
    }
    emit strokeDrawing();
}

void EditHistory::closeGridEdit(const QString &text)
{
    std::vector<GridStep::Change> changes;
    if (onGrid())
        changes = gridBefore->changesTo(grid->maze());
    gridBefore.reset();
    if (!changes.empty())
        push(new GridStep(*grid, std::make_shared<const std::vector<GridStep::Change>>(std::move(changes)), text));
    settle();
}

void EditHistory::closeStroke()
{
    if (gridBefore) {
        closeGridEdit(tr("道の編集"));
        return;
    }
    if (!theMaze.recordingChanges())
        return;
    push(theMaze.takeChanges(), tr("道の編集"));
    // Drawing marked the roads unsaved even where it changed nothing.
    settle();
}

void EditHistory::clearRoads()
{
    closeStroke();
    if (onGrid()) {
        openStroke();
        GridMaze &maze = grid->maze();
        for (std::uint32_t c = 0; c < maze.cellCount(); ++c)
            maze.restoreCell(c, 0, 0);
        closeGridEdit(tr("新規作成"));
        undoStack.setClean();
        settle();
        return;
    }
    theMaze.beginChanges();
    theMaze.clearRoads();
    push(theMaze.takeChanges(), tr("新規作成"));
    undoStack.setClean();
    settle();
}

void EditHistory::restart()
{
    closeStroke();
    gridBefore.reset();
    undoStack.clear();
    // clear() leaves the stack unclean after markUnsaved.
    undoStack.setClean();
    settle();
}

void EditHistory::changeKind(const GridSpec &to)
{
    closeStroke();
    auto before = std::make_shared<const KindStep::Kept>(KindStep::Kept::of(*grid));
    KindStep::makeBlank(*grid, to);
    push(new KindStep(*grid, std::move(before), to, tr("種類の変更")));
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
    const bool editing = onGrid() ? grid->maze().phase() == GridMaze::Phase::Edit : theMaze.state == msEdit;
    if (!editing || !(back ? undoStack.canUndo() : undoStack.canRedo()))
        return;
    // The step undone is the one below the index; the one redone, at it.
    const int at = back ? undoStack.index() - 1 : undoStack.index();
    if (back)
        undoStack.undo();
    else
        undoStack.redo();
    if (const auto *gridStep = dynamic_cast<const GridStep *>(undoStack.command(at)))
        emit gridCellsChanged(gridStep->cells());
    else if (dynamic_cast<const KindStep *>(undoStack.command(at)))
        emit gridReplaced();
    settle();
}

const HistoryStep *EditHistory::step(int i) const
{
    return static_cast<const HistoryStep *>(undoStack.command(i));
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
    push(new RoadStep(std::make_shared<const CellChanges>(std::move(changes)), text));
}

void EditHistory::push(HistoryStep *made)
{
    undoStack.push(made);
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
    std::vector<HistoryStep *> kept;
    for (int i = first; i < count; ++i)
        kept.push_back(step(i)->again());
    const int clean = undoStack.cleanIndex() < first ? -1 : undoStack.cleanIndex() - first;

    // The stack passes through states the history never was in: nobody hears of them.
    const QSignalBlocker quiet(undoStack);
    undoStack.clear();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (int(i) == clean)
            undoStack.setClean();
        undoStack.push(kept[i]);
    }
    if (clean == int(kept.size()))
        undoStack.setClean();
    else if (clean < 0)
        undoStack.resetClean();
}
