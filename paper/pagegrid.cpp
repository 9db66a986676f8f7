// SPDX-License-Identifier: MIT
#include "pagegrid.h"

#include <algorithm>

// Divides a page's room into equal places and fits a drawing into one of them. arrangement chooses
// the grid, as columns by rows, places cuts the room by it, and place then lays out a drawing in a
// rectangle such as places returns. Nothing is kept between calls. A count that arrangement does
// not list gives a single place, so places can return fewer rectangles than asked for.
QSize PageGrid::arrangement(int n, bool wide)
{
    switch (n) {
    case 2:
        return wide ? QSize(2, 1) : QSize(1, 2);
    case 4:
        return QSize(2, 2);
    case 6:
        return wide ? QSize(3, 2) : QSize(2, 3);
    case 9:
        return QSize(3, 3);
    default:
        return QSize(1, 1);
    }
}

QList<QRectF> PageGrid::places(const QRectF &room, int n)
{
    const QSize grid = arrangement(n, room.width() > room.height());
    // There is one gap fewer than there are columns: a room 170 wide in two columns gives (170 -
    // 6) / 2 = 82 each.
    const double w = (room.width() - gap * (grid.width() - 1)) / grid.width();
    const double h = (room.height() - gap * (grid.height() - 1)) / grid.height();
    QList<QRectF> found;
    for (int row = 0; row < grid.height(); ++row)
        for (int column = 0; column < grid.width(); ++column)
            found << QRectF(room.left() + column * (w + gap), room.top() + row * (h + gap), w, h);
    return found;
}

PageLayout PageGrid::place(const QRectF &where, double extentWidth, double extentHeight, double line, double letters,
                           double nameLine, double nameLetters)
{
    // The paper, orientation and fits keep their defaults here; page is the size of the place, not
    // of the sheet.
    PageLayout layout;
    layout.page = where.size();
    const QRectF room = where.adjusted(0, line + nameLine, 0, 0);
    // The tighter direction sets the cell size, and the floor of 1 prevents a division by zero for
    // an empty extent.
    layout.cell = std::min(room.width() / std::max(extentWidth, 1.0), room.height() / std::max(extentHeight, 1.0));
    const double w = layout.cell * extentWidth, h = layout.cell * extentHeight;
    layout.maze = QRectF(room.left() + (room.width() - w) / 2, room.top() + (room.height() - h) / 2, w, h);
    // The label sits just over the drawing, across the place.
    layout.title = QRectF(where.left(), layout.maze.top() - line - nameLine, where.width(), line);
    layout.titleLetters = letters;
    if (nameLine > 0) {
        layout.nameLine = QRectF(where.left(), layout.maze.top() - nameLine, where.width(), nameLine);
        layout.nameLetters = nameLetters;
    }
    return layout;
}
