// SPDX-License-Identifier: MIT
// The main board's zoom: 拡大/縮小 in their steps, Ctrl+wheel around the
// pointer and the fit to the window, every grid kind alike.
#include "mainwindow/form.h"

#include "boards/gridpainter.h"
#include "boards/zoom.h"
#include "tavolix.h"

#include <QScrollArea>
#include <QScrollBar>

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
// The picture's point in cell units at a zoom, and back.
GridPoint cellPoint(const GridDocument &grid, QPointF pixel, int block)
{
    if (grid.active())
        return GridPainter::toCell(pixel, block);
    return {(pixel.x() - 1) / block, (pixel.y() - 1) / block};
}

QPointF pixelPoint(const GridDocument &grid, GridPoint p, int block)
{
    if (grid.active())
        return GridPainter::toPixel(p, block);
    return {p.x * block + 1, p.y * block + 1};
}

QSize pictureAt(const GridDocument &grid, int block)
{
    if (grid.active())
        return GridPainter::pictureSize(grid.geometry(), block);
    return {theMaze.width * block + 1, theMaze.height * block + 1};
}
}

std::int32_t TmainForm::zoomLimit() const
{
    const double extent = grid.active() ? std::max(grid.geometry().extentX(), grid.geometry().extentY())
                                        : double(std::max(theMaze.width, theMaze.height));
    const int fits = extent > 0 ? int(largestPicture / extent) : largestBlockSize;
    return std::clamp(fits, minBlockSize, largestBlockSize);
}

double TmainForm::cellPixels() const { return blockSize * Board->shownScale(); }

void TmainForm::setZoom(double cell, QPointF pixel, QPoint at, double smallest)
{
    cell = std::clamp(cell, smallest, double(zoomLimit()));
    // Below the smallest painted zoom the picture at minBlockSize is shown scaled down.
    const int block = cell >= minBlockSize ? int(std::lround(cell)) : minBlockSize;
    const double scale = cell >= minBlockSize ? 1.0 : cell / minBlockSize;
    if (block == blockSize && scale == Board->shownScale())
        return;
    const GridPoint kept = cellPoint(grid, pixel, blockSize);
    blockSize = block;
    Board->setShownScale(scale);
    updateActions();
    redrawBoard();
    const QPointF now = Board->toWidget(pixelPoint(grid, kept, blockSize));
    ScrollBox1->horizontalScrollBar()->setValue(int(std::lround(now.x() - at.x())));
    ScrollBox1->verticalScrollBar()->setValue(int(std::lround(now.y() - at.y())));
}

void TmainForm::zoomWheel(int steps, QPoint widgetPixel)
{
    const double cell = cellPixels();
    double next;
    if (cell < minBlockSize || (cell == minBlockSize && steps < 0)) {
        // Below the painted zooms a step is a quarter more or less, and the
        // way back in lands on minBlockSize itself.
        next = std::min(cell * std::pow(1.25, steps), double(minBlockSize));
    } else {
        // Finer steps near the smallest zoom, larger ones further in.
        const int step = std::max(1, blockSize / 5);
        next = std::max(blockSize + steps * step, minBlockSize);
    }
    const QPoint at = Board->mapTo(ScrollBox1->viewport(), widgetPixel);
    // Out from a fit smaller than smallestZoom the board stays as it is.
    setZoom(next, Board->toPicture(QPointF(widgetPixel)), at, std::min(smallestZoom, cell));
    setStatusText(steps > 0 ? tr("表示を拡大しました") : tr("表示を縮小しました"));
}

void TmainForm::zoomToFit()
{
    const QSize room = ScrollBox1->maximumViewportSize();
    int block = zoomLimit();
    while (block > minBlockSize) {
        const QSize need = pictureAt(grid, block);
        if (need.width() <= room.width() && need.height() <= room.height())
            break;
        --block;
    }
    double cell = block;
    const QSize need = pictureAt(grid, block);
    if (block == minBlockSize && (need.width() > room.width() || need.height() > room.height())) {
        // The picture at the smallest painted zoom, scaled down to the room,
        // in thousandths so that the shown size rounds up to no more than the room.
        const double fits = std::min(double(room.width()) / need.width(), double(room.height()) / need.height());
        cell = std::max(smallestFit, std::floor(fits * 1000) / 1000 * minBlockSize);
    }
    const QPoint centre = ScrollBox1->viewport()->rect().center();
    setZoom(cell, Board->toPicture(QPointF(Board->mapFrom(ScrollBox1->viewport(), centre))), centre, smallestFit);
    ScrollBox1->horizontalScrollBar()->setValue(0);
    ScrollBox1->verticalScrollBar()->setValue(0);
    setStatusText(tr("全体を表示しました"));
}

namespace {
QPointF viewCentre(QScrollArea *box, BoardPicture *board)
{
    return board->toPicture(QPointF(board->mapFrom(box->viewport(), box->viewport()->rect().center())));
}
}

void TmainForm::blockUP()
{
    // The steps of 拡大 and 縮小 stay within minBlockSize..maxBlockSize, around
    // the view's centre; from a scaled-down view 拡大 goes to minBlockSize.
    const QPoint centre = ScrollBox1->viewport()->rect().center();
    const double next = cellPixels() < minBlockSize ? minBlockSize : std::min(blockSize + 1, maxBlockSize);
    setZoom(next, viewCentre(ScrollBox1, Board), centre);
    updateActions();
    setStatusText(tr("表示を拡大しました"));
}

void TmainForm::blockDown()
{
    if (cellPixels() <= minBlockSize)
        return;
    const QPoint centre = ScrollBox1->viewport()->rect().center();
    setZoom(std::clamp(blockSize - 1, minBlockSize, maxBlockSize), viewCentre(ScrollBox1, Board), centre);
    updateActions();
    setStatusText(tr("表示を縮小しました"));
}

bool TmainForm::edgeScroll(QPoint direction)
{
    QScrollBar *across = ScrollBox1->horizontalScrollBar(), *down = ScrollBox1->verticalScrollBar();
    const int x = across->value(), y = down->value();
    across->setValue(x + direction.x() * edgeScrollStep);
    down->setValue(y + direction.y() * edgeScrollStep);
    return across->value() != x || down->value() != y;
}

// Over the main board's picture: the part the magnified view shows, and the marks of the ends.
void TmainForm::paintOverlay(QPainter &painter)
{
    if (grid.active()) {
        if (zoom && zoom->isVisible() && zoom->showsGrid()) {
            // The view's picture, corner to corner, on this board's scale.
            const auto corner = [this](QPoint viewPixel) {
                return Board->toWidget(
                    GridPainter::toPixel(GridPainter::toCell(QPointF(viewPixel), zoom->blockSize), blockSize));
            };
            painter.save();
            painter.setPen(QPen(QColor(magnifiedFrame), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(corner(zoom->gridOrigin),
                                    corner(zoom->gridOrigin + QPoint(zoom->Board->width(), zoom->Board->height()))));
            painter.restore();
        }
        return;
    }
    const double cell = cellPixels();
    const auto corner = [this](int x, int y) { return Board->toWidget(QPointF(x * blockSize + 1, y * blockSize + 1)); };
    if (zoom && zoom->isVisible() && zoom->viewLeft < zoom->viewRight && zoom->viewTop < zoom->viewBottom) {
        painter.save();
        painter.setPen(QPen(QColor(magnifiedFrame), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(corner(zoom->viewLeft, zoom->viewTop), corner(zoom->viewRight, zoom->viewBottom)));
        painter.restore();
    }
    if (!BoardEnds::shownIn(theMaze.state))
        return;
    const auto centre = [&](int x, int y) { return corner(x, y) + QPointF(cell / 2, cell / 2); };
    if (ends.entranceX >= 0)
        BoardEnds::paintMark(painter, centre(ends.entranceX, ends.entranceY), cell, true);
    if (ends.exitX >= 0)
        BoardEnds::paintMark(painter, centre(ends.exitX, ends.exitY), cell, false);
}

void TmainForm::refreshEnds()
{
    if (!ends.read(theMaze))
        return;
    // The marks moved: the board is shown again, the old and the new marks with it.
    Board->update();
}
