// SPDX-License-Identifier: MIT
#include "allocationfailure.h"
#include "mazecheck.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Drives a Tavolix maze through sizing, drawing roads, growing and discarding, and compares its
// fields and cells with fixed values. Both views write to one log, so comparing it with a list
// pins the order of calls between main and zoom as well as their number. A question from the maze
// lands in questions and gets answer as its reply. Where the setup itself may reach the views, the
// log is cleared before the calls under test.
struct GridTest : ::testing::Test {
    Tavolix maze;
    // Must stay above the two views: members are initialised in order of declaration, and both
    // views are built with this log.
    std::vector<std::string> log;
    RecordingView mainView{"main", log};
    RecordingView zoomView{"zoom", log};
    std::vector<std::string> questions;
    bool answer = false;

    GridTest()
    {
        maze.attachViews(&mainView, &zoomView);
        // Reads answer when the question is asked, not when the lambda is made, so a test can set
        // it after construction.
        maze.setQuestion([this](const std::string &text) {
            questions.push_back(text);
            return answer;
        });
    }

    // A failed ASSERT_EQ leaves this helper but not the calling test, which then goes on with the
    // log uncleared.
    void finishMaze()
    {
        growWithSeed(maze, 1);
        ASSERT_EQ(maze.state, msDone);
        log.clear();
    }
};

}

TEST_F(GridTest, ConstructionDefaults)
{
    Tavolix fresh;
    EXPECT_EQ(fresh.width, 0);
    EXPECT_EQ(fresh.height, 0);
    EXPECT_EQ(fresh.state, msEdit);
    EXPECT_EQ(fresh.cells, nullptr);
    EXPECT_EQ(fresh.grownCount, 0);
    EXPECT_TRUE(fresh.saved);
    EXPECT_EQ(fresh.straightness, 10);
    EXPECT_EQ(fresh.wallStop, 1);
    EXPECT_EQ(sizeof(fresh.state), 1u);
    EXPECT_EQ(fresh.cellAt(0, 0), 0);
}

TEST_F(GridTest, SetSizeWithoutClearingPaintsNothing)
{
    maze.setSize(6, 6, false);
    EXPECT_EQ(maze.width, 6);
    EXPECT_EQ(maze.height, 6);
    EXPECT_TRUE(maze.saved);
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(maze.cells[i], 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(GridTest, SetSizeWithClearingBlanksMainThenZoom)
{
    maze.setSize(8, 7, true);
    EXPECT_EQ(log, (std::vector<std::string>{"main.resetBoard", "zoom.resetBoard"}));
    EXPECT_EQ(maze.width, 8);
    EXPECT_EQ(maze.height, 7);
}

TEST_F(GridTest, SetSizeRefusesSmallSizesAndOtherStates)
{
    drawRoads(maze, {"o-o-o"});
    const CellWord before = maze.cellAt(1, 0);
    ASSERT_EQ(before, ROAD_LEFT | ROAD_RIGHT);
    log.clear();
    struct Case {
        int w, h;
    };
    // 5 is refused on either side by itself while 6 by 6 is accepted, so the smallest side is 6.
    for (Case c : {Case{5, 100}, Case{100, 5}, Case{0, 0}, Case{-6, 10}}) {
        maze.setSize(c.w, c.h, true);
        EXPECT_EQ(maze.width, 6);
        EXPECT_EQ(maze.height, 6);
        EXPECT_EQ(maze.cellAt(1, 0), before);
    }
    EXPECT_TRUE(log.empty());

    // 10 by 10 is large enough, so here it is the state that makes the call do nothing.
    for (MazeState s : {msGrow, msSolve, msDone}) {
        maze.state = s;
        maze.setSize(10, 10, true);
        maze.clearRoads();
        EXPECT_EQ(maze.width, 6);
        EXPECT_EQ(maze.cellAt(1, 0), before);
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(GridTest, SameSizeAgainDropsTheRoads)
{
    drawRoads(maze, {"o-o"});
    EXPECT_FALSE(maze.saved);
    maze.setSize(6, 6, true);
    EXPECT_EQ(maze.cellAt(0, 0), 0);
    EXPECT_EQ(maze.cellAt(1, 0), 0);
    EXPECT_TRUE(maze.saved);
}

TEST_F(GridTest, CellAtOutsideTheGridIsZero)
{
    maze.setSize(7, 6, false);
    // Sets each cell to 0xFFFF, so an unchecked index that still lands inside the array would show
    // up as a value other than 0.
    std::memset(maze.cells, 0xFF, 7 * 6 * sizeof(CellWord));
    EXPECT_EQ(maze.cellAt(-1, 0), 0);
    EXPECT_EQ(maze.cellAt(7, 0), 0);
    EXPECT_EQ(maze.cellAt(0, -1), 0);
    EXPECT_EQ(maze.cellAt(0, 6), 0);
    EXPECT_EQ(maze.cellAt(6, 5), 0xFFFF);
}

TEST_F(GridTest, SizesBeyondThirtyTwoBitsFailAndKeepTheGrid)
{
    drawRoads(maze, {"o-o"});
    log.clear();
    // 32768 x 32768 words is 2 GiB: the byte count no longer fits.
    struct Case {
        int w, h;
    };
    // 100000 x 100000 is 10000000000, which wraps to 1410065408 in 32 bits: still positive, so the
    // product has to be checked in a wider type.
    for (Case c : {Case{32768, 32768}, Case{100000, 100000}, Case{2147483647, 6}}) {
        try {
            maze.setSize(c.w, c.h, true);
            FAIL() << c.w << " x " << c.h << " was accepted";
        } catch (const AllocationFailure &e) {
            EXPECT_STREQ(e.what(), "メモリ割り当てに失敗");
        }
        // The failure must come before the old grid is touched: size and roads are as they were,
        // and no view was told.
        EXPECT_EQ(maze.width, 6);
        EXPECT_EQ(maze.height, 6);
        EXPECT_EQ(maze.cellAt(0, 0), ROAD_RIGHT);
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(GridTest, ConfirmDiscardAnsweredYesKeepsOnlyRoads)
{
    drawRoads(maze, {"o-o-o", "    |", "    o"});
    maze.saved = false;
    finishMaze();
    answer = true;
    maze.confirmDiscard();
    EXPECT_EQ(questions, (std::vector<std::string>{"生成した迷路を消していいですか？"}));
    EXPECT_EQ(maze.state, msEdit);
    EXPECT_FALSE(maze.saved);
    EXPECT_EQ(log, (std::vector<std::string>{"main.syncState", "zoom.syncState"}));
    // A road is stored at both of its ends: the link from (2,0) down to (2,1) is ROAD_DOWN in one
    // and ROAD_UP in the other.
    EXPECT_EQ(maze.cellAt(0, 0), ROAD_RIGHT);
    EXPECT_EQ(maze.cellAt(1, 0), ROAD_LEFT | ROAD_RIGHT);
    EXPECT_EQ(maze.cellAt(2, 0), ROAD_LEFT | ROAD_DOWN);
    EXPECT_EQ(maze.cellAt(2, 1), ROAD_UP);
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(maze.cells[i] & ~ROAD_MASK, 0) << "cell " << i;
}

TEST_F(GridTest, ConfirmDiscardAnsweredNoOrUnansweredKeepsTheMaze)
{
    drawRoads(maze, {"o-o"});
    finishMaze();
    std::vector<CellWord> before(maze.cells, maze.cells + 36);
    answer = false;
    maze.confirmDiscard();
    EXPECT_EQ(maze.state, msDone);
    EXPECT_EQ(std::vector<CellWord>(maze.cells, maze.cells + 36), before);
    EXPECT_TRUE(log.empty());

    // Without a question to ask, the maze is kept, just as if the reply were no.
    maze.setQuestion(nullptr);
    maze.confirmDiscard();
    EXPECT_EQ(maze.state, msDone);
    EXPECT_EQ(std::vector<CellWord>(maze.cells, maze.cells + 36), before);
}

TEST_F(GridTest, ConfirmDiscardAsksOnlyInDone)
{
    maze.setSize(6, 6, false);
    // With yes as the reply, a question asked in the wrong state would also change that state.
    answer = true;
    for (MazeState s : {msEdit, msGrow, msSolve}) {
        maze.state = s;
        maze.confirmDiscard();
        EXPECT_EQ(maze.state, s);
    }
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(log.empty());
}

TEST_F(GridTest, NullViewsAreSkipped)
{
    maze.attachViews(nullptr, &zoomView);
    maze.setSize(6, 6, true);
    maze.setRoad(0, 0, 2, true);
    // One road redraws the cells at both ends; direction 2 leads from (0,0) to (1,0).
    EXPECT_EQ(log, (std::vector<std::string>{"zoom.resetBoard", "zoom.drawCell(0,0)", "zoom.drawCell(1,0)"}));
    maze.attachViews(nullptr, nullptr);
    growWithSeed(maze, 3);
    EXPECT_EQ(maze.state, msDone);
}
