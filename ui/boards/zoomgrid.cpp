// SPDX-License-Identifier: MIT
// The magnified view on the hex, triangle and circle grids: the shown part
// of the main window's grid document, its scrolling and its mouse.
#include "boards/zoom.h"

#include "boards/griddocument.h"
#include "boards/gridpainter.h"

#include <algorithm>

bool TzoomWin::showsGrid() const { return grid && grid->active(); }

namespace {
// The top left pixel kept within the whole board's picture; as on the
// square, a board smaller than the view is shown from its top left.
QPoint withinBoard(QPoint origin, QSize view, QSize whole)
{
    return {std::clamp(origin.x(), 0, std::max(0, whole.width() - view.width())),
            std::clamp(origin.y(), 0, std::max(0, whole.height() - view.height()))};
}
}

void TzoomWin::centerOnGrid(GridPoint p)
{
    const QPoint centre = GridPainter::toPixel(p, blockSize).toPoint();
    gridOrigin = withinBoard(centre - QPoint(Board->width() / 2, Board->height() / 2), Board->size(),
                             GridPainter::pictureSize(grid->geometry(), blockSize));
    emit rangeChanged();
}

void TzoomWin::drawGridBoard()
{
    GridPainter::paintRange(Board->canvas(), *grid, blockSize, colours, gridOrigin);
    Board->markAllDirty();
}

void TzoomWin::paintGridCells(const std::vector<std::uint32_t> &cells)
{
    if (!showsGrid() || !isVisible())
        return;
    const QRect r = GridPainter::paintCells(Board->canvas(), *grid, blockSize, colours, cells, gridOrigin);
    if (!r.isEmpty())
        Board->markDirty(r.x(), r.y(), r.width(), r.height());
}

bool TzoomWin::scrollGridBy(QPoint direction)
{
    const QPoint before = gridOrigin;
    gridOrigin = withinBoard(gridOrigin + direction * blockSize, Board->size(),
                             GridPainter::pictureSize(grid->geometry(), blockSize));
    if (gridOrigin == before)
        return false;
    emit rangeChanged();
    drawGridBoard();
    return true;
}

void TzoomWin::gridPressed(Qt::MouseButton button, Qt::MouseButtons held, bool doubleClick, int X, int Y)
{
    const GridPoint p = GridPainter::toCell(QPointF(gridOrigin + QPoint(X, Y)), blockSize);
    if (doubleClick) {
        centerOnGrid(p);
        drawGridBoard();
    }
    if (onGridPress)
        onGridPress(button, held, doubleClick, p);
}
