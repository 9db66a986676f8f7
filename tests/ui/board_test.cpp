// SPDX-License-Identifier: MIT
// The main board's painting: the four rectangles of a cell in each state and
// at each zoom level, the border lines, the row-at-a-time full repaint, syncState.
#include "boardfixture.h"

#include "allocationfailure.h"

#include <QLabel>
#include <QStatusBar>

#include <random>

namespace {
// Cell (1, 1) at each blockSize: its room spans [first, split) on both axes,
// its right and down links [split, end).
struct Geometry {
    // For cell (1, 1) first is blockSize + 1, after the border pixel and cell 0, and end is first
    // + blockSize. At blockSize 3 cell 0 takes pixels 1 to 3, so cell 1 spans [4, 7).
    int blockSize, first, split, end;
};
// An odd blockSize gives its extra pixel to the room: at 5 the room is 9 - 6 = 3 wide and the link
// 11 - 9 = 2.
const Geometry geometries[] = {{2, 3, 4, 5}, {3, 4, 6, 7}, {4, 5, 7, 9}, {5, 6, 9, 11}};

// One word for cell (1, 1) in one state, with the colours expected in its room, its two links and
// the corner between them.
struct ColourCase {
    const char *name;
    MazeState state;
    CellWord word;
    QRgb room, right, down, corner;
};
// In msEdit only the road bits count. In msGrow a link is red only with both road and passage,
// white with a passage alone and black without one; in msDone the answer bits take the place of
// the roads. A bit towards any side colours the room, so ROAD_LEFT alone blackens it in msEdit but
// neither of the links painted here.
const ColourCase colourCases[] = {
    {"edit, no road", msEdit, 0, white, white, white, white},
    {"edit, roads right and down", msEdit, ROAD_RIGHT | ROAD_DOWN, black, black, black, white},
    {"edit, road left only", msEdit, ROAD_LEFT, black, white, white, white},
    {"edit, passages and answer ignored", msEdit, OPEN_RIGHT | ANS_RIGHT | ANS_DOWN, white, white, white, white},
    {"grow, road through a passage", msGrow, ROAD_RIGHT | OPEN_RIGHT | OPEN_DOWN, red, red, white, black},
    {"grow, passage without road", msGrow, OPEN_RIGHT, white, white, black, black},
    {"grow, road without passage", msGrow, ROAD_DOWN, red, black, black, black},
    {"solve, walls only", msSolve, 0, white, black, black, black},
    {"done, answer through a passage", msDone, ANS_RIGHT | OPEN_RIGHT | OPEN_DOWN | ROAD_DOWN, red, red, white, black},
    {"done, roads no longer shown", msDone, ROAD_LEFT | ROAD_RIGHT | OPEN_RIGHT, white, white, black, black},
    {"done, answer down, walls right", msDone, ANS_DOWN | ANS_UP | OPEN_DOWN, red, black, red, black},
};

// Puts one chosen word on a 6 x 6 board and checks the pixels of that cell. A test calls
// setUpBoard, then a painting method, then expectCell with the geometry for the same blockSize.
class MainBoardPaint : public BoardFixture {
protected:
    void setUpBoard(const ColourCase &c, int blockSize)
    {
        form->blockSize = blockSize;
        theMaze.setSize(6, 6, true);
        theMaze.state = c.state;
        // Row-major index, y * width + x = 7. The word is written directly, so the neighbours get
        // no matching bits and the expected colours must come from this word.
        theMaze.cells[1 * 6 + 1] = c.word;
        form->resetBoard();
    }
    // The upper bounds are exclusive, so the four rectangles cover the square from first to end
    // without gap or overlap.
    void expectCell(const Geometry &g, const ColourCase &c)
    {
        const BoardPicture *b = form->Board;
        EXPECT_TRUE(allPixels(b, g.first, g.first, g.split, g.split, c.room)) << "room";
        EXPECT_TRUE(allPixels(b, g.split, g.first, g.end, g.split, c.right)) << "right link";
        EXPECT_TRUE(allPixels(b, g.first, g.split, g.split, g.end, c.down)) << "down link";
        EXPECT_TRUE(allPixels(b, g.split, g.split, g.end, g.end, c.corner)) << "corner";
    }
};
}

TEST_F(MainBoardPaint, CellRectanglesByStateAndBlockSize)
{
    for (const Geometry &g : geometries) {
        for (const ColourCase &c : colourCases) {
            SCOPED_TRACE(testing::Message() << c.name << ", blockSize " << g.blockSize);
            setUpBoard(c, g.blockSize);
            form->drawCell(1, 1);
            expectCell(g, c);
            // The cell paints nothing left of or above itself.
            EXPECT_TRUE(allPixels(form->Board, g.first - 1, g.first, g.first, g.end, white));
            EXPECT_TRUE(allPixels(form->Board, g.first, g.first - 1, g.end, g.first, white));

            // The whole-board repaint paints the same cell the same way.
            setUpBoard(c, g.blockSize);
            // Follows a fresh setUpBoard, so that drawCell's pixels from above are not what gets
            // checked.
            form->drawBoard();
            expectCell(g, c);
        }
    }
}

TEST_F(MainBoardPaint, RoadBetweenFirstTwoCellsAtBlockSizeTwo)
{
    // No painting method is called here: setRoad itself must bring the road onto the board. At
    // this size cell (0, 0) has its room at pixel 1 and its link at 2, and the next cell's room is
    // at 3, hence three black pixels in a row.
    theMaze.setRoad(0, 0, 2, true);
    const BoardPicture *b = form->Board;
    EXPECT_EQ(black, pixelAt(b, 1, 1));
    EXPECT_EQ(black, pixelAt(b, 2, 1));
    EXPECT_EQ(black, pixelAt(b, 3, 1));
    EXPECT_EQ(white, pixelAt(b, 4, 1));
    EXPECT_EQ(white, pixelAt(b, 1, 2));
    EXPECT_EQ(white, pixelAt(b, 0, 1));
    EXPECT_EQ(white, pixelAt(b, 2, 2));
}

TEST_F(MainBoardPaint, BorderLinesByState)
{
    const struct {
        MazeState state;
        QRgb border;
    } cases[] = {{msEdit, white}, {msGrow, black}, {msSolve, black}, {msDone, black}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.state));
        form->blockSize = 3;
        theMaze.setSize(10, 7, true);
        theMaze.state = c.state;
        // Open every passage so that only the border lines are dark outside the corners.
        for (int i = 0; i < 70; ++i)
            theMaze.cells[i] = OPEN_MASK;
        form->resetBoard();
        // The border adds one pixel to each axis: 10 * 3 + 1 = 31 and 7 * 3 + 1 = 22.
        ASSERT_EQ(31, form->Board->pictureWidth());
        ASSERT_EQ(22, form->Board->pictureHeight());
        form->drawBoard();
        EXPECT_TRUE(allPixels(form->Board, 0, 0, 31, 1, c.border)) << "top line";
        EXPECT_TRUE(allPixels(form->Board, 0, 0, 1, 22, c.border)) << "left line";
        // The first pixel of cell (0, 0), which shows that the border is one pixel thick.
        EXPECT_EQ(white, pixelAt(form->Board, 1, 1));
    }
}

TEST_F(MainBoardPaint, DrawCellOutsideTheGridIsIgnored)
{
    theMaze.setSize(10, 10, true);
    // A copy with pixels of its own, so painting on the board cannot change the picture it is
    // compared with.
    const QImage before = form->Board->image().copy();
    form->drawCell(-1, 0);
    form->drawCell(0, -1);
    form->drawCell(10, 0);
    form->drawCell(0, 10);
    EXPECT_EQ(before, form->Board->image());
}

// The row-at-a-time repaint of drawBoard gives exactly the picture of border
// lines plus drawCell on every cell, for any words, in every state.
TEST_F(MainBoardPaint, FullRepaintMatchesCellByCellPainting)
{
    // A fixed seed gives the same words on each run. Neighbouring words are not made to agree, so
    // both ways of painting must settle a shared side alike.
    std::mt19937 random(7);
    for (MazeState state : {msEdit, msGrow, msSolve, msDone}) {
        for (int blockSize = 2; blockSize <= 5; ++blockSize) {
            SCOPED_TRACE(testing::Message() << "state " << int(state) << ", blockSize " << blockSize);
            form->blockSize = blockSize;
            theMaze.state = msEdit;
            theMaze.setSize(13, 9, true);
            theMaze.state = state;
            for (int i = 0; i < 13 * 9; ++i)
                theMaze.cells[i] = CellWord(random() & 0x1fff);
            form->resetBoard();
            form->drawBoard();
            const QImage whole = form->Board->image().copy();

            form->resetBoard();
            const QRgb border = state == msEdit ? white : black;
            // drawCell paints nothing left of or above its cell, so the border lines are filled in
            // by hand. At blockSize 5 they are 13 * 5 + 1 = 66 and 9 * 5 + 1 = 46 pixels long.
            form->Board->fill(0, 0, 13 * blockSize + 1, 1, border);
            form->Board->fill(0, 0, 1, 9 * blockSize + 1, border);
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 13; ++x)
                    form->drawCell(x, y);
            EXPECT_EQ(whole, form->Board->image());
        }
    }
}

namespace {
// Records the status text each time the status line is painted.
class PaintedTexts : public QObject {
public:
    explicit PaintedTexts(QLabel *label) : label(label) { label->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        // An event filter runs before the label handles the event, so this is the text about to be
        // painted.
        if (event->type() == QEvent::Paint)
            texts.push_back(label->text());
        // False passes the event on; true would keep the label from painting.
        return false;
    }
    QLabel *label;
    QStringList texts;
};
}

TEST_F(MainBoardPaint, FullRepaintShowsItsStatusTextWhilePainting)
{
    form->show();
    // A window that is not exposed gets no paint events, and the recorder would stay empty.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QLabel *label = form->StatusBar->findChild<QLabel *>();
    ASSERT_NE(nullptr, label);
    PaintedTexts painted(label);
    form->drawBoard();
    // No event loop runs between drawBoard and this check, so the text must have been painted
    // before drawBoard returned. Setting it without a repaint would not be enough.
    EXPECT_TRUE(painted.texts.contains(QStringLiteral("迷路描画中..."))) << painted.texts.join('|').toStdString();
    EXPECT_EQ(QString(), form->statusText());
}

TEST_F(MainBoardPaint, SyncStateRepaintsOnChangeAndEnablesPictureItemsWhenDone)
{
    // Passes through msDone twice with msEdit between, so the picture items must be switched off
    // again as well as on.
    const struct {
        MazeState state;
        bool picturesEnabled;
    } steps[] = {{msGrow, false}, {msSolve, false}, {msDone, true}, {msEdit, false}, {msDone, true}};
    for (const auto &s : steps) {
        SCOPED_TRACE(int(s.state));
        theMaze.state = s.state;
        form->syncState();
        EXPECT_EQ(s.state, form->shownState);
        EXPECT_EQ(s.picturesEnabled, form->I1->isEnabled());
        EXPECT_EQ(s.picturesEnabled, form->J1->isEnabled());
        // Pixel (0, 0) lies on the border, white in msEdit and black otherwise, so it shows
        // whether the board was repainted for the new state.
        EXPECT_EQ(s.state == msEdit ? white : black, pixelAt(form->Board, 0, 0));
    }
    // The same state again repaints nothing.
    form->Board->fill(5, 5, 6, 6, red);
    form->syncState();
    EXPECT_EQ(red, pixelAt(form->Board, 5, 5));
}

TEST(BoardPictureTest, PictureTooLargeForMemoryIsReportedAndLeftEmpty)
{
    BoardPicture picture;
    picture.resetPicture(10, 10, white);
    // The largest int on both axes asks for about 4.6e18 pixels. The 10 x 10 picture from before
    // must not survive the failure, so both sizes are 0 afterwards.
    EXPECT_THROW(picture.resetPicture(2147483647, 2147483647, white), AllocationFailure);
    EXPECT_EQ(0, picture.pictureWidth());
    EXPECT_EQ(0, picture.pictureHeight());
    picture.fill(0, 0, 10, 10, red); // clipped away, writes nothing
    // After a failed reset the same object must still take a new size and be filled completely.
    picture.resetPicture(3, 2, red);
    EXPECT_EQ(QSize(3, 2), picture.image().size());
    EXPECT_TRUE(allPixels(&picture, 0, 0, 3, 2, red));
}
