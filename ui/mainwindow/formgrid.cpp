// SPDX-License-Identifier: MIT
// The main board on the hex, triangle and circle grids: their painting, their
// mouse tools, F2 and the maze document. The square grid stays with the
// square model's own painting and commands.
#include "mainwindow/form.h"

#include "boards/edithistory.h"
#include "boards/gridpainter.h"
#include "boards/zoom.h"
#include "graphexport.h"
#include "gridpage.h"
#include "gridpicture.h"
#include "mainwindow/percentrange.h"
#include "tavolix.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStatusBar>

namespace {
std::string utf8Path(const QString &path) { return path.toUtf8().toStdString(); }
}

// Repaints the board whole: the picture is sized anew from the geometry and the cell size, then
// every cell is drawn. The entrance and exit drawn are kept in shownEnds, from which
// paintGridCells later tells whether an end has moved. Used where the change goes beyond a few
// cells, as after growing, loading or dropping a maze.
void TmainForm::paintGridBoard()
{
    colours = BoardColours::current();
    const QSize size = GridPainter::pictureSize(grid.geometry(), blockSize);
    Board->sizePicture(size.width(), size.height());
    Board->resize(Board->shownSize());
    GridPainter::paintAll(Board->canvas(), grid, blockSize, colours);
    Board->markAllDirty();
    shownEnds[0] = grid.maze().entranceCell();
    shownEnds[1] = grid.maze().exitCell();
    if (zoom && zoom->isVisible())
        zoom->drawBoard();
}

// Repaints the given cells on the board and in the magnified view, without touching the rest of
// the picture. Callers need not think of the end marks: an entrance or exit that differs from
// shownEnds is added here.
void TmainForm::paintGridCells(const std::vector<std::uint32_t> &cells)
{
    std::vector<std::uint32_t> painted = cells;
    const std::uint32_t ends[2] = {grid.maze().entranceCell(), grid.maze().exitCell()};
    for (int i = 0; i < 2; ++i)
        if (ends[i] != shownEnds[i]) {
            // Both the new cell and the old one need paint, or the old mark would stay. When the
            // entrance goes from cell 4 to cell 9, both are painted and 9 is remembered. A number
            // at or past cellCount() is no cell of this maze and is left out.
            for (const std::uint32_t c : {ends[i], shownEnds[i]})
                if (c < grid.maze().cellCount())
                    painted.push_back(c);
            shownEnds[i] = ends[i];
        }
    const QRect r = GridPainter::paintCells(Board->canvas(), grid, blockSize, colours, painted);
    Board->markDirty(r.x(), r.y(), r.width(), r.height());
    if (zoom)
        zoom->paintGridCells(painted);
}

// The gate before an edit. An unfinished maze passes at once; a finished one is dropped only after
// a yes, and the board is then repainted without it. False means that nothing was changed and the
// caller must leave the maze alone.
bool TmainForm::gridMayEdit()
{
    if (!grid.maze().done())
        return true;
    if (!theMaze.ask("生成した迷路を消していいですか？"))
        return false;
    grid.dropMaze();
    paintGridBoard();
    updateActions();
    return true;
}

// Turns the pixel into a point in grid units and leaves the tools to gridPressAt, which knows
// nothing of pixels or blockSize.
void TmainForm::gridPress(Qt::MouseButton button, Qt::MouseButtons held, bool doubleClick, int X, int Y)
{
    const GridPoint p = GridPainter::toCell(QPointF(X, Y), blockSize);
    if (doubleClick && zoom) {
        // The magnified view beside the place double-clicked, as on the square.
        zoom->placeBeside(Board->mapToGlobal(Board->toWidget(QPointF(X, Y)).toPoint()));
        zoom->show();
        zoom->centerOnGrid(p);
        zoom->drawBoard();
        zoom->raise();
        zoom->activateWindow();
    }
    // A double click is passed on too: gridPressAt then ends the open stroke and edits nothing.
    gridPressAt(button, held, doubleClick, p);
}

// Starts a stroke or places an end. Entrance and exit are done within the press; the road and
// shape tools leave gridStroke behind for gridMoveAt to carry on from.
void TmainForm::gridPressAt(Qt::MouseButton button, Qt::MouseButtons held, bool doubleClick, GridPoint p)
{
    // Cleared before the early returns below, so that a press which is turned down leaves no older
    // stroke for the next move to continue.
    gridStroke.active = false;
    // A stroke whose release never came ends here.
    history->closeStroke();
    if (doubleClick)
        return;
    const std::uint32_t cell = grid.geometry().cellAtPoint(p);
    // gridMayEdit comes last because it may ask a question: a press beside the cells or with
    // another button must not raise it.
    if (cell == GridTopology::none || !(button & (Qt::LeftButton | Qt::RightButton)) || !gridMayEdit())
        return;
    // The held buttons decide if there are any, else the button pressed. With both held the left
    // one wins, even when the right one was pressed last, which agrees with the test in
    // gridMoveAt.
    const bool left = (held ? held : Qt::MouseButtons(button)) & Qt::LeftButton;
    GridMaze &maze = grid.maze();
    const BoardTool tool = stroke.tool;
    if (tool == BoardTool::Entrance || tool == BoardTool::Exit) {
        const bool entrance = tool == BoardTool::Entrance;
        // Read before the placement, since afterwards the maze no longer tells where the end
        // stood, and that cell has to be repainted.
        const std::uint32_t before = entrance ? maze.entranceCell() : maze.exitCell();
        const std::uint32_t other = entrance ? maze.exitCell() : maze.entranceCell();
        history->openStroke();
        // A cell that holds the other end is turned down before the maze is asked, so the two ends
        // cannot meet here.
        const bool placed = cell != other && (entrance ? maze.setEntrance(cell) : maze.setExit(cell));
        history->closeStroke();
        if (placed) {
            std::vector<std::uint32_t> changed{cell};
            if (before != GridTopology::none)
                changed.push_back(before);
            paintGridCells(changed);
            setStatusText((entrance ? tr("入口をマス %1 にしました") : tr("出口をマス %1 にしました")).arg(cell));
        } else {
            setStatusText(maze.isOutside(cell) ? tr("迷路の外のマスには置けません")
                                               : tr("入口と出口は別のマスにしてください"));
        }
        return;
    }
    // The road tool changes nothing yet: a road needs a second cell, which the first move into a
    // neighbour brings. The shape tool changes the pressed cell at once.
    gridStroke = {true, cell, p};
    const bool shape = tool == BoardTool::Shape;
    if (shape) {
        history->openStroke();
        maze.setOutside(cell, left);
        paintGridCells({cell});
    }
    if (left)
        setStatusText(shape ? tr("左マウスボタン押しながらマウスを動かすと、マスが迷路の外になります")
                            : tr("左マウスボタン押しながらマウスを動かすと、道が出来ます"));
    else
        setStatusText(shape ? tr("右マウスボタン押しながらマウスを動かすと、マスが迷路に戻ります")
                            : tr("右マウスボタン押しながらマウスを動かすと、道が消えます"));
}

void TmainForm::gridMove(Qt::MouseButtons held, int X, int Y)
{
    gridMoveAt(held, GridPainter::toCell(QPointF(X, Y), blockSize));
}

// Carries the stroke from the last cell and point to p. Cells passed between two mouse events are
// included, so a fast drag leaves no gaps.
void TmainForm::gridMoveAt(Qt::MouseButtons held, GridPoint p)
{
    if (!(held & (Qt::LeftButton | Qt::RightButton))) {
        gridStroke.active = false;
        if (firstHint)
            setStatusText(tr("左マウスボタンで道を作り、右マウスボタンで道を消します"));
        return;
    }
    // The phase is tested again at each move, as the maze may have left editing since the press.
    if (!gridStroke.active || grid.maze().phase() != GridMaze::Phase::Edit)
        return;
    const bool on = held & Qt::LeftButton;
    const std::vector<std::uint32_t> cells = grid.cellsAlong(gridStroke.cell, gridStroke.point, p);
    // The point moves on even when no new cell was reached, so that the next stretch begins where
    // this one ended.
    gridStroke.point = p;
    if (cells.size() < 2)
        return;
    GridMaze &maze = grid.maze();
    // This method does not close the stroke; the next press or shape command does, which keeps one
    // drag together.
    history->openStroke();
    // cells[0] is where the stroke already stood. For cells 5, 6, 7 the shape tool sets only 6 and
    // 7, while the road path takes all three, since it starts from 5.
    if (stroke.tool == BoardTool::Shape)
        for (std::size_t i = 1; i < cells.size(); ++i)
            maze.setOutside(cells[i], on);
    else
        maze.drawRoadPath(cells, on);
    gridStroke.cell = cells.back();
    firstHint = false;
    paintGridCells(cells);
}

// The check before growing: a shape that cannot be grown is told in the status line and gives
// false.
bool TmainForm::gridShapeReady()
{
    GridMaze &maze = grid.maze();
    const ShapeCheck check = maze.checkShape();
    if (check.problem != ShapeCheck::Ok) {
        setStatusText(check.problem == ShapeCheck::Parts ? tr("形がつながっていません。「部分をつなぐ」でつないでください")
                      : check.problem == ShapeCheck::NoInside ? tr("迷路の中のマスがありません")
                                                              : tr("入口と出口は別のマスにしてください"));
        return false;
    }
    // The growing options are held by theMaze even while another grid is shown, so they are copied
    // over before each growing.
    maze.setOptions(theMaze.straightness, theMaze.wallStop);
    return true;
}

void TmainForm::makeGridMaze()
{
    GridMaze &maze = grid.maze();
    if (maze.done())
        grid.dropMaze();
    if (!gridShapeReady())
        return;
    const std::int64_t cells = maze.insideCount();
    if (wantedGrade != 0) {
        // From the second growing on, the maze of the growing before is still there and has to be
        // dropped first. No progress is shown here, as growToGrade shows its own count.
        growToGrade(cells, [this](std::uint32_t seed) {
            if (grid.maze().done())
                grid.dropMaze();
            grid.grow(seed, [](std::int64_t) {});
        });
    } else {
        setStatusText(tr("迷路生成 0%"), true);
        int shown = 0;
        grid.grow(QRandomGenerator::global()->generate(), [&](std::int64_t grown) {
            const int percent = mazePercent(grown, cells);
            // The status line is repainted only when the whole percentage changes, not at each
            // report; shown starts at 0 to match the text set above.
            if (percent == shown)
                return;
            shown = percent;
            setStatusText(tr("迷路生成 %1%").arg(percent), true);
        });
        setStatusText(finishedText());
    }
    paintGridBoard();
    updateActions();
}

// When the file cannot be opened, this returns before theMaze, the stroke, the history or the
// board is touched. The caller tells the reason.
bool TmainForm::loadGridDocument(const QString &path, std::string &reason)
{
    if (!grid.open(utf8Path(path), reason))
        return false;
    theMaze.dropMaze();
    gridStroke.active = false;
    history->restart();
    paintGridBoard();
    updateActions();
    return true;
}

void TmainForm::openGridFile(const QString &path)
{
    lastOpened = path;
    std::string reason;
    if (!loadGridDocument(path, reason)) {
        setStatusText(failureText(tr("読み込みに失敗しました: "), path, reason));
        return;
    }
    // Set only after success, so a failed opening does not rename the document; lastOpened is set
    // either way.
    fileName = path;
    setStatusText(tr("開きました: ") + QFileInfo(path).fileName());
}

void TmainForm::saveGridTo(const QString &path)
{
    std::string reason;
    if (!grid.save(utf8Path(path), reason)) {
        setStatusText(failureText(tr("保存に失敗しました: "), path, reason));
        return;
    }
    // Only a completed write marks the history as saved and takes over the path.
    history->markSaved();
    fileName = path;
    setStatusText(tr("保存しました: ") + QFileInfo(path).fileName());
}

void TmainForm::exportGrid(bool withAnswer)
{
    if (!grid.maze().done())
        return;
    const QString path = runFileDialog(PictureDialog, true, lastPicture, tr("PNG画像 (*.png)"),
                                       QStringLiteral("png"), fileName);
    if (path.isEmpty() || refuseRoadsFile(tr("画像の保存に失敗しました: "), path))
        return;
    std::string reason;
    if (GridPicture::write(utf8Path(path), grid.record(), withAnswer, reason))
        setStatusText(tr("保存しました: ") + QFileInfo(path).fileName());
    else
        setStatusText(failureText(tr("画像の保存に失敗しました: "), path, reason));
}

void TmainForm::exportGridGraph()
{
    // The square maze is turned into a record too, so that one writer serves all the grids.
    const GridRecord record = grid.active() ? grid.record() : GridRecord::ofSquare(theMaze, std::nullopt);
    const QString path = runFileDialog(GraphDialog, true, lastGraph, tr("グラフ (*.json)"),
                                       QStringLiteral("json"), fileName);
    if (path.isEmpty() || refuseRoadsFile(tr("グラフの保存に失敗しました: "), path))
        return;
    std::string reason;
    if (GraphExport::write(utf8Path(path), record, reason))
        setStatusText(tr("保存しました: ") + QFileInfo(path).fileName());
    else
        setStatusText(failureText(tr("グラフの保存に失敗しました: "), path, reason));
}
