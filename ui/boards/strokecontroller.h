// SPDX-License-Identifier: MIT
#pragma once
#include "boards/boardtool.h"

#include <Qt>

#include <cstdint>

class EditHistory;
class QWidget;

// A mouse stroke on a board, in cells. A press begins it on the cell under
// the pointer; each move into another cell with a button held lays (left
// button, which wins when both are held) or erases (right button) the roads
// from the current cell to the new one; the release ends it, and the edit
// history keeps what it changed as one step. With the shape tool the press
// already cuts its cell out of the maze (left) or puts it back (right) and
// the moves do the same along the way; with the entrance or exit tool a
// press places it and is a step of its own, and moves do nothing. Both board windows feed one of
// these each with the cells under the pointer; what they do besides (status
// texts, opening or centring the magnified view) stays theirs.
//
// A stroke stays open through the finished-maze question, which is asked over
// the board's own window: after Yes the next move with the button held goes
// on from the current cell. A stroke whose
// release never came (the question took the mouse) is ended by the next press
// or by a move with no button held, and any command of the edit history ends
// it before it acts.
class StrokeController {
public:
    // What a move did, for the window's own follow-up.
    enum class Move {
        SameCell,         // still in the current cell: nothing
        AfterDoubleClick, // moves draw nothing until the next press
        NoButton,         // no left or right button held: nothing drawn
        MazeKept,         // the finished maze was kept: nothing drawn, the current cell stays
        Drawn,            // the roads were laid or erased up to the new current cell
    };
    // What a press did.
    enum class Press {
        Begun,    // a stroke begun: nothing changed yet
        MazeKept, // the finished maze was kept: nothing changed
        Drawn,    // the shape tool changed the pressed cell
        Placed,   // the entrance or exit is now on the pressed cell
        Refused,  // the entrance or exit cannot go there (an outside cell, or the other end's cell)
    };

    // A press on cell (x, y) with the held buttons; doubleClick for the second
    // press of a double-click, which never draws.
    Press press(int x, int y, bool doubleClick, Qt::MouseButtons held = Qt::NoButton);
    Move move(int x, int y, Qt::MouseButtons held);
    void release();

    // The cell of the last press or accepted drag step.
    std::int32_t curX = 0;
    std::int32_t curY = 0;
    // The last press was the second press of a double-click.
    bool dblClicked = false;
    // What presses and drags do; set by the window that owns the tool choice.
    BoardTool tool = BoardTool::Roads;
    // The picture that feeds this stroke; set by its window.
    QWidget *board = nullptr;
    // The history that keeps each stroke as one step; given by whoever owns
    // the history (the main window, for both boards). None: nothing is kept.
    EditHistory *history = nullptr;

private:
    void endStroke();
    void keepMouse();
    // Asks the finished-maze question when a maze is shown; true when the
    // roads may be edited now.
    bool mayEdit();
};
