// SPDX-License-Identifier: MIT
// Mouse strokes, one table run against both boards (the main board and the
// magnified view): the walk of a drag, the buttons, the moves that draw
// nothing, strokes that leave the grid, the double-click guard and the
// finished-maze question.
#include "boardfixture.h"
#include "mazecheck.h"

namespace {

enum class Which { Main, Magnified };
void PrintTo(Which which, std::ostream *out) { *out << (which == Which::Main ? "main board" : "magnified view"); }

// One mouse action at a cell: the button pressed or released, or the buttons held on a move.
struct Act {
    enum Kind { Press, Move, Release, DoubleClick } kind;
    int x, y;
    Qt::MouseButtons buttons;
};
constexpr Qt::MouseButtons L = Qt::LeftButton, R = Qt::RightButton, M = Qt::MiddleButton, none = Qt::NoButton;

struct StrokeCase {
    const char *name;
    std::vector<std::string> before; // the roads, as a picture of a 6 x 6 grid
    std::vector<Act> acts;
    std::vector<std::string> after;
    int curX, curY;
};

const std::vector<std::string> blank = {
    "o o o o o o", "           ", "o o o o o o", "           ", "o o o o o o", "           ",
    "o o o o o o", "           ", "o o o o o o", "           ", "o o o o o o",
};
const std::vector<std::string> topRow = {"o-o-o-o-o o"};

std::vector<std::string> withRows(std::vector<std::string> picture, std::vector<std::pair<int, std::string>> rows)
{
    for (auto &[row, text] : rows)
        picture[std::size_t(row)] = text;
    return picture;
}

const StrokeCase strokeCases[] = {
    {"a left drag lays the walk, sideways first",
     blank,
     {{Act::Press, 1, 1, L}, {Act::Move, 3, 2, L}, {Act::Release, 3, 2, L}},
     withRows(blank, {{2, "o o-o-o o o"}, {3, "      |    "}}),
     3, 2},
    {"a right drag erases the pairs along its walk",
     topRow,
     {{Act::Press, 1, 0, R}, {Act::Move, 3, 0, R}},
     withRows(blank, {{0, "o-o o o-o o"}}),
     3, 0},
    {"both buttons held lay roads",
     blank,
     {{Act::Press, 1, 1, R}, {Act::Move, 2, 1, L | R}},
     withRows(blank, {{2, "o o-o o o o"}}),
     2, 1},
    {"moves in the same cell, with no button or the middle button draw nothing",
     blank,
     {{Act::Press, 2, 2, L},
      {Act::Move, 2, 2, L},
      {Act::Move, 4, 4, none},
      {Act::Press, 1, 1, M},
      {Act::Move, 3, 1, M}},
     blank,
     1, 1},
    {"a drag out of the grid lays roads up to the edge; back in, only the steps inside count",
     blank,
     {{Act::Press, 3, 0, L}, {Act::Move, -3, 0, L}, {Act::Move, 2, 0, R}},
     withRows(blank, {{0, "o o o-o o o"}}),
     2, 0},
    {"past the right and bottom edges",
     blank,
     {{Act::Press, 4, 5, L}, {Act::Move, 7, 6, L}},
     withRows(blank, {{10, "o o o o o-o"}}),
     7, 6},
    {"after a double-click moves draw nothing until the next press",
     blank,
     {{Act::DoubleClick, 1, 1, L}, {Act::Move, 3, 1, L}, {Act::Press, 3, 1, L}, {Act::Move, 4, 1, L}},
     withRows(blank, {{2, "o o o o-o o"}}),
     4, 1},
};

class Strokes : public BoardFixture, public ::testing::WithParamInterface<Which> {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        theMaze.setSize(6, 6, true);
        // The magnified view shows the whole 6 x 6 grid from its corner.
        zoom->centerOn(0, 0);
        zoom->resetBoard();
        zoom->drawBoard();
    }

    BoardPicture *board() const { return GetParam() == Which::Main ? form->Board : zoom->Board; }
    StrokeController &stroke() const { return GetParam() == Which::Main ? form->stroke : zoom->stroke; }

    // A pixel inside cell (x, y) of the board, also for cells left of or above the grid.
    QPoint at(int x, int y) const
    {
        if (GetParam() == Which::Main)
            return QPoint(x * 2 + 1, y * 2 + 1); // 2 pixels a cell after the border line
        const auto pixel = [](int c) { return c >= 0 ? c * 10 + 5 : c * 10 - 5; }; // division truncates toward 0
        return QPoint(pixel(x), pixel(y));
    }

    void act(const Act &a)
    {
        const QPoint p = at(a.x, a.y);
        const auto button = Qt::MouseButton(int(a.buttons));
        switch (a.kind) {
        case Act::Press: press(board(), button, p); break;
        case Act::Move: moveHeld(board(), a.buttons, p); break;
        case Act::Release: release(board(), button, p); break;
        case Act::DoubleClick: doubleClick(board(), button, p); break;
        }
    }
};

}

TEST_P(Strokes, DragsAsTheTableSays)
{
    for (const StrokeCase &c : strokeCases) {
        SCOPED_TRACE(c.name);
        drawRoads(theMaze, c.before);
        for (const Act &a : c.acts)
            act(a);
        EXPECT_EQ(c.after, linkPicture(theMaze, ROAD_MASK));
        EXPECT_EQ(c.curX, stroke().curX);
        EXPECT_EQ(c.curY, stroke().curY);
        EXPECT_EQ("", wordFaults(theMaze));
        release(board(), Qt::LeftButton, at(0, 0));
    }
}

TEST_P(Strokes, BothBoardsShowTheStroke)
{
    press(board(), Qt::LeftButton, at(1, 1));
    moveHeld(board(), Qt::LeftButton, at(2, 1));
    // The main board's cell (1, 1) at 2 pixels a cell, with its right link; the
    // view's cell (1, 1) from (10, 10), with its right half bar.
    EXPECT_EQ(black, pixelAt(form->Board, 3, 3));
    EXPECT_EQ(black, pixelAt(form->Board, 4, 3));
    EXPECT_TRUE(allPixels(zoom->Board, 16, 13, 21, 18, black));
    EXPECT_FALSE(theMaze.saved);
}

TEST_P(Strokes, OverAFinishedMazeNoKeepsItAndYesLaysTheStroke)
{
    theMaze.setRoad(4, 4, 2, true);
    enterState(msDone);
    answer = false;
    press(board(), Qt::LeftButton, at(1, 1));
    moveHeld(board(), Qt::LeftButton, at(2, 1));
    ASSERT_EQ(1u, questions.size());
    EXPECT_EQ("生成した迷路を消していいですか？", questions[0]);
    EXPECT_EQ(msDone, theMaze.state);
    EXPECT_EQ(0, theMaze.cellAt(1, 1));
    EXPECT_EQ(1, stroke().curX);
    // The next cell asks again; Yes shows the roads and lays the stroke on from the pressed cell.
    answer = true;
    moveHeld(board(), Qt::LeftButton, at(3, 1));
    EXPECT_EQ(2u, questions.size());
    EXPECT_EQ(msEdit, theMaze.state);
    EXPECT_EQ(msEdit, form->shownState);
    EXPECT_EQ(msEdit, zoom->shownState);
    // The stroke goes on without another question.
    moveHeld(board(), Qt::LeftButton, at(3, 2));
    EXPECT_EQ(2u, questions.size());
    EXPECT_EQ(withRows(blank, {{2, "o o-o-o o o"}, {3, "      |    "}, {8, "o o o o o-o"}}),
              linkPicture(theMaze, ROAD_MASK));
}

INSTANTIATE_TEST_SUITE_P(BothBoards, Strokes, ::testing::Values(Which::Main, Which::Magnified),
                         [](const ::testing::TestParamInfo<Which> &info) {
                             return info.param == Which::Main ? "MainBoard" : "MagnifiedView";
                         });
