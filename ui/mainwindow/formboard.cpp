// SPDX-License-Identifier: MIT
// The main board: its painting at blockSize pixels per cell and its mouse editing.
#include "mainwindow/form.h"

#include "boards/zoom.h"
#include "tavolix.h"

#include <QAction>
#include <QStatusBar>

#include <algorithm>
#include <vector>

bool firstHint = true;

namespace {
// The colours of a cell's room, right link, down link and corner.
struct CellColours {
    QRgb room, right, down, corner;
};

// An outside cell is one flat colour; the chosen entrance and exit show in
// the cell's room, over the roads or the answer.
[[gnu::noinline]] CellColours shapeColours(CellWord w, CellColours plain, const BoardColours &c)
{
    if (w & OUTSIDE)
        return {c.outside, c.outside, c.outside, c.outside};
    plain.room = (w & ENTRANCE) ? c.entrance : c.exit;
    return plain;
}

inline CellColours plainColours(CellWord w, MazeState state, const BoardColours &c)
{
    if (state == msEdit)
        return {(w & ROAD_MASK) ? c.text : c.window, (w & ROAD_RIGHT) ? c.text : c.window,
                (w & ROAD_DOWN) ? c.text : c.window, c.window};
    // Growing and solving show the roads in red; done shows the answer in red.
    const bool done = state == msDone;
    const CellWord room = done ? ANS_MASK : ROAD_MASK;
    const CellWord right = done ? ANS_RIGHT : ROAD_RIGHT;
    const CellWord down = done ? ANS_DOWN : ROAD_DOWN;
    return {(w & room) ? c.red : c.window,
            (w & OPEN_RIGHT) ? ((w & right) ? c.red : c.window) : c.text,
            (w & OPEN_DOWN) ? ((w & down) ? c.red : c.window) : c.text, c.text};
}

inline CellColours cellColours(CellWord w, MazeState state, const BoardColours &c)
{
    const CellColours plain = plainColours(w, state, c);
    return (w & SHAPE_MASK) ? shapeColours(w, plain, c) : plain;
}

// Pixel to cell: the -1 skips the border line; the division truncates toward zero.
int cellOf(int pixel, int blockSize) { return (pixel - 1) / blockSize; }

// One pixel row of a cell h pixels wide from p on: the room and the right link
// in its upper rows, the down link and the corner in the others, the left part
// half = (h + 1) / 2 pixels wide. The same pixels as the four rectangle fills.
inline void paintCellRow(QRgb *p, const CellColours &c, int h, int half, bool upper)
{
    const QRgb left = upper ? c.room : c.down;
    const QRgb right = upper ? c.right : c.corner;
    int i = 0;
    for (; i < half; ++i)
        p[i] = left;
    for (; i < h; ++i)
        p[i] = right;
}

// All rows of the cell whose top-left pixel is (L, T), H pixels a side, the
// cell wholly inside the picture. H is a constant so that the loops unroll.
template <int H>
inline void paintCellAt(BoardPicture *board, int L, int T, const CellColours &c)
{
    constexpr int half = (H + 1) / 2;
    for (int r = 0; r < H; ++r)
        paintCellRow(board->pixelRow(T + r) + L, c, H, half, r < half);
}

// One pixel row across a row of cells, h pixels a cell, from p on.
using CellsRowPainter = void (*)(QRgb *p, const std::vector<CellColours> &cells, int h, bool upper);

template <int H>
void paintCellsRow(QRgb *p, const std::vector<CellColours> &cells, int, bool upper)
{
    for (const CellColours &c : cells) {
        paintCellRow(p, c, H, (H + 1) / 2, upper);
        p += H;
    }
}

void paintCellsRowAnySize(QRgb *p, const std::vector<CellColours> &cells, int h, bool upper)
{
    for (const CellColours &c : cells) {
        paintCellRow(p, c, h, (h + 1) / 2, upper);
        p += h;
    }
}

CellsRowPainter cellsRowPainter(int h)
{
    switch (h) {
    case 2: return &paintCellsRow<2>;
    case 3: return &paintCellsRow<3>;
    case 4: return &paintCellsRow<4>;
    case 5: return &paintCellsRow<5>;
    default: return &paintCellsRowAnySize;
    }
}
}

void TmainForm::drawCell(int x, int y)
{
    if (grid.active())
        return;
    if (x < 0 || x >= theMaze.width || y < 0 || y >= theMaze.height)
        return;
    if (!cellsWanted) {
        pictureBehind = true;
        return;
    }
    if (ends.touches(x, y, theMaze.cellAt(x, y), theMaze.width))
        refreshEnds();
    // The cells F2 could not reach are shown until the next edit.
    if (!strayCells.empty()) {
        strayCells.clear();
        paintWholeBoard();
        return;
    }
    paintCell(x, y);
}

void TmainForm::showStrayCells(const std::vector<std::uint32_t> &cells)
{
    strayCells.assign(std::size_t(theMaze.width) * std::size_t(theMaze.height), false);
    for (const std::uint32_t i : cells)
        if (i < strayCells.size())
            strayCells[i] = true;
    paintWholeBoard();
}

void TmainForm::paintCell(int x, int y)
{
    CellColours c = cellColours(theMaze.cellAt(x, y), theMaze.state, colours);
    if (!strayCells.empty() && strayCells[std::size_t(y) * std::size_t(theMaze.width) + std::size_t(x)])
        c = {colours.stray, colours.stray, colours.stray, colours.stray};
    const int h = blockSize;
    const int L = x * h + 1, T = y * h + 1;
    const int half = (h + 1) / 2;
    const int M = L + half, N = T + half, R = L + h, B = T + h;
    if (R <= Board->pictureWidth() && B <= Board->pictureHeight()) {
        // The whole cell is inside the picture: its rows straight, no clipping.
        switch (h) {
        case 2: paintCellAt<2>(Board, L, T, c); break;
        case 3: paintCellAt<3>(Board, L, T, c); break;
        case 4: paintCellAt<4>(Board, L, T, c); break;
        case 5: paintCellAt<5>(Board, L, T, c); break;
        default:
            for (int r = 0; r < h; ++r)
                paintCellRow(Board->pixelRow(T + r) + L, c, h, half, r < half);
        }
    } else {
        Board->fill(L, T, M, N, c.room);
        Board->fill(M, T, R, N, c.right);
        Board->fill(L, N, M, B, c.down);
        Board->fill(M, N, R, B, c.corner);
    }
    Board->markDirty(L, T, h, h);
}

void TmainForm::resetBoard()
{
    if (grid.active()) {
        paintGridBoard();
        return;
    }
    strayCells.clear();
    const int w = theMaze.width * blockSize + 1;
    const int h = theMaze.height * blockSize + 1;
    colours = BoardColours::current();
    Board->resetPicture(w, h, colours.window);
    Board->resize(Board->shownSize());
    refreshEnds();
}

// resetBoard and drawBoard, with the text shown first and without the blank
// fill: drawBoard writes every pixel of a picture sized for the grid.
void TmainForm::redrawBoard()
{
    showDrawingText();
    if (grid.active()) {
        paintGridBoard();
        setStatusText(QString());
        return;
    }
    const int w = theMaze.width * blockSize + 1;
    const int h = theMaze.height * blockSize + 1;
    Board->sizePicture(w, h);
    Board->resize(Board->shownSize());
    drawBoard();
}

void TmainForm::drawBoard()
{
    showDrawingText();
    if (grid.active()) {
        paintGridBoard();
        setStatusText(QString());
        return;
    }
    paintWholeBoard();
    setStatusText(QString());
}

void TmainForm::paintWholeBoard()
{
    if (grid.active()) {
        paintGridBoard();
        return;
    }
    colours = BoardColours::current();
    const QRgb border = theMaze.state == msEdit ? colours.window : colours.text;
    Board->fill(0, 0, theMaze.width * blockSize + 1, 1, border);
    Board->fill(0, 0, 1, theMaze.height * blockSize + 1, border);
    paintBoardRows();
    pictureBehind = false;
    ends.read(theMaze);
    Board->markAllDirty();
}

// While F2 runs the model is not to call drawCell at all: every carved cell
// would only be noted, millions of calls on the largest grid. The magnified
// view repaints its few cells whole at every change of state, the finished
// state's included, so it does without them too.
void TmainForm::deferCellPaints()
{
    cellsWanted = false;
    if (zoom)
        zoom->cellsWanted = false;
}

// Normally the repaint of the finished state has painted every cell already.
// When a step failed half way, both boards are painted whole here, in the
// state the model was left in, while that failure unwinds.
void TmainForm::endDeferredCellPaints()
{
    cellsWanted = true;
    if (pictureBehind)
        paintWholeBoard();
    if (zoom) {
        zoom->cellsWanted = true;
        if (theMaze.state == msGrow || theMaze.state == msSolve)
            zoom->drawBoard();
    }
}

// Paints every cell as drawCell would, a pixel row at a time: the whole picture
// is written front to back once instead of four small rectangles per cell.
void TmainForm::paintBoardRows()
{
    const int w = theMaze.width, h = blockSize;
    if (Board->pictureWidth() < w * h + 1 || Board->pictureHeight() < theMaze.height * h + 1) {
        // A picture not sized for this grid: cell by cell, clipped.
        for (int y = 0; y < theMaze.height; ++y)
            for (int x = 0; x < w; ++x)
                paintCell(x, y);
        return;
    }
    const MazeState state = theMaze.state;
    const int half = (h + 1) / 2;
    const CellsRowPainter paintRow = cellsRowPainter(h);
    std::vector<CellColours> row(static_cast<std::size_t>(w));
    for (int y = 0; y < theMaze.height; ++y) {
        const CellWord *words = theMaze.cells + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x)
            row[std::size_t(x)] = cellColours(words[x], state, colours);
        if (!strayCells.empty())
            for (int x = 0; x < w; ++x)
                if (strayCells[std::size_t(y) * std::size_t(w) + std::size_t(x)])
                    row[std::size_t(x)] = {colours.stray, colours.stray, colours.stray, colours.stray};
        for (int r = 0; r < h; ++r)
            paintRow(Board->pixelRow(y * h + 1 + r) + 1, row, h, r < half);
    }
}

// Shown before a whole-board repaint begins, sizing the picture included, so
// that the user reads it while the work runs; once is enough.
void TmainForm::showDrawingText()
{
    const QString drawing = tr("迷路描画中...");
    if (statusText() != drawing)
        setStatusText(drawing, true);
}

void TmainForm::syncState()
{
    if (theMaze.state == shownState)
        return;
    // F2 lets nothing be seen before the finished state's repaint: the
    // growing and the answer search leave the picture to that one.
    const bool unseen = !cellsWanted && (theMaze.state == msGrow || theMaze.state == msSolve);
    shownState = theMaze.state;
    if (unseen) {
        pictureBehind = true;
        updateActions();
        return;
    }
    redrawBoard();
    updateActions();
}

void TmainForm::setCur(Qt::MouseButton button, bool doubleClick, int X, int Y, Qt::MouseButtons held)
{
    if (grid.active()) {
        gridPress(button, held, doubleClick, X, Y);
        return;
    }
    const StrokeController::Press pressed =
        stroke.press(cellOf(X, blockSize), cellOf(Y, blockSize), doubleClick, held ? held : Qt::MouseButtons(button));
    if (doubleClick && zoom) {
        // Beside the place double-clicked, not over it.
        zoom->placeBeside(Board->mapToGlobal(Board->toWidget(QPointF(X, Y)).toPoint()));
        zoom->centerOn(stroke.curX, stroke.curY);
        zoom->resetBoard();
        zoom->drawBoard();
        zoom->show();
        zoom->raise();
        // A window manager gives a new tool window no keyboard by itself.
        zoom->activateWindow();
    }
    if (stroke.tool == BoardTool::Entrance || stroke.tool == BoardTool::Exit) {
        placedText(pressed, stroke.curX, stroke.curY);
        return;
    }
    const bool shape = stroke.tool == BoardTool::Shape;
    if (button == Qt::LeftButton)
        setStatusText(shape ? tr("左マウスボタン押しながらマウスを動かすと、マスが迷路の外になります")
                            : tr("左マウスボタン押しながらマウスを動かすと、道が出来ます"));
    else if (button == Qt::RightButton)
        setStatusText(shape ? tr("右マウスボタン押しながらマウスを動かすと、マスが迷路に戻ります")
                            : tr("右マウスボタン押しながらマウスを動かすと、道が消えます"));
}

void TmainForm::drawLine(Qt::MouseButtons held, int X, int Y)
{
    if (grid.active()) {
        gridMove(held, X, Y);
        return;
    }
    switch (stroke.move(cellOf(X, blockSize), cellOf(Y, blockSize), held)) {
    case StrokeController::Move::Drawn:
        firstHint = false;
        break;
    case StrokeController::Move::NoButton:
        if (firstHint)
            setStatusText(tr("左マウスボタンで道を作り、右マウスボタンで道を消します"));
        break;
    default:
        break;
    }
}
