// SPDX-License-Identifier: MIT
// Boards a person can see: the zoom around the pointer and the centre, the
// fit of the largest grid, the answer's shade, the marks of the ends, where
// the magnified view opens and the frame of what it shows, scrolling at the
// edge, and single-cell repaints on every grid kind.
#include "boardfixture.h"
#include "boards/edithistory.h"
#include "boards/gridpainter.h"

#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace {
// The cell point (in cell units, fractional) under the viewport's point `at`.
QPointF cellUnder(TmainForm *form, QPoint at)
{
    const QPointF pixel = form->Board->toPicture(QPointF(form->Board->mapFrom(form->ScrollBox1->viewport(), at)));
    return (pixel - QPointF(1, 1)) / form->blockSize;
}

void wheel(BoardPicture *board, QPoint pos, int steps)
{
    QWheelEvent event(QPointF(pos), board->mapToGlobal(QPointF(pos)), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(board, &event);
}

QImage shownBoard(BoardPicture *board) { return board->grab().toImage().convertToFormat(QImage::Format_RGB32); }

QRgb at(const QImage &image, QPointF p) { return image.pixel(int(p.x()), int(p.y())) & 0xffffff; }
}

class VisibleBoards : public BoardFixture {
protected:
    void showForm(int w, int h, int mazeW, int mazeH)
    {
        theMaze.setSize(mazeW, mazeH, true);
        form->resize(w, h);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->redrawBoard();
        QApplication::processEvents();
    }
    QSize viewport() const { return form->ScrollBox1->viewport()->size(); }
};

TEST_F(VisibleBoards, EveryZoomKeepsThePointUnderThePointer)
{
    // Large enough that the picture is wider and higher than the view at every zoom tried.
    showForm(420, 360, 600, 600);
    const struct {
        double from;
        int steps;
    } cases[] = {{5, 1}, {3, 2}, {6, -2}, {2, -1}, {1.6, -2}, {0.8, 2}, {1.28, 1}, {3, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " px a cell, " << c.steps << " steps");
        form->setZoom(c.from, QPointF(1, 1), QPoint(0, 0));
        ASSERT_DOUBLE_EQ(c.from, form->cellPixels());
        form->ScrollBox1->horizontalScrollBar()->setValue(form->ScrollBox1->horizontalScrollBar()->maximum() / 3);
        form->ScrollBox1->verticalScrollBar()->setValue(form->ScrollBox1->verticalScrollBar()->maximum() / 2);
        const QPoint pointer(viewport().width() / 2 + 37, viewport().height() / 2 - 23);
        const QPointF before = cellUnder(form.get(), pointer);
        wheel(form->Board, form->Board->mapFrom(form->ScrollBox1->viewport(), pointer), c.steps);
        EXPECT_NE(c.from, form->cellPixels());
        const QPointF after = cellUnder(form.get(), pointer);
        // Within a widget pixel: the scroll bars take whole pixels.
        EXPECT_LE(std::abs(after.x() - before.x()) * form->cellPixels(), 1.0) << before.x() << " -> " << after.x();
        EXPECT_LE(std::abs(after.y() - before.y()) * form->cellPixels(), 1.0) << before.y() << " -> " << after.y();
    }
    // The keys keep the view's centre, in their steps within 2 to 5.
    const QPoint centre = form->ScrollBox1->viewport()->rect().center();
    form->setZoom(3, QPointF(1, 1), QPoint(0, 0));
    form->ScrollBox1->horizontalScrollBar()->setValue(400);
    form->ScrollBox1->verticalScrollBar()->setValue(300);
    const QPointF before = cellUnder(form.get(), centre);
    form->blockUP();
    EXPECT_EQ(4, form->blockSize);
    EXPECT_LE(std::abs(cellUnder(form.get(), centre).x() - before.x()) * 4, 1.0);
    form->setZoom(0.8, QPointF(1, 1), QPoint(0, 0));
    form->blockDown();
    EXPECT_DOUBLE_EQ(0.8, form->cellPixels()) << "縮小 goes no further than 2 px a cell";
    form->blockUP();
    EXPECT_DOUBLE_EQ(2.0, form->cellPixels());
}

TEST_F(VisibleBoards, FitShowsTheWholeLargestGridAndEditsTheRightCells)
{
    showForm(1920, 1080, 1000, 1000);
    form->zoomToFit();
    QApplication::processEvents();
    EXPECT_LT(form->cellPixels(), 2.0);
    EXPECT_LE(form->Board->width(), viewport().width());
    EXPECT_LE(form->Board->height(), viewport().height());
    EXPECT_GT(form->Board->height(), viewport().height() * 9 / 10) << "as large as fits";
    EXPECT_EQ(0, form->ScrollBox1->verticalScrollBar()->maximum());
    // The mouse still finds its cell: a press at the middle of cell (500, 300) and a drag to (501, 300).
    const auto middle = [&](int x, int y) {
        return form->Board->toWidget(QPointF(x * 2 + 2, y * 2 + 2)).toPoint();
    };
    press(form->Board, Qt::LeftButton, middle(500, 300));
    EXPECT_EQ(500, form->stroke.curX);
    EXPECT_EQ(300, form->stroke.curY);
    moveHeld(form->Board, Qt::LeftButton, middle(503, 300));
    release(form->Board, Qt::LeftButton, middle(503, 300));
    EXPECT_TRUE(theMaze.cellAt(500, 300) & ROAD_RIGHT);
    EXPECT_TRUE(theMaze.cellAt(503, 300) & ROAD_LEFT);
    EXPECT_FALSE(theMaze.cellAt(504, 300) & ROAD_MASK);

    // A 100 x 100 grid fills the window.
    theMaze.setSize(100, 100, true);
    form->zoomToFit();
    EXPECT_GE(form->blockSize, 9);
    EXPECT_DOUBLE_EQ(1.0, form->Board->shownScale());
    EXPECT_GT(form->Board->height(), viewport().height() * 9 / 10);
    EXPECT_LE(form->Board->height(), viewport().height());
}

TEST_F(VisibleBoards, FitInASmallWindowShowsTheWholeGridBelowHalfAPixelACell)
{
    // A window where half a pixel a cell would not show 1000 x 1000 whole.
    showForm(420, 360, 1000, 1000);
    form->zoomToFit();
    QApplication::processEvents();
    EXPECT_LT(form->cellPixels(), TmainForm::smallestZoom);
    EXPECT_LE(form->Board->width(), viewport().width());
    EXPECT_LE(form->Board->height(), viewport().height());
    EXPECT_GT(form->Board->height(), viewport().height() * 9 / 10) << "as large as fits";
    // The wheel out leaves it as it is; in, it zooms in from there.
    const double fitted = form->cellPixels();
    const QPoint middle(form->Board->width() / 2, form->Board->height() / 2);
    form->zoomWheel(-1, middle);
    EXPECT_DOUBLE_EQ(fitted, form->cellPixels());
    form->zoomWheel(1, middle);
    EXPECT_GT(form->cellPixels(), fitted);
    EXPECT_LT(form->cellPixels(), TmainForm::smallestZoom);
}

TEST_F(VisibleBoards, TheAnswerShadeIsTheFaceOnlyWhereItCanBeToldFromTheBackground)
{
    const struct {
        QRgb face, background, shade;
    } cases[] = {
        {0xefefef, 0xffffff, 0xc0c0c0}, // the light default: near white
        {0xf0f0f0, 0xffffff, 0xc0c0c0},
        {0xa0a0a0, 0xffffff, 0xa0a0a0}, // a face that shows on white
        {0x353535, 0x2a2a2a, 0xc0c0c0}, // a dark palette: face and base alike
        {0x606060, 0x000000, 0x606060}, // a dark palette whose face stands out
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.shade, BoardColours::answerShade(c.face, c.background) & 0xffffff)
            << std::hex << c.face << " on " << c.background;

    // The magnified view paints with it under a light and under a dark palette.
    const QPalette before = QApplication::palette();
    const struct {
        QColor base, button;
        QRgb shade;
    } palettes[] = {{Qt::white, QColor(0xefefef), 0xc0c0c0}, {QColor(0x1e1e1e), QColor(0x2d2d2d), 0xc0c0c0},
                    {Qt::white, QColor(0x909090), 0x909090}};
    for (const auto &p : palettes) {
        QPalette palette = before;
        palette.setColor(QPalette::Base, p.base);
        palette.setColor(QPalette::Button, p.button);
        QApplication::setPalette(palette);
        theMaze.state = msDone;
        theMaze.cells[1 * 100 + 1] = ANS_RIGHT | OPEN_RIGHT;
        zoom->centerOn(0, 0);
        zoom->resetBoard();
        zoom->drawBoard();
        EXPECT_EQ(p.shade, pixelAt(zoom->Board, 15, 15)) << p.button.name().toStdString();
    }
    QApplication::setPalette(before);
}

TEST_F(VisibleBoards, TheEndsAreMarkedAFewPixelsWideAtTwoPixelsACell)
{
    showForm(600, 500, 100, 100);
    ASSERT_TRUE(theMaze.setEntrance(10, 10));
    ASSERT_TRUE(theMaze.setExit(30, 20));
    QApplication::processEvents();
    const BoardColours colours = BoardColours::current();
    {
        enterState(msEdit);
        QApplication::processEvents();
        const QImage board = shownBoard(form->Board);
        const QPointF entrance(10 * 2 + 2, 10 * 2 + 2), exit(30 * 2 + 2, 20 * 2 + 2);
        // A disc of at least 5 x 5 pixels in the end's colour, ringed in white, then black.
        for (const QPointF d : {QPointF(0, 0), QPointF(2, 0), QPointF(-2, 0), QPointF(0, 2), QPointF(0, -2)}) {
            EXPECT_EQ(colours.entrance & 0xffffff, at(board, entrance + d));
            EXPECT_EQ(colours.exit & 0xffffff, at(board, exit + d));
        }
        EXPECT_EQ(white, at(board, entrance + QPointF(4, 0)));
        bool ringed = false;
        for (int d = 4; d <= 7; ++d)
            ringed = ringed || at(board, entrance + QPointF(0, d)) == black;
        EXPECT_TRUE(ringed) << "a black ring outside the white one";
        // The picture itself keeps the cells: the mark lies over it.
        EXPECT_EQ(colours.entrance & 0xffffff, pixelAt(form->Board, 21, 21));
        EXPECT_NE(colours.entrance & 0xffffff, pixelAt(form->Board, 23, 21));
    }
    // A finished maze shows its ends by its answer's red: no mark hides it,
    // the board shows the picture as it is.
    enterState(msDone);
    QApplication::processEvents();
    const QImage finished = shownBoard(form->Board);
    for (const QPoint p : {QPoint(22, 22), QPoint(26, 22), QPoint(62, 42), QPoint(62, 46)})
        EXPECT_EQ(pixelAt(form->Board, p.x(), p.y()) & 0xffffff, at(finished, QPointF(p))) << p.x() << "," << p.y();
    // The default ends, the first and last cells, are marked too, on both boards.
    theMaze.state = msEdit;
    theMaze.setSize(100, 100, true);
    form->redrawBoard();
    zoom->centerOn(0, 0);
    zoom->resetBoard();
    zoom->drawBoard();
    EXPECT_EQ(colours.entrance & 0xffffff, at(shownBoard(form->Board), QPointF(3, 3)));
    EXPECT_EQ(colours.entrance & 0xffffff, at(shownBoard(zoom->Board), QPointF(5, 5)));
    zoom->centerOn(99, 99);
    zoom->drawBoard();
    const int px = (99 - zoom->viewLeft) * 10 + 5, py = (99 - zoom->viewTop) * 10 + 5;
    EXPECT_EQ(colours.exit & 0xffffff, at(shownBoard(zoom->Board), QPointF(px, py)));
}

TEST_F(VisibleBoards, TheMagnifiedViewOpensBesideThePointWithinTheScreen)
{
    const QRect screen(0, 0, 1920, 1080);
    const QSize frame(356, 294);
    const struct {
        QPoint point;
        QRect placed;
    } cases[] = {
        {{400, 500}, {424, 353, 356, 294}},   // to the right, centred on the point's height
        {{1800, 500}, {1420, 353, 356, 294}}, // no room on the right: to the left
        {{400, 20}, {424, 0, 356, 294}},      // kept below the screen's top
        {{400, 1070}, {424, 786, 356, 294}},  // and above its bottom
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.placed, TzoomWin::besidePoint(frame, c.point, screen)) << c.point.x() << ", " << c.point.y();
        EXPECT_FALSE(TzoomWin::besidePoint(frame, c.point, screen).contains(c.point));
    }
    // A double-click on the main board.
    showForm(700, 500, 100, 100);
    const QPoint click(201, 151);
    doubleClick(form->Board, Qt::LeftButton, click);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(zoom.get()));
    const QPoint global = form->Board->mapToGlobal(click);
    const QRect placed = zoom->frameGeometry();
    EXPECT_FALSE(placed.contains(global)) << "over the point";
    EXPECT_TRUE(form->screen()->availableGeometry().contains(placed));
    EXPECT_LE(std::abs(placed.center().y() - global.y()), 1 + std::abs(placed.height() / 2));
}

TEST_F(VisibleBoards, TheMainBoardFramesWhatTheMagnifiedViewShows)
{
    showForm(700, 500, 100, 100);
    form->setZoom(4, QPointF(1, 1), QPoint(0, 0));
    zoom->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(zoom.get()));
    zoom->centerOn(50, 50);
    zoom->drawBoard();
    QApplication::processEvents();
    const auto corner = [&](int x, int y) { return QPointF(x * 4 + 1, y * 4 + 1); };
    const QRgb frame = TmainForm::magnifiedFrame & 0xffffff;
    QImage board = shownBoard(form->Board);
    EXPECT_EQ(frame, at(board, corner(zoom->viewLeft, 50)));
    EXPECT_EQ(frame, at(board, corner(50, zoom->viewBottom)));
    const int oldLeft = zoom->viewLeft;
    ASSERT_TRUE(zoom->scrollBy(QPoint(1, 0)));
    QApplication::processEvents();
    board = shownBoard(form->Board);
    EXPECT_EQ(frame, at(board, corner(oldLeft + 1, 50)));
    EXPECT_NE(frame, at(board, corner(oldLeft, 50)) ) << "the old frame is gone";
    zoom->hide();
    QApplication::processEvents();
    EXPECT_NE(frame, at(shownBoard(form->Board), corner(oldLeft + 1, 50)));
}

TEST_F(VisibleBoards, ADragAtTheEdgeScrollsBothBoards)
{
    showForm(500, 400, 300, 300);
    form->setZoom(5, QPointF(1, 1), QPoint(0, 0));
    QScrollBar *across = form->ScrollBox1->horizontalScrollBar();
    across->setValue(0);
    const QPoint middle(viewport().width() / 2, viewport().height() / 2);
    press(form->Board, Qt::LeftButton, middle);
    const QPoint edge(viewport().width() - 3, middle.y());
    moveHeld(form->Board, Qt::LeftButton, form->Board->mapFrom(form->ScrollBox1->viewport(), edge));
    QTest::qWait(10 * BoardPicture::edgeInterval);
    EXPECT_GT(across->value(), 0);
    // The road follows the pointer to the cell now under it.
    const QPoint pixel = form->Board->mapFrom(form->ScrollBox1->viewport(), edge);
    const int cellX = (pixel.x() - 1) / 5, cellY = (pixel.y() - 1) / 5;
    EXPECT_TRUE(theMaze.cellAt(cellX, cellY) & ROAD_LEFT) << cellX;
    release(form->Board, Qt::LeftButton, edge);
    const int stopped = across->value();
    QTest::qWait(4 * BoardPicture::edgeInterval);
    EXPECT_EQ(stopped, across->value()) << "the release stops it";

    // The magnified view moves its range a cell a step.
    zoom->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(zoom.get()));
    zoom->centerOn(150, 150);
    zoom->drawBoard();
    const int left = zoom->viewLeft, top = zoom->viewTop;
    press(zoom->Board, Qt::LeftButton, QPoint(150, 150));
    moveHeld(zoom->Board, Qt::LeftButton, QPoint(150, 2));
    QTest::qWait(6 * BoardPicture::edgeInterval);
    release(zoom->Board, Qt::LeftButton, QPoint(150, 2));
    EXPECT_LT(zoom->viewTop, top);
    EXPECT_EQ(left, zoom->viewLeft);
}

namespace {
// The rectangles the board repaints.
class Repaints : public QObject {
public:
    explicit Repaints(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            rects.push_back(static_cast<QPaintEvent *>(event)->rect());
        return false;
    }
    std::vector<QRect> rects;
};
}

TEST_F(VisibleBoards, ARoadRepaintsItsCellsOnlyAtEveryZoom)
{
    showForm(700, 500, 200, 200);
    for (const double cell : {0.8, 2.0, 5.0, 12.0}) {
        SCOPED_TRACE(cell);
        form->setZoom(cell, QPointF(1, 1), QPoint(0, 0));
        QTest::qWait(20);
        Repaints repaints(form->Board);
        theMaze.setRoad(20, 20, 2, true); // (20, 20) to (21, 20)
        QTest::qWait(20);
        ASSERT_FALSE(repaints.rects.empty());
        QRect all;
        for (const QRect &r : repaints.rects)
            all |= r;
        // Two cells, and the pixel that rounding the scaled view adds around them.
        EXPECT_LE(all.width(), int(std::ceil(2 * cell)) + 2);
        EXPECT_LE(all.height(), int(std::ceil(cell)) + 2);
    }
}

TEST_F(VisibleBoards, ARoadRepaintsItsCellsOnlyOnTheOtherGridsAtEveryZoom)
{
    showForm(700, 500, 20, 20);
    const struct {
        const char *name;
        GridSpec spec;
        GridPoint at; // a place the view shows at every zoom tried
    } kinds[] = {
        {"hex", GridSpec::planar(GridKind::Hex, 120, 100), {3.3, 3.3}},
        {"triangle", GridSpec::planar(GridKind::Triangle, 200, 100), {3.3, 3.3}},
        {"circle", GridSpec::circle(60), {19.5, 19.5}},
    };
    for (const auto &k : kinds) {
        form->grid.setGrid(k.spec);
        form->history->restart();
        const GridGeometry &g = form->grid.geometry();
        const GridTopology &topo = form->grid.maze().topology();
        const std::uint32_t a = g.cellAtPoint(k.at);
        ASSERT_NE(a, GridTopology::none) << k.name;
        int slot = 0;
        while (topo.neighbour(a, slot) == GridTopology::none)
            ++slot;
        const std::uint32_t b = topo.neighbour(a, slot);
        for (const double cell : {0.8, 2.0, 5.0, 12.0}) {
            SCOPED_TRACE(testing::Message() << k.name << ", " << cell << " px a cell unit");
            form->setZoom(cell, QPointF(1, 1), QPoint(0, 0));
            form->redrawBoard();
            QTest::qWait(20);
            Repaints repaints(form->Board);
            form->gridPressAt(Qt::LeftButton, Qt::LeftButton, false, g.centre(a));
            form->gridMoveAt(Qt::LeftButton, g.centre(b));
            form->gridPressAt(Qt::NoButton, Qt::NoButton, false, g.centre(b)); // the stroke ends
            QTest::qWait(20);
            ASSERT_TRUE(form->grid.maze().roads(a) >> slot & 1) << "the road was not laid";
            ASSERT_FALSE(repaints.rects.empty());
            QRect all;
            for (const QRect &r : repaints.rects)
                all |= r;
            // The two cells' boxes on the widget, and the pixel that rounding the scaled view adds around them.
            const QRect boxes = GridPainter::cellRect(g, a, form->blockSize) | GridPainter::cellRect(g, b, form->blockSize);
            const QRect allowed = QRectF(form->Board->toWidget(QPointF(boxes.topLeft())),
                                         form->Board->toWidget(QPointF(boxes.bottomRight() + QPoint(1, 1))))
                                      .toAlignedRect()
                                      .adjusted(-2, -2, 2, 2);
            EXPECT_TRUE(allowed.contains(all)) << "repainted " << all.x() << ", " << all.y() << ", " << all.width()
                                               << " x " << all.height() << ", outside " << allowed.x() << ", "
                                               << allowed.y() << ", " << allowed.width() << " x " << allowed.height();
            // Back as it was, for the next zoom.
            form->grid.maze().setRoad(a, slot, false);
        }
    }
}
