// SPDX-License-Identifier: MIT
// On the square grid the grid maze grows exactly the square model's mazes:
// the same seed, options, roads and shape give the same passages, cell by cell.
#include "grid/gridmaze.h"
#include "mazecheck.h"
#include "mazerandom.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Grows one maze in the square model and again in a grid maze of the square kind, and demands the
// same passages and answer bits in each cell. prepare sets size, roads, shape and ends on the
// square model alone and copyInto carries them over, so both growings start from one description.
// The match rests on both growings starting from the same seed and options. The second test grows
// nothing: it breaks a shape into parts and compares the cells that joining brings back in.
enum Extra { plain, roads, disc, discAndRoads, joined, ends };

// A grid maze with the square model's roads, shape and ends.
void copyInto(const Tavolix &square, GridMaze &maze)
{
    // Both models number cells row by row, so the square model's index i serves unchanged as the
    // grid maze's cell number.
    std::vector<std::uint8_t> inside(std::size_t(square.width) * std::size_t(square.height));
    for (std::size_t i = 0; i < inside.size(); ++i)
        inside[i] = !(square.cells[i] & OUTSIDE);
    maze.applyShape(inside);
    for (std::uint32_t i = 0; i < inside.size(); ++i)
        for (int s = 0; s < 4; ++s) {
            // The low four bits of a cell are its roads, and bit s matches slot s: left, right,
            // up, down. A road marked in both of its cells is set twice, and the second call has
            // to succeed too.
            if (square.cells[i] >> s & 1) {
                EXPECT_TRUE(maze.setRoad(i, s, true));
            }
        }
    for (std::uint32_t i = 0; i < inside.size(); ++i) {
        if (square.cells[i] & ENTRANCE)
            maze.setEntrance(i);
        if (square.cells[i] & EXIT)
            maze.setExit(i);
    }
}

void prepare(Tavolix &square, int w, int h, Extra extra)
{
    square.setSize(w, h, true);
    if (extra == roads || extra == discAndRoads) {
        for (int y = 2; y < h; y += 7)
            square.drawRoadLine(0, y, w - 1, y, true);
        square.drawRoadLine(0, 0, w - 1, h - 1, true);
        square.drawRoadLine(w - 1, 0, 0, h - 1, true);
    }
    if (extra == disc || extra == discAndRoads || extra == joined) {
        const double r = std::min(w, h) / 2.0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The half puts dx and dy at the cell's centre, so the disc is symmetric: at width
                // 50 the outer columns give -24.5 and 24.5.
                const double dx = x + 0.5 - w / 2.0, dy = y + 0.5 - h / 2.0;
                // At width 60 dx is x - 29.5, so columns 29 and 30 are taken out and the disc
                // falls into two halves.
                const bool hole = extra == joined && std::abs(dx) < 1.5; // a cut down the middle
                if (dx * dx + dy * dy > r * r || hole)
                    square.setOutside(x, y, true);
            }
    }
    // Without the join the shape would stay in two parts and fail the shape check made before
    // growing.
    if (extra == joined) {
        ASSERT_TRUE(square.joinParts());
    }
    if (extra == ends) {
        square.setEntrance(w / 2, h / 2);
        square.setExit(1, h - 2);
    }
}

}

TEST(GridMazeSquareTest, SamePassagesAsTheSquareModel)
{
    struct Case {
        int w, h;
        Extra extra;
    };
    const Case cases[] = {
        {10, 10, plain}, {37, 23, plain}, {120, 90, plain}, {40, 40, roads},  {61, 47, roads},
        {50, 50, disc},  {41, 63, discAndRoads}, {60, 44, joined}, {30, 30, ends}, {200, 150, roads},
    };
    const int options[][2] = {{10, 1}, {1, 0}, {21, 10}, {5, 5}};
    Tavolix square;
    square.setQuestion([](const std::string &) { return true; });
    for (const Case &c : cases)
        for (const auto &opt : options)
            for (unsigned seed = 1; seed <= 6; ++seed) {
                SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " extra " + std::to_string(c.extra) +
                             " straightness " + std::to_string(opt[0]) + " wallStop " + std::to_string(opt[1]) +
                             " seed " + std::to_string(seed));
                // The square model still holds the maze of the round before, so giving it up is
                // settled before prepare sets the next one.
                square.confirmDiscard();
                prepare(square, c.w, c.h, c.extra);
                square.straightness = opt[0];
                square.wallStop = opt[1];
                GridMaze maze(GridSpec::planar(GridKind::Square, c.w, c.h));
                copyInto(square, maze);
                maze.setOptions(opt[0], opt[1]);
                ASSERT_EQ(maze.checkShape().problem, ShapeCheck::Ok);
                ASSERT_EQ(square.checkShape().problem, ShapeCheck::Ok);
                growWithSeed(square, seed);
                ASSERT_EQ(square.state, msDone);
                ASSERT_TRUE(maze.startGeneration());
                // Seeded after startGeneration and right before the first step, because the square
                // model's growing has already drawn from the generator.
                mazeRandom::seed(seed);
                while (maze.step()) {
                }
                ASSERT_TRUE(maze.done());
                ASSERT_EQ(maze.grownCount(), square.grownCount);
                int differing = 0;
                for (std::uint32_t i = 0; i < maze.cellCount(); ++i) {
                    // The shift brings the open bits down to slot bits: a cell with bits 4 and 6
                    // set gives 5, passages in slots 0 and 2. A cell can count twice, once here
                    // and once for its answer.
                    differing += maze.passages(i) != ((square.cells[i] & OPEN_MASK) >> 4);
                    differing += maze.answer(i) != ((square.cells[i] & ANS_MASK) >> 8);
                }
                ASSERT_EQ(differing, 0);
            }
}

// The shape's parts joined on the grid maze are those the square model joins.
TEST(GridMazeSquareTest, SameJoinsAsTheSquareModel)
{
    Tavolix square;
    for (const int w : {30, 57}) {
        square.setSize(w, 40, true);
        // Blocks and bars apart from each other.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < w; ++x)
                if (!((x % 13 < 7 && y % 11 < 6) || (x % 19 == 3 && y > 20)))
                    square.setOutside(x, y, true);
        GridMaze maze(GridSpec::planar(GridKind::Square, w, 40));
        copyInto(square, maze);
        // At width 30 the pattern leaves twelve blocks; the bar at x = 3 links two of them and the
        // bar at x = 22 stands alone, which makes twelve parts.
        ASSERT_GT(square.checkShape().parts, 4);
        EXPECT_EQ(maze.checkShape().parts, square.checkShape().parts);
        ASSERT_TRUE(square.joinParts());
        ASSERT_TRUE(maze.joinParts());
        for (std::uint32_t i = 0; i < maze.cellCount(); ++i)
            ASSERT_EQ(maze.isOutside(i), bool(square.cells[i] & OUTSIDE)) << "width " << w << " cell " << i;
    }
}
