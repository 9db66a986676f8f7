// SPDX-License-Identifier: MIT
#include "mazecheck.h"

#include <gtest/gtest.h>

namespace {

const std::vector<std::string> &comb = combMaze();

}

TEST(Solve, FindsTheLShapedWay)
{
    Tavolix maze;
    carvePicture(maze, 6, 6, comb);
    ASSERT_TRUE(maze.step());
    EXPECT_EQ(maze.state, msDone);
    EXPECT_EQ(linkPicture(maze, ANS_MASK), (std::vector<std::string>{
                                               "o-o-o-o-o-o",
                                               "          |",
                                               "o o o o o o",
                                               "          |",
                                               "o o o o o o",
                                               "          |",
                                               "o o o o o o",
                                               "          |",
                                               "o o o o o o",
                                               "          |",
                                               "o o o o o o",
                                           }));
    EXPECT_EQ(answerFaults(maze), "");
    EXPECT_EQ(maze.cellAt(0, 0) & MARK, 0);
    EXPECT_EQ(maze.cellAt(5, 5) & MARK, MARK);
}

TEST(Solve, BranchesTriedInAnyOrderGiveTheOneAnswer)
{
    // The way leads left and up from dead ends tried first (right, then down).
    const std::vector<std::string> winding = {
        "o-o-o-o-o-o",
        "|       | |",
        "o-o-o-o o o",
        "  | | |   |",
        "o-o o o-o o",
        "|         |",
        "o o-o-o-o o",
        "| | | | | |",
        "o-o o o o o",
        "|   |      ",
        "o-o o-o-o-o",
    };
    Tavolix maze;
    carvePicture(maze, 6, 6, winding);
    maze.grownCount = 36;
    ASSERT_EQ(treeFaults(maze), "");
    maze.step();
    EXPECT_EQ(answerFaults(maze), "");
    EXPECT_EQ(linkPicture(maze, ANS_MASK), (std::vector<std::string>{
                                               "o o o o o o",
                                               "|          ",
                                               "o-o o o o o",
                                               "  |        ",
                                               "o-o o o o o",
                                               "|          ",
                                               "o o-o o o o",
                                               "| | |      ",
                                               "o-o o o o o",
                                               "    |      ",
                                               "o o o-o-o-o",
                                           }));
}

TEST(Solve, UnreachableExitLeavesNoAnswerButFinishes)
{
    Tavolix maze;
    std::vector<std::string> cut = comb;
    cut[9] = "| | | | |  "; // the exit's only passage is gone
    carvePicture(maze, 6, 6, cut);
    std::vector<std::string> log;
    RecordingView mainView("main", log), zoomView("zoom", log);
    maze.attachViews(&mainView, &zoomView);
    ASSERT_TRUE(maze.step());
    EXPECT_EQ(maze.state, msDone);
    EXPECT_EQ(countLinks(maze, ANS_MASK), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"main.syncState", "zoom.syncState"}));
}

TEST(Solve, RunningTwiceGivesTheSameBits)
{
    Tavolix maze;
    carvePicture(maze, 6, 6, comb);
    maze.cells[3] |= ANS_DOWN; // stale answer bits are cleared first
    maze.cells[9] |= ANS_UP;
    maze.solve();
    const std::vector<CellWord> first(maze.cells, maze.cells + 36);
    maze.solve();
    EXPECT_EQ(std::vector<CellWord>(maze.cells, maze.cells + 36), first);
    EXPECT_EQ(answerFaults(maze), "");
}

// Passage bits pointing out of the grid never come from the growing, but a
// word with them must not lead the search outside the words. The search
// tries right first, so it walks the dead-end top row and tries every stray
// bit there, and up from its far end, before it goes down to the exit.
TEST(Solve, PassagesOutOfTheGridAreNotFollowed)
{
    const std::vector<std::string> hook = {
        "o-o-o-o-o-o",
        "|          ",
        "o o o o o o",
        "|          ",
        "o o o o o o",
        "|          ",
        "o o o o o o",
        "|          ",
        "o o o o o o",
        "|          ",
        "o-o-o-o-o-o",
    };
    Tavolix clean, stray;
    carvePicture(clean, 6, 6, hook);
    carvePicture(stray, 6, 6, hook);
    for (int x = 0; x < 6; ++x) {
        stray.cells[x] |= OPEN_UP;
        stray.cells[5 * 6 + x] |= OPEN_DOWN;
    }
    stray.cells[0] |= OPEN_LEFT;
    stray.cells[35] |= OPEN_RIGHT;
    clean.solve();
    stray.solve();
    EXPECT_EQ(linkPicture(stray, ANS_MASK), linkPicture(clean, ANS_MASK));
    EXPECT_EQ(countLinks(stray, ANS_MASK), 10);
    EXPECT_EQ(answerFaults(stray), "");
}
