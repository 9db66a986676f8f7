// SPDX-License-Identifier: MIT
#include "boards/zoom.h"

#include "boards/gridpainter.h"
#include "look/formlook.h"
#include "tavolix.h"

#include <QGuiApplication>
#include <QHideEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>


namespace {
constexpr int designWidth = 356;
constexpr int designHeight = 294;

// One axis of centerOn: the shown range [first, end) of cells for a grid of
// cells, a picture of pixels and the requested centre.
void centreAxis(int cells, int pixels, int blockSize, int centre, std::int32_t &first, std::int32_t &end)
{
    if (cells * blockSize <= pixels - 1) {
        first = 0;
        end = cells;
        return;
    }
    const int n = (pixels - 1) / blockSize;
    first = centre - n / 2;
    if (first < 0)
        first = 0;
    end = first + n;
    if (end > cells) {
        end = cells;
        first = cells - n;
    }
}
}

TzoomWin::TzoomWin(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setWindowTitle(tr("拡大図"));
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    setFont(font);
    setBackgroundRole(QPalette::Button);
    // Only the main window's closing ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);

    Board = new BoardPicture(this);
    Board->setObjectName(QStringLiteral("Board"));
    Board->setGeometry(0, 0, designWidth, designHeight);
    colours = BoardColours::current();
    // The picture the view paints into before its first resetBoard.
    Board->resetPicture(designWidth, designHeight, colours.window);
    Board->onPress([this](Qt::MouseButton button, Qt::MouseButtons held, bool doubleClick, int X, int Y) {
        if (showsGrid())
            gridPressed(button, held, doubleClick, X, Y);
        else
            setCur(doubleClick, X, Y, held ? held : Qt::MouseButtons(button));
    });
    Board->onMove([this](Qt::MouseButtons held, int X, int Y) {
        if (!showsGrid())
            drawLine(held, X, Y);
        else if (onGridMove)
            onGridMove(held, GridPainter::toCell(QPointF(gridOrigin + QPoint(X, Y)), blockSize));
    });
    Board->onRelease([this] { stroke.release(); });
    Board->onEdgeDrag([this](QPoint direction) { return scrollBy(direction); });
    Board->onOverlay([this](QPainter &painter) { paintOverlay(painter); });
    stroke.board = Board;
    resize(designWidth, designHeight);
    laidWidth = theMaze.width;
    laidHeight = theMaze.height;
}

void TzoomWin::centerOn(std::int32_t x, std::int32_t y)
{
    centerX = x;
    centerY = y;
    centreAxis(theMaze.width, Board->width(), blockSize, x, viewLeft, viewRight);
    centreAxis(theMaze.height, Board->height(), blockSize, y, viewTop, viewBottom);
    emit rangeChanged();
}

bool TzoomWin::scrollBy(QPoint direction)
{
    if (showsGrid())
        return scrollGridBy(direction);
    const std::int32_t left = viewLeft, top = viewTop;
    // The range's own middle: centerX and centerY may lie beyond what the grid lets it show.
    centerOn((viewLeft + viewRight) / 2 + direction.x(), (viewTop + viewBottom) / 2 + direction.y());
    if (viewLeft == left && viewTop == top)
        return false;
    drawBoard();
    return true;
}

QRect TzoomWin::besidePoint(QSize frame, QPoint point, const QRect &available, int gap)
{
    const int w = frame.width(), h = frame.height();
    int x;
    if (point.x() + gap + w <= available.right() + 1)
        x = point.x() + gap;
    else if (point.x() - gap - w >= available.left())
        x = point.x() - gap - w;
    else // no room on either side: the side with more room, kept on the screen
        x = point.x() - available.left() > available.right() - point.x() ? available.left()
                                                                        : available.right() + 1 - w;
    const int y = std::clamp(point.y() - h / 2, available.top(), std::max(available.top(), available.bottom() + 1 - h));
    x = std::clamp(x, available.left(), std::max(available.left(), available.right() + 1 - w));
    return {x, y, w, h};
}

void TzoomWin::placeBeside(QPoint global)
{
    QScreen *screen = QGuiApplication::screenAt(global);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame's size once shown; before that the window's own.
    const QSize frame = isVisible() ? frameGeometry().size() : size();
    move(besidePoint(frame, global, screen->availableGeometry()).topLeft());
    // Placed: the first showing leaves it where it is.
    shownBefore = true;
}

// The effective ends within the shown range, marked over the cells.
void TzoomWin::paintOverlay(QPainter &painter)
{
    if (!BoardEnds::shownIn(theMaze.state) || showsGrid())
        return;
    const auto mark = [&](int x, int y, bool entrance) {
        if (x < viewLeft || x >= viewRight || y < viewTop || y >= viewBottom)
            return;
        const QPointF centre((x - viewLeft) * blockSize + blockSize / 2.0 + 0.5,
                             (y - viewTop) * blockSize + blockSize / 2.0 + 0.5);
        BoardEnds::paintMark(painter, centre, blockSize, entrance);
    };
    mark(ends.entranceX, ends.entranceY, true);
    mark(ends.exitX, ends.exitY, false);
}

void TzoomWin::drawCell(int x, int y)
{
    if (showsGrid() || x < viewLeft || x >= viewRight || y < viewTop || y >= viewBottom)
        return;
    const CellWord w = theMaze.cellAt(x, y);
    if (ends.touches(x, y, w, theMaze.width) && ends.read(theMaze))
        Board->update();
    const int px = (x - viewLeft) * blockSize;
    const int py = (y - viewTop) * blockSize;
    switch (theMaze.state) {
    case msEdit:
        paintEditing(px + 1, py + 1, w);
        paintShape(px + 1, py + 1, w, true);
        Board->markDirty(px + 1, py + 1, blockSize, blockSize);
        return;
    case msGrow:
    case msSolve:
        paintGrowing(px, py, w);
        break;
    case msDone:
        Board->fill(px, py, px + blockSize, py + blockSize, (w & ANS_MASK) ? colours.answer : colours.window);
        paintWalls(px, py, w);
        break;
    }
    paintShape(px, py, w, false);
    Board->markDirty(px, py, blockSize, blockSize);
}

// An outside cell flat (within its grid lines while editing, whole with its
// walls otherwise); the chosen entrance and exit as a square in the middle.
void TzoomWin::paintShape(int ox, int oy, CellWord w, bool editing)
{
    if (!(w & SHAPE_MASK))
        return;
    const int b = blockSize;
    if (w & OUTSIDE) {
        Board->fill(ox, oy, ox + b - (editing ? 1 : 0), oy + b - (editing ? 1 : 0), colours.outside);
        return;
    }
    const int q = b / 4, t = b - q;
    Board->fill(ox + q, oy + q, ox + t, oy + t, (w & ENTRANCE) ? colours.entrance : colours.exit);
}

// Grid lines on the right and bottom, and a half bar toward each road.
void TzoomWin::paintEditing(int ox, int oy, CellWord w)
{
    const int b = blockSize, q = b / 4, h = b / 2, t = (3 * b) / 4;
    Board->fill(ox, oy, ox + b, oy + b, colours.window);
    Board->fill(ox + b - 1, oy, ox + b, oy + b, colours.text);
    Board->fill(ox, oy + b - 1, ox + b, oy + b, colours.text);
    if (w & ROAD_LEFT)
        Board->fill(ox, oy + q, ox + h, oy + t, colours.text);
    if (w & ROAD_RIGHT)
        Board->fill(ox + h, oy + q, ox + b, oy + t, colours.text);
    if (w & ROAD_UP)
        Board->fill(ox + q, oy, ox + t, oy + h, colours.text);
    if (w & ROAD_DOWN)
        Board->fill(ox + q, oy + h, ox + t, oy + b, colours.text);
}

// The roads as a centre square with arms, then the walls grown so far.
void TzoomWin::paintGrowing(int px, int py, CellWord w)
{
    const int b = blockSize, q = b / 4, t = (3 * b) / 4;
    const auto ink = [&](CellWord bits) { return (w & bits) ? colours.text : colours.window; };
    Board->fill(px, py, px + b, py + b, colours.window);
    Board->fill(px + q, py + q, px + t, py + t, ink(ROAD_MASK));
    Board->fill(px, py + q, px + q, py + t, ink(ROAD_LEFT));
    Board->fill(px + t, py + q, px + b, py + t, ink(ROAD_RIGHT));
    Board->fill(px + q, py, px + t, py + q, ink(ROAD_UP));
    Board->fill(px + q, py + t, px + t, py + b, ink(ROAD_DOWN));
    paintWalls(px, py, w);
}

void TzoomWin::paintWalls(int px, int py, CellWord w)
{
    const int b = blockSize;
    if (!(w & OPEN_LEFT))
        Board->fill(px, py, px + 1, py + b, colours.text);
    if (!(w & OPEN_RIGHT))
        Board->fill(px + b - 1, py, px + b, py + b, colours.text);
    if (!(w & OPEN_UP))
        Board->fill(px, py, px + b, py + 1, colours.text);
    if (!(w & OPEN_DOWN))
        Board->fill(px, py + b - 1, px + b, py + b, colours.text);
}

void TzoomWin::resetBoard()
{
    colours = BoardColours::current();
    Board->resetPicture(Board->width(), Board->height(), colours.window);
    if (showsGrid()) {
        // The same part, kept within a board of another size.
        centerOnGrid(GridPainter::toCell(QPointF(gridOrigin + QPoint(width() / 2, height() / 2)), blockSize));
        return;
    }
    // A grid of another size (a new size, a file opened): the range moves
    // inside it and its cells are shown at once, not left blank.
    if (theMaze.width != laidWidth || theMaze.height != laidHeight) {
        laidWidth = theMaze.width;
        laidHeight = theMaze.height;
        centerOn(std::clamp(centerX, 0, std::max(0, laidWidth - 1)),
                 std::clamp(centerY, 0, std::max(0, laidHeight - 1)));
        drawBoard();
    }
}

void TzoomWin::drawBoard()
{
    colours = BoardColours::current();
    if (showsGrid()) {
        drawGridBoard();
        return;
    }
    ends.read(theMaze);
    Board->fill(0, 0, (viewRight - viewLeft) * blockSize + 1, (viewBottom - viewTop) * blockSize + 1, colours.text);
    for (int y = viewTop; y < viewBottom; ++y)
        for (int x = viewLeft; x < viewRight; ++x)
            drawCell(x, y);
    Board->markAllDirty();
}

void TzoomWin::syncState()
{
    if (theMaze.state == shownState)
        return;
    shownState = theMaze.state;
    resetBoard();
    drawBoard();
}

void TzoomWin::setCur(bool doubleClick, int X, int Y, Qt::MouseButtons held)
{
    // C++ division truncates toward zero, so a few pixels left of or above the
    // picture still give the first shown column or row.
    stroke.press(X / blockSize + viewLeft, Y / blockSize + viewTop, doubleClick, held);
    if (doubleClick) {
        centerOn(stroke.curX, stroke.curY);
        drawBoard();
    }
}

void TzoomWin::drawLine(Qt::MouseButtons held, int X, int Y)
{
    stroke.move(X / blockSize + viewLeft, Y / blockSize + viewTop, held);
}

void TzoomWin::reSize()
{
    centerOn(centerX, centerY);
    resetBoard();
    drawBoard();
}

void TzoomWin::onShow()
{
    resetBoard();
    drawBoard();
}

void TzoomWin::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The picture follows the client area first.
    Board->setGeometry(rect());
    reSize();
}

void TzoomWin::showEvent(QShowEvent *event)
{
    if (!shownBefore) {
        shownBefore = true;
        formLook::centreOnScreen(this);
    }
    QWidget::showEvent(event);
    if (!event->spontaneous())
        onShow();
    emit rangeChanged();
}

void TzoomWin::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    emit rangeChanged();
}
