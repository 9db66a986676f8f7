// SPDX-License-Identifier: MIT
#pragma once
#include "cellword.h"
#include "mazestate.h"

#include <QPointF>
#include <QRectF>

class QPainter;
class Tavolix;

// The entrance and exit as a board shows them: the effective ends of the
// maze, kept at hand between repaints, and their marks, a ringed disc a few
// pixels wide at the smallest zoom, drawn over the picture.
class BoardEnds {
public:
    // Reads the ends of the maze again; true when either moved.
    bool read(const Tavolix &maze);
    // Whether a change to the cell (x, y), now holding `word`, can move an
    // end: it holds an end's bit, or it lies at or before the entrance or at
    // or after the exit in reading order (the first and last inside cells
    // are the ends when none is chosen).
    bool touches(int x, int y, CellWord word, int width) const;

    int entranceX = -1, entranceY = -1, exitX = -1, exitY = -1;

    // A mark's width in widget pixels for a cell `cellPixels` wide.
    static double markWidth(double cellPixels);
    // The widget rectangle a mark centred at `centre` covers.
    static QRectF markRect(QPointF centre, double cellPixels);
    // Paints the mark of the entrance (green) or the exit (blue).
    static void paintMark(QPainter &painter, QPointF centre, double cellPixels, bool entrance);
    static constexpr double smallestMark = 9; // pixels
    // Whether the marks are shown: while the maze is drawn and grown. A
    // finished maze shows its ends by its answer's red, from opening to
    // opening, which the marks would hide.
    static bool shownIn(MazeState state) { return state != msDone; }
};
