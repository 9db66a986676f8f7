// SPDX-License-Identifier: MIT
#include "gradesearch.h"
#include "mazecheck.h"
#include "mazegrade.h"
#include "measurewalk.h"
#include "squaremazegraph.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const std::vector<std::string> &comb = combMaze();

// One path through the rows, right, left, right ...; the last row hangs
// off the exit at the bottom right.
const std::vector<std::string> snake = {
    "o-o-o-o-o-o",
    "          |",
    "o-o-o-o-o-o",
    "|          ",
    "o-o-o-o-o-o",
    "          |",
    "o-o-o-o-o-o",
    "|          ",
    "o-o-o-o-o-o",
    "          |",
    "o-o-o-o-o-o",
};

MazeMeasures measured(const std::vector<std::string> &picture, int exitX = -1, int exitY = -1)
{
    Tavolix maze;
    carvePicture(maze, 6, 6, picture);
    if (exitX >= 0)
        maze.cells[exitY * 6 + exitX] |= EXIT;
    EXPECT_TRUE(maze.step());
    EXPECT_EQ(maze.state, msDone);
    return measureMaze(SquareMazeGraph(maze));
}

struct Counted {
    const char *name;
    std::vector<std::string> picture;
    int exitX, exitY;
    MazeMeasures expected;
};

// Each figure counted by hand on the picture.
MazeMeasures figures(std::int64_t answer, std::int64_t shortest, std::int64_t decisions, std::int64_t wrongTurns,
                     std::int64_t deadEnds, std::int64_t branch, std::int64_t deepest, std::int64_t wall,
                     std::int64_t lured)
{
    MazeMeasures m;
    m.answerCells = answer;
    m.shortestCells = shortest;
    m.decisions = decisions;
    m.wrongTurns = wrongTurns;
    m.deadEnds = deadEnds;
    m.branchCells = branch;
    m.deepestBranch = deepest;
    m.wallCells = wall;
    m.luredCells = lured;
    m.insideCells = 36;
    return m;
}

}

TEST(MazeMeasures, HandCountedMazes)
{
    const Counted cases[] = {
        // The top row forks at each of its first five cells. At the first the
        // way down and the way right head equally for the exit and lie as far
        // from it: the right one is tried first. At the next four the way
        // down heads more directly for the exit: its five cells are walked in vain.
        {"comb", comb, -1, -1, figures(11, 11, 5, 5, 5, 25, 5, 11, 20)},
        // The exit at the bottom left: the answer is the left column; the one
        // fork is the entrance's, whose way right heads away from the exit.
        // The rest of the grid is one branch, ten cells deep at (5, 5).
        {"comb, exit bottom left", comb, 0, 5, figures(6, 6, 1, 1, 5, 30, 10, 6, 0)},
        // No fork on the answer; the last row's five cells hang off the
        // exit, which ends the walk, so they are no wrong turn. Of the 31
        // answer cells the top row, both ends of rows 1 to 4 and the exit
        // touch the frame.
        {"snake", snake, -1, -1, figures(31, 11, 0, 0, 1, 5, 5, 15, 0)},
    };
    for (const Counted &c : cases) {
        SCOPED_TRACE(c.name);
        const MazeMeasures m = measured(c.picture, c.exitX, c.exitY);
        EXPECT_EQ(m.answerCells, c.expected.answerCells);
        EXPECT_EQ(m.shortestCells, c.expected.shortestCells);
        EXPECT_EQ(m.decisions, c.expected.decisions);
        EXPECT_EQ(m.wrongTurns, c.expected.wrongTurns);
        EXPECT_EQ(m.deadEnds, c.expected.deadEnds);
        EXPECT_EQ(m.branchCells, c.expected.branchCells);
        EXPECT_EQ(m.deepestBranch, c.expected.deepestBranch);
        EXPECT_EQ(m.wallCells, c.expected.wallCells);
        EXPECT_EQ(m.luredCells, c.expected.luredCells);
        EXPECT_EQ(m.insideCells, 36);
    }
}

TEST(MazeMeasures, AMazeWithNoAnswerMeasuresNothing)
{
    Tavolix maze;
    carvePicture(maze, 6, 6, comb);
    // Still to be solved: no answer bits yet.
    const MazeMeasures m = measureMaze(SquareMazeGraph(maze));
    EXPECT_EQ(m.answerCells, 0);
    EXPECT_EQ(MazeGrade::of(m), 0);
}

TEST(MazeMeasures, AShapedGridSearchesItsShortestWay)
{
    // A ring of 20 cells round a cut-out middle, open all round but between
    // (0, 1) and the exit at (0, 2): the answer goes the long way round, 19
    // cells, where a way through the ring's cells takes three. At the
    // entrance the way down heads straight for the exit and is walked in vain.
    Tavolix maze;
    cutShape(maze, {
                       "E#####",
                       "#....#",
                       "X....#",
                       "#....#",
                       "#....#",
                       "######",
                   });
    const auto open = [&](int x, int y, CellWord bit, int nx, int ny, CellWord back) {
        maze.cells[y * 6 + x] |= bit;
        maze.cells[ny * 6 + nx] |= back;
    };
    for (int x = 0; x < 5; ++x) {
        open(x, 0, OPEN_RIGHT, x + 1, 0, OPEN_LEFT);
        open(x, 5, OPEN_RIGHT, x + 1, 5, OPEN_LEFT);
        open(5, x, OPEN_DOWN, 5, x + 1, OPEN_UP);
    }
    for (int y = 2; y < 5; ++y)
        open(0, y, OPEN_DOWN, 0, y + 1, OPEN_UP);
    open(0, 0, OPEN_DOWN, 0, 1, OPEN_UP);
    maze.state = msSolve;
    ASSERT_TRUE(maze.step());
    ASSERT_EQ(answerFaults(maze), "");
    const MazeMeasures m = measureMaze(SquareMazeGraph(maze));
    EXPECT_EQ(m.answerCells, 19);
    EXPECT_EQ(m.shortestCells, 3);
    EXPECT_EQ(m.insideCells, 20);
    EXPECT_EQ(m.decisions, 1);
    EXPECT_EQ(m.deadEnds, 1);
    EXPECT_EQ(m.branchCells, 1);
    EXPECT_EQ(m.luredCells, 1);
    // Every cell of the ring touches the frame or the cut-out middle.
    EXPECT_EQ(m.wallCells, 19);
}

TEST(MazeGrade, EasyMazesAreGradeOneWhateverTheirScore)
{
    // The comb lures 20 of 36 cells but its answer is the shortest; the
    // snake winds nearly three times the shortest way but offers no choice.
    EXPECT_EQ(MazeGrade::of(measured(comb)), 1);
    EXPECT_EQ(MazeGrade::of(measured(snake)), 1);
    MazeMeasures alongWall = figures(30, 11, 6, 6, 6, 6, 3, 16, 30);
    EXPECT_TRUE(MazeGrade::alwaysEasiest(alongWall)); // 16 of 30 along the frame
    alongWall.wallCells = 15;
    EXPECT_FALSE(MazeGrade::alwaysEasiest(alongWall)); // exactly half is not most
}

TEST(MazeGrade, ThresholdsByScoreAndSize)
{
    // The thresholds at the measured sizes, and between them along the logarithm.
    EXPECT_DOUBLE_EQ(MazeGrade::threshold(100, 2), 0.20);
    EXPECT_DOUBLE_EQ(MazeGrade::threshold(36, 5), 0.56);
    EXPECT_DOUBLE_EQ(MazeGrade::threshold(43690, 3), 0.62);
    EXPECT_DOUBLE_EQ(MazeGrade::threshold(1000000, 4), 0.68);
    EXPECT_NEAR(MazeGrade::threshold(200, 2), 0.21, 1e-12);
    EXPECT_NEAR(MazeGrade::threshold(800, 5), 0.59 + 0.05 * std::log(2.0) / std::log(6.0), 1e-12);

    // score = (lured share + min(1, log2 detour)) / 2; a detour of 2 gives 1/2.
    struct Case {
        std::int64_t lured, inside;
        int grade;
    };
    const Case cases[] = {
        {0, 100, 4},       // 0.5: past 0.20, 0.33 and 0.47, short of 0.56
        {11, 100, 4},      // 0.555
        {13, 100, 5},      // 0.565
        {0, 43690, 1},     // 0.5, short of 0.56 on the largest measured size
        {8738, 43690, 2},  // 0.6: past 0.56, short of 0.62
        {11360, 43690, 3}, // 0.63
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lured);
        MazeMeasures m;
        m.answerCells = 40;
        m.shortestCells = 20;
        m.decisions = 5;
        m.wallCells = 2;
        m.luredCells = c.lured;
        m.insideCells = c.inside;
        EXPECT_EQ(MazeGrade::of(m), c.grade);
    }
}

TEST(GradeSearch, GivesTheWantedGradeOnCommonSizes)
{
    struct Size {
        int w, h;
    };
    for (const Size s : {Size{10, 10}, Size{20, 20}, Size{60, 40}}) {
        Tavolix maze;
        maze.setQuestion([](const std::string &) { return true; });
        maze.setSize(s.w, s.h, false);
        const GradeSearch::Attempt grow = [&](std::uint32_t seed) {
            growWithSeed(maze, seed);
            return measureMaze(SquareMazeGraph(maze));
        };
        for (int grade = 1; grade <= 5; ++grade) {
            SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " grade " + std::to_string(grade));
            // No time limit here: the bound of growings alone, so that a slow
            // machine gives the same answer.
            const GradeSearch::Result r = GradeSearch::run(grade, 7, grow, 2000, std::chrono::hours(1));
            EXPECT_TRUE(r.found);
            EXPECT_EQ(r.grade, grade);
            // The maze left grown is the one reported.
            EXPECT_EQ(MazeGrade::of(measureMaze(SquareMazeGraph(maze))), grade);
            EXPECT_EQ(treeFaults(maze), "");
        }
    }
}

TEST(GradeSearch, SmallerGridsAreGrownMoreOften)
{
    EXPECT_EQ(GradeSearch::growingsFor(1000 * 1000), 200);
    EXPECT_EQ(GradeSearch::growingsFor(257 * 170), 457);
    EXPECT_EQ(GradeSearch::growingsFor(60 * 40), 5000);
    EXPECT_EQ(GradeSearch::growingsFor(100), 5000);
    EXPECT_EQ(GradeSearch::growingsFor(0), 5000);
}

TEST(GradeSearch, SettlesForTheClosestAndGrowsItAgain)
{
    Tavolix maze;
    maze.setQuestion([](const std::string &) { return true; });
    maze.setSize(10, 10, false);
    std::vector<std::uint32_t> seeds;
    const GradeSearch::Attempt grow = [&](std::uint32_t seed) {
        seeds.push_back(seed);
        growWithSeed(maze, seed);
        return measureMaze(SquareMazeGraph(maze));
    };
    // Three growings are too few for grade 5 on a 10 x 10 grid from this seed.
    const GradeSearch::Result r = GradeSearch::run(5, 1, grow, 3, std::chrono::hours(1));
    ASSERT_FALSE(r.found);
    ASSERT_GE(seeds.size(), 3u);
    EXPECT_EQ(seeds[0], 1u);
    EXPECT_EQ(seeds[1], 1u + 0x9E3779B9u);
    EXPECT_EQ(seeds.back(), r.seed);
    EXPECT_EQ(r.tries, 3);
    EXPECT_EQ(r.growings, int(seeds.size()));
    EXPECT_EQ(MazeGrade::of(measureMaze(SquareMazeGraph(maze))), r.grade);
}
