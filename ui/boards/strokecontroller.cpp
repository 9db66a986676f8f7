// SPDX-License-Identifier: MIT
#include "boards/strokecontroller.h"

#include "boards/edithistory.h"
#include "dialogs/questionbox.h"
#include "tavolix.h"

#include <QGuiApplication>
#include <QWidget>

void StrokeController::endStroke()
{
    if (board && QWidget::mouseGrabber() == board)
        board->releaseMouse();
    if (history)
        history->closeStroke();
}

// The question blocked the board's window, and Qt forgets which widget a
// button went down on when its window is blocked: the rest of the drag, and
// its release, would reach no widget. While the button is still held the
// board takes the mouse itself, until the stroke ends.
void StrokeController::keepMouse()
{
    if (board && (QGuiApplication::mouseButtons() & (Qt::LeftButton | Qt::RightButton)))
        board->grabMouse();
}

bool StrokeController::mayEdit()
{
    const bool asking = theMaze.state != msEdit;
    {
        const QuestionBox::AskedFrom asker(board ? board->window() : nullptr);
        theMaze.confirmDiscard();
    }
    if (theMaze.state != msEdit)
        return false;
    if (asking)
        keepMouse();
    return true;
}

StrokeController::Press StrokeController::press(int x, int y, bool doubleClick, Qt::MouseButtons held)
{
    endStroke();
    curX = x;
    curY = y;
    dblClicked = doubleClick;
    const bool left = held & Qt::LeftButton;
    if (doubleClick || tool == BoardTool::Roads || !(left || (held & Qt::RightButton)))
        return Press::Begun;
    if (x < 0 || y < 0 || x >= theMaze.width || y >= theMaze.height)
        return Press::Begun;
    if (!mayEdit())
        return Press::MazeKept;
    if (history)
        history->openStroke();
    if (tool == BoardTool::Shape) {
        theMaze.setOutside(x, y, left);
        return Press::Drawn;
    }
    // A placing is a step of its own: the release has nothing to add to it.
    const bool placed = tool == BoardTool::Entrance ? theMaze.setEntrance(x, y) : theMaze.setExit(x, y);
    endStroke();
    return placed ? Press::Placed : Press::Refused;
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
    if (tool == BoardTool::Entrance || tool == BoardTool::Exit)
        return Move::SameCell;
    const bool asking = theMaze.state != msEdit;
    if (!mayEdit())
        return Move::MazeKept;
    if (history)
        history->openStroke();
    if (tool == BoardTool::Shape)
        theMaze.drawShapeLine(curX, curY, x, y, lay);
    else
        theMaze.drawRoadLine(curX, curY, x, y, lay);
    curX = x;
    curY = y;
    // Let go while the question was open: the release went to the question,
    // so the piece just drawn is the whole stroke, kept as a step now.
    if (asking && !(QGuiApplication::mouseButtons() & (Qt::LeftButton | Qt::RightButton)))
        endStroke();
    return Move::Drawn;
}

void StrokeController::release()
{
    endStroke();
}
