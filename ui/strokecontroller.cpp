/*
 * Turns mouse moves over cells into lines on theMaze, each from the last kept cell to the new one,
 * within a history stroke that a press, a release or a move without buttons closes.
 */
#include "strokecontroller.h"

#include "edithistory.h"
#include "questionbox.h"
#include "tavolix.h"

#include <QWidget>

void StrokeController::endStroke()
{
    if (editHistory)
        editHistory->closeStroke();
}

void StrokeController::press(int x, int y, bool doubleClick)
{
    endStroke();
    curX = x;
    curY = y;
    dblClicked = doubleClick;
}

StrokeController::Move StrokeController::move(int x, int y, Qt::MouseButtons held)
{
    if (x == curX && y == curY)
        return Move::SameCell;
    if (dblClicked)
        return Move::AfterDoubleClick;
    const bool lay = held & Qt::LeftButton;
    if (!lay && !(held & Qt::RightButton)) {
        endStroke();
        return Move::NoButton;
    }
    {
        const QuestionBox::AskedFrom asker(board ? board->window() : nullptr);
        theMaze.confirmDiscard();
    }
    // Tested after confirmDiscard(): unless the state is msEdit by then, nothing is drawn and
    // curX, curY keep the old cell.
    if (theMaze.state != msEdit)
        return Move::MazeKept;
    if (editHistory)
        editHistory->openStroke();
    theMaze.drawRoadLine(curX, curY, x, y, lay);
    // After a press at 2,3, moves to 5,3 and 5,6 draw two lines that join at 5,3.
    curX = x;
    curY = y;
    return Move::Drawn;
}

void StrokeController::release()
{
    endStroke();
}
