// SPDX-License-Identifier: MIT
#include "boards/boardends.h"

#include "boards/boardpicture.h"
#include "tavolix.h"

#include <QPainter>

#include <algorithm>

// Keeps the maze's two end cells at hand and draws a disc for each. read refreshes the four
// coordinates and touches compares a changed cell with them, while markRect and paintMark both
// take their size from markWidth, so the rectangle covers the disc drawn.
bool BoardEnds::read(const Tavolix &maze)
{
    int ex = -1, ey = -1, gx = -1, gy = -1;
    maze.entranceCell(ex, ey);
    maze.exitCell(gx, gy);
    const bool moved = ex != entranceX || ey != entranceY || gx != exitX || gy != exitY;
    entranceX = ex, entranceY = ey, exitX = gx, exitY = gy;
    return moved;
}

bool BoardEnds::touches(int x, int y, CellWord word, int width) const
{
    if (word & (ENTRANCE | EXIT))
        return true;
    // Cells are numbered row by row: at width 10, cell (3, 2) is 23. The product is taken in long
    // long so that it cannot overflow int.
    const long long at = (long long)y * width + x;
    return at <= (long long)entranceY * width + entranceX || at >= (long long)exitY * width + exitX;
}

// A cell of 20 pixels gets a mark of 14; one of 10 would get 7 and is raised to 9.
double BoardEnds::markWidth(double cellPixels) { return std::max(smallestMark, cellPixels * 0.7); }

QRectF BoardEnds::markRect(QPointF centre, double cellPixels)
{
    // The ring's pen reaches a pixel beyond the disc.
    const double half = markWidth(cellPixels) / 2 + 2;
    return {centre.x() - half, centre.y() - half, 2 * half, 2 * half};
}

void BoardEnds::paintMark(QPainter &painter, QPointF centre, double cellPixels, bool entrance)
{
    const BoardColours colours = BoardColours::current();
    const double half = markWidth(cellPixels) / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A white ring inside a black one: the disc stands out on roads, walls,
    // the answer and the background alike.
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, half + 1, half + 1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(entrance ? colours.entrance : colours.exit));
    painter.drawEllipse(centre, half - 1, half - 1);
    painter.restore();
}
