// SPDX-License-Identifier: MIT
// The magnified view: the shown range, its three painting styles, its pixels
// to cells and double-click, resizing, and how it is shown and hidden. Its
// strokes are in strokes_test.cpp, with the main board's.
#include "boardfixture.h"

#include <QScreen>

using MagnifiedView = BoardFixture;

TEST_F(MagnifiedView, CenterOnKeepsTheRangeInsideTheGrid)
{
    const struct {
        int width, height, x, y;
        int left, right, top, bottom;
    } cases[] = {
        {100, 100, 50, 50, 33, 68, 36, 65},   // 35 columns and 29 rows fit the design size
        {100, 100, 0, 0, 0, 35, 0, 29},       //
        {100, 100, 99, 99, 65, 100, 71, 100}, //
        {100, 100, 500, -7, 65, 100, 0, 29},  // requests far outside the grid
        {20, 20, 15, 3, 0, 20, 0, 20},        // the whole grid fits
        {35, 29, 30, 20, 0, 35, 0, 29},       // exactly fits: 350 <= 355 and 290 <= 293
        {36, 30, 35, 0, 1, 36, 0, 29},        // one cell too many each way
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.x << ", " << c.y);
        theMaze.setSize(c.width, c.height, true);
        zoom->centerOn(c.x, c.y);
        EXPECT_EQ(c.x, zoom->centerX);
        EXPECT_EQ(c.y, zoom->centerY);
        EXPECT_EQ(c.left, zoom->viewLeft);
        EXPECT_EQ(c.right, zoom->viewRight);
        EXPECT_EQ(c.top, zoom->viewTop);
        EXPECT_EQ(c.bottom, zoom->viewBottom);
    }
}

TEST_F(MagnifiedView, PictureTooSmallForOneCellShowsNoColumn)
{
    zoom->Board->setGeometry(0, 0, 10, 294);
    zoom->centerOn(50, 50);
    EXPECT_EQ(zoom->viewLeft, zoom->viewRight);
    EXPECT_EQ(29, zoom->viewBottom - zoom->viewTop);
}

namespace {
// Shows the top-left corner of the default grid; cell (1, 1) has its origin at (10, 10).
void showCorner(TzoomWin *zoom)
{
    zoom->centerOn(0, 0);
    zoom->resetBoard();
    zoom->drawBoard();
}
}

TEST_F(MagnifiedView, EditingStyleGridLinesAndHalfBars)
{
    theMaze.cells[1 * 100 + 1] = ROAD_LEFT | ROAD_UP;
    theMaze.cells[1 * 100 + 3] = ROAD_RIGHT;
    showCorner(zoom.get());
    const BoardPicture *b = zoom->Board;
    // The background's top and left lines, and each cell's right and bottom grid line.
    EXPECT_TRUE(allPixels(b, 0, 0, 351, 1, black));
    EXPECT_TRUE(allPixels(b, 0, 0, 1, 291, black));
    EXPECT_TRUE(allPixels(b, 20, 11, 21, 21, black));
    EXPECT_TRUE(allPixels(b, 11, 20, 21, 21, black));
    // An empty cell (0, 0) is white inside.
    EXPECT_TRUE(allPixels(b, 1, 1, 10, 10, white));
    // Cell (1, 1): left bar (1, 3, 6, 8) and upper bar (3, 1, 8, 6) from (10, 10).
    EXPECT_TRUE(allPixels(b, 11, 13, 16, 18, black));
    EXPECT_TRUE(allPixels(b, 13, 11, 18, 16, black));
    EXPECT_TRUE(allPixels(b, 16, 16, 18, 18, white));
    EXPECT_TRUE(allPixels(b, 18, 11, 20, 13, white));
    // Cell (3, 1): the right bar covers its own grid line.
    EXPECT_TRUE(allPixels(b, 36, 13, 41, 18, black));
    EXPECT_TRUE(allPixels(b, 31, 13, 36, 18, white));
    // Nothing beyond the shown range's background.
    EXPECT_EQ(white, pixelAt(b, 352, 100));
    EXPECT_EQ(white, pixelAt(b, 100, 292));
}

TEST_F(MagnifiedView, GrowingStyleRoadsAndWalls)
{
    theMaze.state = msGrow;
    theMaze.cells[1 * 100 + 1] = ROAD_LEFT | OPEN_LEFT | OPEN_DOWN;
    showCorner(zoom.get());
    const BoardPicture *b = zoom->Board;
    EXPECT_TRUE(allPixels(b, 12, 12, 17, 17, black)) << "centre";
    EXPECT_TRUE(allPixels(b, 10, 12, 12, 17, black)) << "left arm";
    EXPECT_TRUE(allPixels(b, 17, 12, 19, 17, white)) << "no right arm";
    EXPECT_TRUE(allPixels(b, 12, 11, 17, 12, white)) << "no upper arm";
    EXPECT_TRUE(allPixels(b, 10, 10, 20, 11, black)) << "top wall";
    EXPECT_TRUE(allPixels(b, 19, 10, 20, 20, black)) << "right wall";
    EXPECT_TRUE(allPixels(b, 10, 17, 11, 20, white)) << "left passage";
    EXPECT_TRUE(allPixels(b, 11, 19, 19, 20, white)) << "bottom passage";
    // A cell with no passage is boxed in; the shown range has a border below and right.
    EXPECT_TRUE(allPixels(b, 1, 1, 9, 9, white));
    EXPECT_EQ(black, pixelAt(b, 0, 5));
    EXPECT_TRUE(allPixels(b, 350, 0, 351, 291, black));
    EXPECT_TRUE(allPixels(b, 0, 290, 351, 291, black));
}

TEST_F(MagnifiedView, FinishedStyleShadesTheAnswerAndHidesRoads)
{
    theMaze.state = msDone;
    theMaze.cells[1 * 100 + 1] = ANS_RIGHT | OPEN_RIGHT | ROAD_LEFT | MARK;
    theMaze.cells[1 * 100 + 2] = OPEN_LEFT | ROAD_UP;
    showCorner(zoom.get());
    const BoardPicture *b = zoom->Board;
    EXPECT_TRUE(allPixels(b, 11, 11, 20, 19, classicFace)) << "answer cell, road not shown";
    EXPECT_TRUE(allPixels(b, 10, 10, 11, 20, black)) << "left wall";
    EXPECT_TRUE(allPixels(b, 10, 19, 20, 20, black)) << "bottom wall";
    EXPECT_TRUE(allPixels(b, 20, 11, 29, 19, white)) << "cell off the answer";
}

TEST_F(MagnifiedView, SyncStateRepaintsOnlyOnAChange)
{
    showCorner(zoom.get());
    theMaze.state = msGrow;
    zoom->syncState();
    EXPECT_EQ(msGrow, zoom->shownState);
    EXPECT_EQ(black, pixelAt(zoom->Board, 9, 5)); // a right wall
    zoom->Board->fill(5, 5, 6, 6, red);
    zoom->syncState();
    EXPECT_EQ(red, pixelAt(zoom->Board, 5, 5));
}

TEST_F(MagnifiedView, CellsOutsideTheRangeAreNotPainted)
{
    zoom->centerOn(50, 50);
    zoom->resetBoard();
    zoom->drawBoard();
    const QImage before = zoom->Board->image().copy();
    theMaze.setRoad(10, 10, 2, true);
    EXPECT_EQ(before, zoom->Board->image());
    theMaze.setRoad(33, 36, 2, true);
    EXPECT_EQ(black, pixelAt(zoom->Board, 8, 5));
}

TEST_F(MagnifiedView, ClearRoadsLeavesAPlainPicture)
{
    showCorner(zoom.get());
    theMaze.clearRoads();
    EXPECT_TRUE(allPixels(zoom->Board, 0, 0, 356, 294, white));
}

TEST_F(MagnifiedView, PositionsJustLeftOfThePictureGiveTheFirstColumn)
{
    showCorner(zoom.get());
    press(zoom->Board, Qt::LeftButton, QPoint(5, 5));
    moveHeld(zoom->Board, Qt::LeftButton, QPoint(-9, 15));
    EXPECT_EQ(ROAD_DOWN, theMaze.cellAt(0, 0));
    EXPECT_EQ(ROAD_UP, theMaze.cellAt(0, 1));
    moveHeld(zoom->Board, Qt::LeftButton, QPoint(-10, 15));
    EXPECT_EQ(-1, zoom->stroke.curX);
    EXPECT_EQ(ROAD_UP, theMaze.cellAt(0, 1));
}

TEST_F(MagnifiedView, DoubleClickRecentresAndEndsTheStroke)
{
    zoom->centerOn(50, 50);
    zoom->resetBoard();
    zoom->drawBoard();
    doubleClick(zoom->Board, Qt::LeftButton, QPoint(5, 5));
    EXPECT_TRUE(zoom->stroke.dblClicked);
    EXPECT_EQ(33, zoom->centerX);
    EXPECT_EQ(36, zoom->centerY);
    EXPECT_EQ(16, zoom->viewLeft);
    EXPECT_EQ(51, zoom->viewRight);
    EXPECT_EQ(22, zoom->viewTop);
    EXPECT_EQ(51, zoom->viewBottom);
    moveHeld(zoom->Board, Qt::LeftButton, QPoint(45, 5));
    EXPECT_EQ(0, theMaze.cellAt(17, 22));
    // The next press starts a new stroke from the pressed cell of the new range.
    press(zoom->Board, Qt::LeftButton, QPoint(5, 5));
    EXPECT_EQ(16, zoom->stroke.curX);
    moveHeld(zoom->Board, Qt::LeftButton, QPoint(15, 5));
    EXPECT_EQ(ROAD_RIGHT, theMaze.cellAt(16, 22));
}

TEST_F(MagnifiedView, ResizingKeepsTheRequestedCentre)
{
    zoom->centerOn(50, 50);
    zoom->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(zoom.get()));
    zoom->resize(206, 106);
    EXPECT_EQ(QSize(206, 106), zoom->Board->size());
    EXPECT_EQ(QSize(206, 106), zoom->Board->image().size());
    EXPECT_EQ(40, zoom->viewLeft);
    EXPECT_EQ(60, zoom->viewRight);
    EXPECT_EQ(45, zoom->viewTop);
    EXPECT_EQ(55, zoom->viewBottom);
    // Larger than the grid: the whole grid from column and row 0.
    zoom->resize(1100, 1050);
    EXPECT_EQ(0, zoom->viewLeft);
    EXPECT_EQ(100, zoom->viewRight);
    EXPECT_EQ(0, zoom->viewTop);
    EXPECT_EQ(100, zoom->viewBottom);
    EXPECT_EQ(black, pixelAt(zoom->Board, 1000, 10));
}

TEST_F(MagnifiedView, CentredFirstThenShownWhereLeftAndClosingOnlyHides)
{
    EXPECT_EQ(QStringLiteral("拡大図"), zoom->windowTitle());
    zoom->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(zoom.get()));
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((zoom->frameGeometry().center() - centre).manhattanLength(), 2);
    zoom->move(20, 30);
    const QPoint left = zoom->pos();
    EXPECT_TRUE(zoom->close());
    EXPECT_FALSE(zoom->isVisible());
    // Hidden, it still follows the model.
    zoom->centerOn(0, 0);
    theMaze.setRoad(1, 1, 2, true);
    EXPECT_EQ(black, pixelAt(zoom->Board, 18, 15));
    zoom->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(zoom.get()));
    EXPECT_EQ(left, zoom->pos());
    // Shown again, it repainted itself whole.
    EXPECT_EQ(black, pixelAt(zoom->Board, 18, 15));
    EXPECT_EQ(black, pixelAt(zoom->Board, 0, 0));
}
