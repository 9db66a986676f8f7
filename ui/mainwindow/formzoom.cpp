// SPDX-License-Identifier: MIT
// The main board's zoom: 拡大/縮小 in their steps, Ctrl+wheel around the
// pointer and the fit to the window, every grid kind alike.
#include "mainwindow/form.h"

#include "boards/gridpainter.h"
#include "tavolix.h"

#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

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

void TmainForm::setZoom(std::int32_t block, QPointF pixel, QPoint at)
{
    block = std::clamp(block, minBlockSize, zoomLimit());
    if (block == blockSize)
        return;
    const GridPoint kept = cellPoint(grid, pixel, blockSize);
    blockSize = block;
    updateActions();
    redrawBoard();
    const QPointF now = pixelPoint(grid, kept, blockSize);
    ScrollBox1->horizontalScrollBar()->setValue(int(now.x() - at.x() + 0.5));
    ScrollBox1->verticalScrollBar()->setValue(int(now.y() - at.y() + 0.5));
}

void TmainForm::zoomWheel(int steps, QPoint pixel)
{
    // Finer steps near the smallest zoom, larger ones further in.
    const int step = std::max(1, blockSize / 5);
    const QPoint at = Board->mapTo(ScrollBox1->viewport(), pixel);
    setZoom(blockSize + steps * step, QPointF(pixel), at);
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
    if (block != blockSize) {
        blockSize = block;
        updateActions();
        redrawBoard();
    }
    ScrollBox1->horizontalScrollBar()->setValue(0);
    ScrollBox1->verticalScrollBar()->setValue(0);
    setStatusText(tr("全体を表示しました"));
}

void TmainForm::blockUP()
{
    // The steps of 拡大 and 縮小 stay within minBlockSize..maxBlockSize, around the view's centre.
    const QPoint centre = ScrollBox1->viewport()->rect().center();
    setZoom(std::min(blockSize + 1, maxBlockSize), QPointF(Board->mapFrom(ScrollBox1->viewport(), centre)), centre);
    updateActions();
    setStatusText(tr("表示を拡大しました"));
}

void TmainForm::blockDown()
{
    const QPoint centre = ScrollBox1->viewport()->rect().center();
    setZoom(std::clamp(blockSize - 1, minBlockSize, maxBlockSize), QPointF(Board->mapFrom(ScrollBox1->viewport(), centre)),
            centre);
    updateActions();
    setStatusText(tr("表示を縮小しました"));
}
