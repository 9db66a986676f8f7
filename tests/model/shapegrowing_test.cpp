// SPDX-License-Identifier: MIT
// Growing and the answer search on shapes: every inside cell taken in once,
// the passages a tree over the inside cells, the answer from the entrance to
// the exit; and the shapes that are refused.
#include "mazecheck.h"
#include "mazerandom.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Grows mazes with fixed seeds on grids that have cells cut out, and checks the finished words or
// the refusal to start. In a mask '#' is an inside cell, '.' an outside one, and 'E' and 'X' are
// inside cells marked as entrance and exit; without such marks the first and last inside cells
// serve. cutShape turns a mask into a maze, checkShape judges it, and growWithSeed carries it
// through to the solved state, where shapeFaults gathers the checks. Tests of the start alone call
// startGeneration, which leaves a refused shape in msEdit.
const std::map<std::string, std::vector<std::string>> masks = {
    {"ring",
     {
         "..######..",
         ".########.",
         "###....###",
         "##......##",
         "###....###",
         ".########.",
         "..######..",
     }},
    {"two blocks joined",
     {
         "####......",
         "####......",
         "####......",
         "#########.",
         "......####",
         "......####",
         "......####",
     }},
    {"one-cell spiral",
     {
         "#########",
         "........#",
         "#######.#",
         "#.....#.#",
         "#.###.#.#",
         "#.#...#.#",
         "#.#####.#",
         "#.......#",
         "#########",
     }},
    {"entrance in the middle",
     {
         "#########",
         "#########",
         "#########",
         "#########",
         "####E####",
         "#########",
         "#########",
         "#########",
         "X########",
     }},
    // The first cell left out may have no neighbour in the maze on its left
    // or above: teeth hanging from a bar, entered at the bottom.
    {"comb entered below",
     {
         "...........#",
         "############",
         "#.#.#.#.#.#.",
         "#.#.#.#.#.#.",
         "#.#.#.#.#.#.",
         "#.#.#.#.#.#.",
         "X.#.#.#.#.E.",
     }},
    // With seed 8 (straightness 10, wall stop 1) back-tracking leaves cells
    // whose first in reading order has no neighbour in the maze.
    {"stranded behind outside cells",
     {
         "######",
         "######",
         "#..###",
         "###.##",
         "######",
         "#.###.",
         "#.##.#",
         "#.#.##",
         ".####.",
     }},
    {"scattered holes",
     {
         "###.####.###",
         "#.##..##.#.#",
         "##.##.#.###.",
         ".########.##",
         "##.#.##.##.#",
         "#.###.###.##",
         "##.#.#.##.##",
         "###.#######.",
     }},
};

// One pair of growing settings, copied into the maze before it grows.
struct Options {
    int straightness, wallStop;
};

// Returns the first fault as text, or an empty string when there is none. The state comes first,
// because the later checks look for a complete tree and an answer, which a maze still growing or
// unsolved does not have.
std::string shapeFaults(const Tavolix &maze)
{
    if (maze.state != msDone)
        return "not done";
    // A cell left behind, or one taken in twice, makes the two counts differ.
    if (std::int64_t(maze.grownCount) != maze.insideCount())
        return "took in " + std::to_string(maze.grownCount) + " of " + std::to_string(maze.insideCount());
    if (std::string f = wordFaults(maze); !f.empty())
        return f;
    if (std::string f = treeFaults(maze); !f.empty())
        return f;
    return answerFaults(maze);
}

}

TEST(ShapeGrowing, EveryMaskGrowsOneTreeOverItsInsideCellsAndTheAnswerJoinsTheEnds)
{
    // The first pair, together with seed 8, is what the "stranded behind outside cells" mask
    // needs; dropping that pair or ending the seeds before 8 would lose the case. In all, 7 masks,
    // 4 pairs and 12 seeds make 336 mazes.
    const Options options[] = {{10, 1}, {1, 0}, {21, 10}, {3, 5}};
    for (const auto &[name, mask] : masks) {
        for (const Options &o : options) {
            for (unsigned seed = 1; seed <= 12; ++seed) {
                Tavolix maze;
                maze.setQuestion([](const std::string &) { return true; });
                cutShape(maze, mask);
                // Roads from every inside cell of the top row down: they end at the shape.
                maze.drawRoadLine(0, 1, maze.width - 1, 1, true);
                // Taken before growing, to show afterwards that neither growing nor solving moved
                // the border of the shape.
                const std::vector<std::string> shape = shapePicture(maze);
                maze.straightness = o.straightness;
                maze.wallStop = o.wallStop;
                // A refused shape would stay in msEdit, so the test stops here with the mask's
                // name instead of reporting faults of a maze that never grew.
                ASSERT_EQ(maze.checkShape().problem, ShapeCheck::Ok) << name;
                growWithSeed(maze, seed);
                // Names the full combination, so that a single failing maze can be grown again by
                // itself.
                const std::string where = name + " straightness " + std::to_string(o.straightness) + " wallStop " +
                                          std::to_string(o.wallStop) + " seed " + std::to_string(seed);
                EXPECT_EQ("", shapeFaults(maze)) << where;
                EXPECT_EQ(shapePicture(maze), shape) << where;
            }
        }
    }
}

TEST(ShapeGrowing, GrowingStartsAtTheEntranceAndTheWholeRectangleAtTheTopLeft)
{
    for (const bool shaped : {false, true}) {
        Tavolix maze;
        maze.setSize(9, 7, true);
        if (shaped)
            maze.setEntrance(4, 3);
        // This takes in the starting cell alone: the stack then holds one cell and grownCount is
        // already 1.
        maze.startGeneration();
        ASSERT_EQ(maze.state, msGrow);
        ASSERT_EQ(maze.cellStack.size(), 1u);
        // Starting from -1 keeps an unwritten result from passing for the cell (0, 0).
        int x = -1, y = -1;
        maze.listedCell(0, x, y);
        EXPECT_EQ(std::make_pair(x, y), shaped ? std::make_pair(4, 3) : std::make_pair(0, 0));
        EXPECT_EQ(maze.grownCount, 1);
        EXPECT_EQ(maze.insideCount(), 63);
    }
}

TEST(ShapeGrowing, ABadShapeIsRefusedWithNoWordChanged)
{
    struct Case {
        const char *what;
        std::vector<std::string> mask;
        ShapeCheck::Problem problem;
        int parts;
    };
    // Parts are joined through the sides of cells, so two blocks meeting at a corner count as two.
    // A single inside cell is both the first and the last, which puts the exit on the entrance.
    // The last mask differs from the block inside a ring in that its inner column reaches the ring
    // through (2, 4).
    const std::vector<Case> cases = {
        {"no inside cell", {"......", "......", "......", "......", "......", "......"}, ShapeCheck::NoInside, 0},
        {"one inside cell",
         {"......", "......", "..#...", "......", "......", "......"},
         ShapeCheck::ExitOnEntrance,
         1},
        {"three parts",
         {"##....", "##..#.", "....#.", "#.....", "#.....", "#....."},
         ShapeCheck::Parts,
         3},
        {"parts touching only at a corner",
         {"##....", "##....", "..##..", "..##..", "......", "......"},
         ShapeCheck::Parts,
         2},
        {"a block inside a ring", {"######", "#....#", "#.##.#", "#.##.#", "#....#", "######"}, ShapeCheck::Parts, 2},
        {"one part", {"######", "#....#", "#.#..#", "#.#..#", "#.####", "######"}, ShapeCheck::Ok, 1},
    };
    for (const Case &c : cases) {
        Tavolix maze;
        cutShape(maze, c.mask);
        // Where both cells are inside, this gives the grid a road that a refused start must leave
        // alone.
        maze.drawRoadLine(0, 0, 1, 0, true);
        const ShapeCheck check = maze.checkShape();
        EXPECT_EQ(check.problem, c.problem) << c.what;
        EXPECT_EQ(check.parts, c.parts) << c.what;
        // The sound shape is here for checkShape alone; starting it would rightly change words.
        if (c.problem == ShapeCheck::Ok)
            continue;
        const std::vector<CellWord> before(maze.cells, maze.cells + 36);
        maze.startGeneration();
        EXPECT_EQ(maze.state, msEdit) << c.what;
        EXPECT_EQ(std::vector<CellWord>(maze.cells, maze.cells + 36), before) << c.what;
    }
}

TEST(ShapeGrowing, ExitOnTheEntranceAfterTheCellsBehindItWentIsRefused)
{
    Tavolix maze;
    maze.setSize(6, 6, true);
    // Accepted at this point, because the default exit is still (5, 5).
    ASSERT_TRUE(maze.setEntrance(2, 5));
    // The last inside cell, the default exit, is now the entrance.
    maze.drawShapeLine(3, 5, 5, 5, true);
    EXPECT_EQ(maze.checkShape().problem, ShapeCheck::ExitOnEntrance);
    maze.startGeneration();
    EXPECT_EQ(maze.state, msEdit);
}

TEST(ShapeGrowing, TheAnswerRunsFromTheEntranceToTheExitAndOutsideCellsStayBare)
{
    // A corridor from the middle of the top row down the left side, then
    // along the bottom: one way only.
    Tavolix maze;
    maze.setQuestion([](const std::string &) { return true; });
    cutShape(maze, {
                       "###E##",
                       "#.....",
                       "#.....",
                       "#.....",
                       "#.....",
                       "####X.",
                   });
    growWithSeed(maze, 7);
    EXPECT_EQ("", shapeFaults(maze));
    // Three links left along the top row, five down the left side and four right along the bottom.
    // The two cells right of the entrance are a dead end and carry no answer.
    EXPECT_EQ(countLinks(maze, ANS_MASK), 3 + 5 + 4);
    for (int i = 0; i < 36; ++i)
        if (maze.cells[i] & OUTSIDE) {
            // The whole word is compared, so a passage, road or answer bit in an outside cell
            // would show.
            EXPECT_EQ(maze.cells[i], OUTSIDE) << "cell " << i;
        }
    // Thrown away and grown again, the shape and the ends are still there.
    maze.confirmDiscard();
    // Discarding leads back to editing, and growWithSeed can then start again on the same shape
    // with another seed.
    ASSERT_EQ(maze.state, msEdit);
    EXPECT_EQ(maze.cellAt(3, 0) & ENTRANCE, ENTRANCE);
    EXPECT_EQ(maze.cellAt(4, 5) & EXIT, EXIT);
    growWithSeed(maze, 8);
    EXPECT_EQ("", shapeFaults(maze));
}

TEST(ShapeGrowing, TheDefaultEndsMarkedGrowTheSameMazeAsNoMarks)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        Tavolix plain, marked;
        for (Tavolix *maze : {&plain, &marked}) {
            maze->setSize(14, 9, true);
            maze->drawRoadLine(2, 2, 11, 6, true);
        }
        // These are the cells the defaults fall on in a full 14 x 9 grid, so the two mazes differ
        // in their marks and nothing else.
        ASSERT_TRUE(marked.setEntrance(0, 0));
        ASSERT_TRUE(marked.setExit(13, 8));
        growWithSeed(plain, seed);
        growWithSeed(marked, seed);
        // Without this, two mazes that both failed to grow would compare as equal.
        ASSERT_EQ(marked.state, msDone);
        // The shape bits are masked out of the marked maze alone. The plain one is compared whole,
        // so default ends must leave no mark in its words, and the rest must match cell for cell
        // under the same seed.
        for (int i = 0; i < 14 * 9; ++i)
            EXPECT_EQ(marked.cells[i] & CellWord(~SHAPE_MASK), plain.cells[i]) << "seed " << seed << " cell " << i;
    }
}
