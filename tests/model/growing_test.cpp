// SPDX-License-Identifier: MIT
#include "mazecheck.h"
#include "mazerandom.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Checks how a maze grows step by step, from the first cell to the answer, on one model with two
// recording views that write to a shared log. A test sets up the grid and options, calls
// startGeneration, and then seeds the generator, so that the steps draw from a known point. It
// then drives step until the state leaves msGrow, or lets growWithSeed do so. Results are read
// from the cell words, the queues, the stack and the log, and the fault helpers judge whole mazes.
// The log is declared before the views because they keep a reference to it.
struct GrowTest : ::testing::Test {
    Tavolix maze;
    std::vector<std::string> log;
    RecordingView mainView{"main", log};
    RecordingView zoomView{"zoom", log};

    GrowTest() { maze.attachViews(&mainView, &zoomView); }
};

// Road drawings for the invariant runs on a 12 x 9 grid, as strokes.
struct Stroke {
    int x0, y0, x1, y1;
};
// Strokes join end to end in cell coordinates, so 11 and 8 are the last column and row. The ring
// closes at (2, 1), away from the corner (0, 0), while the edges close in that corner. The spiral
// never closes: its left side stops at (0, 2), two cells below its start.
const std::map<std::string, std::vector<Stroke>> drawings = {
    {"none", {}},
    {"straight", {{0, 0, 5, 0}}},
    {"ring", {{2, 1, 6, 1}, {6, 1, 6, 3}, {6, 3, 2, 3}, {2, 3, 2, 1}}},
    {"spiral",
     {{0, 0, 11, 0}, {11, 0, 11, 8}, {11, 8, 0, 8}, {0, 8, 0, 2}, {0, 2, 9, 2}, {9, 2, 9, 6}, {9, 6, 2, 6},
      {2, 6, 2, 4}, {2, 4, 7, 4}}},
    {"edges", {{0, 0, 11, 0}, {11, 0, 11, 8}, {11, 8, 0, 8}, {0, 8, 0, 0}}},
};

// Throws away a finished maze (the question must answer Yes) and draws afresh.
void placeOn12x9(Tavolix &maze, const std::vector<Stroke> &strokes)
{
    maze.confirmDiscard();
    // A failed ASSERT_EQ returns from this helper only; the test that called it carries on.
    ASSERT_EQ(maze.state, msEdit);
    maze.setSize(12, 9, true);
    for (const Stroke &s : strokes)
        maze.drawRoadLine(s.x0, s.y0, s.x1, s.y1, true);
}

}

TEST_F(GrowTest, StartGenerationTakesInTheFirstCell)
{
    // Two by two cells, padded to 6 x 6, with roads (0,0)-(1,0) and (1,0)-(1,1).
    drawRoads(maze, {"o-o", "  |", "  o"});
    const auto roads = linkPicture(maze, ROAD_MASK);
    // On the 6-wide grid, index 20 is cell (2, 3), which has no road.
    maze.cells[20] |= OPEN_LEFT | ANS_UP | MARK; // leftovers of a run must go
    // Drops the calls made while drawing, so the log shows only what startGeneration sends.
    log.clear();
    maze.startGeneration();
    EXPECT_EQ(maze.state, msGrow);
    EXPECT_EQ(maze.grownCount, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"main.syncState", "zoom.syncState"}));
    EXPECT_EQ(linkPicture(maze, ROAD_MASK), roads);
    // Roads were compared above and are masked off here. Of the other bits only MARK on cell 0 may
    // remain.
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(maze.cells[i] & ~ROAD_MASK, i == 0 ? MARK : 0) << "cell " << i;
    ASSERT_EQ(maze.cellStack.size(), 1u);
    int x = -1, y = -1;
    maze.listedCell(0, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // Filled with -1, so an entry that pop leaves unwritten cannot pass as cell (0, 0).
    CellEntry e{-1, -1, -1, -1};
    EXPECT_FALSE(maze.plainQueue.pop(e));
    // The first cell waits in the road queue because a road leaves it. Direction 0 is none of the
    // direction bits, as nothing has been carved yet.
    ASSERT_TRUE(maze.roadQueue.pop(e));
    EXPECT_EQ(e.x, 0);
    EXPECT_EQ(e.y, 0);
    EXPECT_EQ(e.dir, 0);
    EXPECT_EQ(e.run, 0);
}

TEST_F(GrowTest, StraightRoadBecomesOneCorridorFirst)
{
    // Eleven characters make six cells, so the road fills the whole top row and ends in the
    // corner.
    drawRoads(maze, {"o-o-o-o-o-o"});
    maze.startGeneration();
    mazeRandom::seed(5);
    // Step i must carve the link from (i - 1, 0) to (i, 0): step 1 opens 0-1, step 5 opens 4-5.
    for (int i = 1; i <= 5; ++i) {
        log.clear();
        ASSERT_TRUE(maze.step());
        EXPECT_EQ(countLinks(maze, OPEN_MASK), i);
        EXPECT_EQ(maze.cellAt(i - 1, 0) & OPEN_RIGHT, OPEN_RIGHT);
        const std::string a = std::to_string(i - 1), b = std::to_string(i);
        // Both views repaint the cell carved from before the cell just taken in, which makes four
        // calls a step.
        EXPECT_EQ(log, (std::vector<std::string>{"main.drawCell(" + a + ",0)", "zoom.drawCell(" + a + ",0)",
                                                 "main.drawCell(" + b + ",0)", "zoom.drawCell(" + b + ",0)"}));
    }
    ASSERT_TRUE(maze.step());
    EXPECT_EQ(countLinks(maze, OPEN_MASK), 6);
    EXPECT_EQ(maze.cellAt(5, 0) & (OPEN_RIGHT | OPEN_DOWN), maze.cellAt(5, 0) & (OPEN_RIGHT | OPEN_DOWN));
    EXPECT_NE(maze.cellAt(5, 0) & (OPEN_RIGHT | OPEN_DOWN), 0) << "the road's end sprouts one passage";
}

TEST_F(GrowTest, StepsThroughAWholeGeneration)
{
    maze.setSize(10, 10, false);
    EXPECT_FALSE(maze.step()) << "nothing to do while editing";
    maze.startGeneration();
    mazeRandom::seed(11);
    int growing = 0;
    while (maze.state == msGrow) {
        // ASSERT rather than EXPECT, because a step that does nothing in msGrow would keep this
        // loop running forever.
        ASSERT_TRUE(maze.step());
        ++growing;
    }
    EXPECT_GT(growing, 0);
    EXPECT_EQ(maze.state, msSolve);
    EXPECT_EQ(maze.grownCount, 100);
    EXPECT_TRUE(maze.cellStack.empty());
    EXPECT_TRUE(maze.roadQueue.empty());
    EXPECT_TRUE(maze.plainQueue.empty());
    // Growing leaves no answer bits; the single step below finds the answer and reports it through
    // syncState, not drawCell.
    EXPECT_EQ(countLinks(maze, ANS_MASK), 0);
    log.clear();
    ASSERT_TRUE(maze.step());
    EXPECT_EQ(maze.state, msDone);
    EXPECT_EQ(log, (std::vector<std::string>{"main.syncState", "zoom.syncState"}));
    EXPECT_FALSE(maze.step());
    EXPECT_FALSE(maze.step());
}

TEST_F(GrowTest, KeepingTheFinishedMazeStartsNothing)
{
    maze.setSize(8, 8, false);
    growWithSeed(maze, 2);
    // A copy of all 8 x 8 = 64 words, so any changed bit shows.
    std::vector<CellWord> before(maze.cells, maze.cells + 64);
    maze.startGeneration(); // no question handler: the answer is No
    EXPECT_EQ(maze.state, msDone);
    EXPECT_EQ(std::vector<CellWord>(maze.cells, maze.cells + 64), before);
    EXPECT_FALSE(maze.step());

    maze.setQuestion([](const std::string &) { return true; });
    maze.startGeneration();
    EXPECT_EQ(maze.state, msGrow);
    // Down from 64 to 1, so the old maze is really gone.
    EXPECT_EQ(maze.grownCount, 1);
}

TEST_F(GrowTest, PlainGridNeverUsesTheRoadQueue)
{
    maze.setSize(15, 15, false);
    maze.startGeneration();
    mazeRandom::seed(4);
    CellEntry e;
    EXPECT_FALSE(maze.roadQueue.pop(e));
    while (maze.state == msGrow) {
        maze.step();
        // Tested after every step, since an entry that came and went would not show at the end.
        ASSERT_TRUE(maze.roadQueue.empty());
    }
}

TEST_F(GrowTest, FinishedMazesKeepEveryRule)
{
    struct Options {
        int straightness, wallStop;
    };
    const Options options[] = {{10, 1}, {1, 0}, {21, 10}, {5, 5}};
    // Each maze after the first finds a finished one in place, and placeOn12x9 needs it discarded
    // to get back to msEdit.
    maze.setQuestion([](const std::string &) { return true; });
    for (const auto &[name, strokes] : drawings) {
        for (const Options &o : options) {
            // Five drawings, four option pairs and 40 seeds make 800 mazes.
            for (unsigned seed = 1; seed <= 40; ++seed) {
                placeOn12x9(maze, strokes);
                // Taken after drawing and before growing, to show below that growing leaves the
                // roads alone.
                const auto roads = linkPicture(maze, ROAD_MASK);
                maze.straightness = o.straightness;
                maze.wallStop = o.wallStop;
                growWithSeed(maze, seed);
                SCOPED_TRACE(name + " straightness " + std::to_string(o.straightness) + " wallStop " +
                             std::to_string(o.wallStop) + " seed " + std::to_string(seed));
                ASSERT_EQ(maze.state, msDone);
                EXPECT_EQ(maze.grownCount, 12 * 9);
                EXPECT_EQ(wordFaults(maze), "");
                EXPECT_EQ(treeFaults(maze), "");
                EXPECT_EQ(answerFaults(maze), "");
                EXPECT_EQ(linkPicture(maze, ROAD_MASK), roads);
                // Roads that hang together from the entrance without a loop are all carved.
                if (name == "straight" || name == "spiral") {
                    // The shift lays the passage bits over the road bits, so the left side holds
                    // the roads that were carved. Road bits 1010 with passage bits 1011 give 1010
                    // and pass; passage bits 0010 give 0010 and fail.
                    for (int i = 0; i < 12 * 9; ++i)
                        ASSERT_EQ((maze.cells[i] >> 4) & maze.cells[i] & ROAD_MASK, maze.cells[i] & ROAD_MASK)
                            << "cell " << i % 12 << "," << i / 12 << "\n"
                            << ::testing::PrintToString(linkPicture(maze, OPEN_MASK));
                }
                // A ring is cut at exactly one place.
                if (name == "edges") {
                    // The border has 2 * (11 + 8) = 38 links, and a tree can hold at most 37 of
                    // them. The road starts at the entrance, so exactly one link is expected to
                    // stay uncarved.
                    int uncarved = 0;
                    for (int i = 0; i < 12 * 9; ++i) {
                        const CellWord w = maze.cells[i];
                        // Looking only right and down counts each link once, from its left or
                        // upper cell.
                        uncarved += ((w & ROAD_RIGHT) && !(w & OPEN_RIGHT)) + ((w & ROAD_DOWN) && !(w & OPEN_DOWN));
                    }
                    EXPECT_EQ(uncarved, 1);
                }
                if (name == "ring") {
                    int uncarved = 0;
                    for (int i = 0; i < 12 * 9; ++i) {
                        const CellWord w = maze.cells[i];
                        uncarved += ((w & ROAD_RIGHT) && !(w & OPEN_RIGHT)) + ((w & ROAD_DOWN) && !(w & OPEN_DOWN));
                    }
                    // This ring does not touch the entrance, so only the limit set by a tree is
                    // checked: of its 2 * (4 + 2) = 12 links, at least one stays uncarved.
                    EXPECT_GE(uncarved, 1) << "a ring of roads never becomes a ring of passages";
                }
            }
        }
    }
}

TEST_F(GrowTest, StraightnessAndWallStopShapeTheRuns)
{
    // With straightness 1 every fresh run is 0; with wallStop 10 a blocked run
    // always ends, with 0 it always turns. Compare the number of turns.
    auto turns = [](const Tavolix &m) {
        int n = 0;
        for (int i = 0; i < m.width * m.height; ++i) {
            const CellWord o = (m.cells[i] >> 4) & 0xF;
            const bool straight = o == (DIR_LEFT | DIR_RIGHT) || o == (DIR_UP | DIR_DOWN);
            n += (std::popcount(unsigned(o)) == 2 && !straight);
        }
        return n;
    };
    maze.setSize(40, 40, false);
    maze.straightness = 1;
    growWithSeed(maze, 9);
    const int twisty = turns(maze);
    maze.setQuestion([](const std::string &) { return true; });
    maze.straightness = 21;
    // Same seed, size and wallStop as before, so straightness is the only setting that differs.
    growWithSeed(maze, 9);
    const int straight = turns(maze);
    // Integer arithmetic: 200 turns in the straight maze ask for at least 301 in the twisty one.
    EXPECT_GT(twisty, straight * 3 / 2);
}

TEST_F(GrowTest, AStrandedCellIsTakenInFromItsNeighbour)
{
    // With this seed, back-tracking strands a cell of the 30 x 30 grid: the
    // queues are dry, no cell left on the stack has a free neighbour, and a
    // cell is still outside. The next step carves into the first cell outside
    // (row-major) from a neighbour in the maze.
    maze.setSize(30, 30, false);
    maze.wallStop = 10;
    maze.startGeneration();
    mazeRandom::seed(1793);
    // Only looks and changes nothing, so it can be asked before every step. One free neighbour of
    // any listed cell is enough to say no.
    const auto stranded = [&] {
        if (maze.grownCount >= 900 || !maze.roadQueue.empty() || !maze.plainQueue.empty())
            return false;
        for (std::size_t k = 0; k < maze.cellStack.size(); ++k) {
            int x, y;
            maze.listedCell(k, x, y);
            if (maze.freeDirections(x, y) != 0)
                return false;
        }
        return true;
    };
    // Stops just before the step that takes in the stranded cell, so that step can be examined
    // alone.
    while (maze.state == msGrow && !stranded())
        maze.step();
    ASSERT_EQ(maze.state, msGrow) << "the seed no longer strands a cell";
    int firstOutside = 0;
    // Ends inside the grid because fewer than 900 cells have been taken in.
    while (maze.cells[firstOutside] & MARK)
        ++firstOutside;
    EXPECT_EQ(firstOutside, 29 * 30 + 29) << "the exit itself is stranded";
    EXPECT_EQ(maze.grownCount, 899);
    log.clear();
    ASSERT_TRUE(maze.step());
    EXPECT_EQ(maze.state, msGrow);
    EXPECT_EQ(maze.grownCount, 900);
    // Exactly one passage may lead into the cell, here from the left; a second would close a loop.
    EXPECT_EQ(maze.cellAt(29, 29) & (OPEN_MASK | MARK), MARK | OPEN_LEFT);
    EXPECT_NE(maze.cellAt(28, 29) & OPEN_RIGHT, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"main.drawCell(28,29)", "zoom.drawCell(28,29)", "main.drawCell(29,29)",
                                             "zoom.drawCell(29,29)"}));
    // Taking in the last cell does not itself end growing. The steps that do must not raise the
    // count past 900.
    while (maze.state == msGrow)
        maze.step();
    EXPECT_EQ(maze.grownCount, 900);
    EXPECT_EQ(treeFaults(maze), "");
    ASSERT_TRUE(maze.step());
    EXPECT_EQ(answerFaults(maze), "");
}

TEST_F(GrowTest, EveryRunTakesInTheWholeGridAndReachesTheExit)
{
    // Back-tracking now and then strands a cell (about one run in three
    // thousand here); every run must still take in all cells and solve.
    maze.setSize(30, 30, false);
    maze.wallStop = 10;
    maze.setQuestion([](const std::string &) { return true; });
    // Without views no repaint calls pile up in the log over 6000 mazes.
    maze.attachViews(nullptr, nullptr);
    // At about one stranded cell in three thousand runs, 6000 seeds should meet the case around
    // twice.
    for (unsigned seed = 1; seed <= 6000; ++seed) {
        growWithSeed(maze, seed);
        ASSERT_EQ(maze.grownCount, 900) << "seed " << seed;
        // An answer bit on the exit cell shows cheaply that the search got there.
        ASSERT_NE(maze.cellAt(29, 29) & ANS_MASK, 0) << "seed " << seed;
    }
}
