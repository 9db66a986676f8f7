// SPDX-License-Identifier: MIT
// 拡大図 on the hex, triangle and circle grids: opened by a double-click on
// the main board around the place clicked, painted as the main board would
// be at its scale, and edited by a drag that goes the main board's way.
#include "boardfixture.h"
#include "boards/edithistory.h"
#include "boards/gridpainter.h"

#include <QTest>

#include <cmath>

namespace {

struct KindCase {
    const char *name;
    GridSpec spec;
};
const KindCase kinds[] = {
    {"hex", GridSpec::planar(GridKind::Hex, 40, 30)},
    {"triangle", GridSpec::planar(GridKind::Triangle, 50, 30)},
    {"circle", GridSpec::circle(14)},
};

class GridZoom : public BoardFixture {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        zoom->resize(240, 180);
    }
    void useGrid(const GridSpec &spec)
    {
        form->blockSize = 12;
        form->grid.setGrid(spec);
        form->history->restart();
        form->paintGridBoard();
    }
    static QPoint rounded(QPointF q) { return {int(std::lround(q.x())), int(std::lround(q.y()))}; }
    // The point (cell units) on the magnified view's picture.
    QPoint zoomPixel(GridPoint p) const
    {
        return rounded(GridPainter::toPixel(p, zoom->blockSize)) - zoom->gridOrigin;
    }
    // The main board painted whole at the view's scale, cut to what the view shows.
    QImage wholeAtViewScale() const
    {
        const QSize size = GridPainter::pictureSize(form->grid.geometry(), zoom->blockSize);
        QImage whole(size, zoom->Board->image().format());
        GridPainter::paintAll(whole, form->grid, zoom->blockSize, BoardColours::current());
        return whole.copy(QRect(zoom->gridOrigin, zoom->Board->image().size()));
    }
    // The pixels where the two pictures differ by more than `tolerance` in a channel.
    static int differing(const QImage &a, const QImage &b, int tolerance)
    {
        if (a.size() != b.size())
            return -1;
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                    std::abs(qBlue(p) - qBlue(q)) > tolerance)
                    ++n;
            }
        return n;
    }
    static bool dark(QRgb p) { return qRed(p) < 64 && qGreen(p) < 64 && qBlue(p) < 64; }
};

TEST_F(GridZoom, ADoubleClickShowsThePlaceAsTheBoardIsPaintedAndADragThereLaysRoads)
{
    for (const KindCase &k : kinds) {
        SCOPED_TRACE(k.name);
        useGrid(k.spec);
        zoom->hide();
        const GridGeometry &g = form->grid.geometry();
        const GridPoint middle{g.extentX() / 2, g.extentY() / 2};
        doubleClick(form->Board, Qt::LeftButton, rounded(GridPainter::toPixel(middle, form->blockSize)));
        ASSERT_TRUE(zoom->isVisible());
        // The place clicked is in the middle of the view, a pixel or so off.
        const QPoint shown = zoomPixel(middle);
        EXPECT_LE((shown - zoom->Board->rect().center()).manhattanLength(), 2);
        EXPECT_GT(zoom->gridOrigin.x(), 0) << "the view shows a part, not the whole board";
        // Alike but for the smoothing of an edge here and there.
        EXPECT_EQ(0, differing(wholeAtViewScale(), zoom->Board->image(), 8));

        // A drag across the view, in cell units either side of the middle.
        const GridPoint a{middle.x - 4, middle.y + 0.3}, b{middle.x + 4, middle.y - 0.3};
        const std::uint32_t first = g.cellAtPoint(a), last = g.cellAtPoint(b);
        const QPoint lastCentre = zoomPixel(g.centre(last));
        EXPECT_FALSE(dark(pixelAt(zoom->Board, lastCentre.x(), lastCentre.y())));
        press(zoom->Board, Qt::LeftButton, zoomPixel(a));
        for (int i = 1; i <= 4; ++i) // fast: the cells between are walked
            moveHeld(zoom->Board, Qt::LeftButton,
                     zoomPixel({a.x + (b.x - a.x) * i / 4, a.y + (b.y - a.y) * i / 4}));
        release(zoom->Board, Qt::LeftButton, zoomPixel(b));
        const GridMaze &maze = form->grid.maze();
        EXPECT_NE(0, maze.roads(first));
        EXPECT_NE(0, maze.roads(last));
        // Painted on the view where it was drawn, and on the main board.
        EXPECT_TRUE(dark(pixelAt(zoom->Board, lastCentre.x(), lastCentre.y())));
        const QPoint onBoard = rounded(GridPainter::toPixel(g.centre(last), form->blockSize));
        EXPECT_TRUE(dark(pixelAt(form->Board, onBoard.x(), onBoard.y())));
        // One step of the history, as on the main board.
        form->U2->trigger();
        for (std::uint32_t c = 0; c < maze.cellCount(); ++c)
            ASSERT_EQ(0, maze.roads(c)) << "cell " << c;
        EXPECT_FALSE(dark(pixelAt(zoom->Board, lastCentre.x(), lastCentre.y())));
    }
}

TEST_F(GridZoom, AnEdgeScrollMovesTheViewAndStopsAtTheBoardsEdge)
{
    useGrid(kinds[0].spec);
    zoom->show();
    zoom->centerOnGrid({0, 0});
    zoom->drawBoard();
    EXPECT_EQ(QPoint(0, 0), zoom->gridOrigin);
    EXPECT_FALSE(zoom->scrollBy(QPoint(-1, -1))) << "at the top left corner already";
    ASSERT_TRUE(zoom->scrollBy(QPoint(1, 0)));
    EXPECT_EQ(QPoint(zoom->blockSize, 0), zoom->gridOrigin);
    EXPECT_EQ(0, differing(wholeAtViewScale(), zoom->Board->image(), 8));
}

} // namespace
