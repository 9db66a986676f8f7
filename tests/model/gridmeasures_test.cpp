// SPDX-License-Identifier: MIT
// The measures of mazes on every kind of grid, read through the grid maze's graph.
#include "grid/gridmaze.h"
#include "grid/gridmazegraph.h"
#include "mazecheck.h"
#include "mazegrade.h"
#include "mazerandom.h"
#include "measurewalk.h"
#include "squaremazegraph.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

namespace {

// Cuts the grid to a disc around its middle when asked.
void cutDisc(GridMaze &maze)
{
    const GridGeometry geometry(maze.topology());
    const double mx = geometry.extentX() / 2, my = geometry.extentY() / 2;
    const double r = std::min(mx, my) * 0.9;
    std::vector<std::uint8_t> inside(maze.cellCount());
    for (std::uint32_t c = 0; c < maze.cellCount(); ++c) {
        const GridPoint p = geometry.centre(c);
        inside[c] = (p.x - mx) * (p.x - mx) + (p.y - my) * (p.y - my) <= r * r;
    }
    ASSERT_TRUE(maze.applyShape(inside));
}

void grow(GridMaze &maze, std::uint32_t seed)
{
    maze.dropMaze();
    ASSERT_TRUE(maze.startGeneration(seed));
    while (maze.step()) {
    }
    ASSERT_TRUE(maze.done());
}

// Whether a cell of a whole grid lies on its rim, from its place alone.
bool onRim(const GridTopology &topo, std::uint32_t c)
{
    int a, b;
    topo.place(c, a, b);
    const GridSpec &s = topo.spec();
    if (s.kind == GridKind::Circle)
        return a == s.rings - 1;
    if (s.kind == GridKind::Triangle) {
        // Only the cells pointing away from the top or bottom edge have a side on it.
        const bool up = (a + b) % 2 == 0;
        return a == 0 || a == s.width - 1 || (b == 0 && !up) || (b == s.height - 1 && up);
    }
    return a == 0 || b == 0 || a == s.width - 1 || b == s.height - 1;
}

TEST(GridMeasuresTest, MeasuresOfGrownMazesAgreeWithTheMaze)
{
    const struct {
        GridSpec spec;
        bool disc;
    } cases[] = {
        {GridSpec::planar(GridKind::Square, 30, 20), false}, {GridSpec::planar(GridKind::Hex, 20, 20), false},
        {GridSpec::planar(GridKind::Triangle, 24, 16), false}, {GridSpec::circle(10), false},
        {GridSpec::planar(GridKind::Hex, 30, 30), true},      {GridSpec::planar(GridKind::Triangle, 30, 30), true},
    };
    MeasureWork work;
    for (const auto &c : cases) {
        GridMaze maze(c.spec);
        if (c.disc)
            cutDisc(maze);
        const GridTopology &topo = maze.topology();
        int graded = 0;
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(std::string(gridKindName(c.spec.kind)) + (c.disc ? " disc" : "") + " seed " +
                         std::to_string(seed));
            grow(maze, seed);
            const MazeMeasures m = measureMaze(GridMazeGraph(maze), work);
            const std::vector<std::uint32_t> answer = maze.answerPath();
            EXPECT_EQ(m.answerCells, std::int64_t(answer.size()));
            EXPECT_EQ(m.insideCells, maze.insideCount());
            EXPECT_EQ(m.branchCells, m.insideCells - m.answerCells);
            EXPECT_GT(m.shortestCells, 1);
            EXPECT_LE(m.shortestCells, m.answerCells);
            // Dead ends: inside cells with one passage, the ends not counted.
            std::int64_t deadEnds = 0;
            for (std::uint32_t k = 0; k < maze.cellCount(); ++k)
                deadEnds += !maze.isOutside(k) && k != maze.entranceCell() && k != maze.exitCell() &&
                            std::popcount(unsigned(maze.passages(k))) == 1;
            EXPECT_EQ(m.deadEnds, deadEnds);
            // Wrong turns: the passages off the answer from each of its cells but the exit.
            std::int64_t wrong = 0, rim = 0;
            for (const std::uint32_t k : answer) {
                if (k != maze.exitCell())
                    wrong += std::popcount(unsigned(maze.passages(k) & ~maze.answer(k)));
                rim += onRim(topo, k);
            }
            EXPECT_EQ(m.wrongTurns, wrong);
            // On a whole grid the answer's cells beside the wall are those on the rim.
            if (!c.disc) {
                EXPECT_EQ(m.wallCells, rim);
            } else {
                EXPECT_GE(m.wallCells, rim);
            }
            EXPECT_LE(m.luredCells, m.branchCells);
            const int grade = MazeGrade::of(m);
            EXPECT_GE(grade, MazeGrade::easiest);
            EXPECT_LE(grade, MazeGrade::hardest);
            graded += grade > MazeGrade::easiest;
        }
        // Not every maze of a kind comes out the easiest.
        EXPECT_GT(graded, 0) << gridKindName(c.spec.kind);
    }
}

// The square grid's maze is the square model's maze, and so are its measures.
TEST(GridMeasuresTest, SquareKindMeasuresAsTheSquareModel)
{
    Tavolix square;
    square.setQuestion([](const std::string &) { return true; });
    for (const bool disc : {false, true})
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(std::string(disc ? "disc" : "whole") + " seed " + std::to_string(seed));
            GridMaze maze(GridSpec::planar(GridKind::Square, 40, 30));
            square.confirmDiscard();
            square.setSize(40, 30, true);
            if (disc) {
                cutDisc(maze);
                for (std::uint32_t c = 0; c < maze.cellCount(); ++c)
                    if (maze.isOutside(c))
                        square.setOutside(int(c % 40), int(c / 40), true);
            }
            grow(maze, seed);
            growWithSeed(square, seed);
            const MazeMeasures a = measureMaze(GridMazeGraph(maze)), b = measureMaze(SquareMazeGraph(square));
            EXPECT_EQ(a.answerCells, b.answerCells);
            EXPECT_EQ(a.shortestCells, b.shortestCells);
            EXPECT_EQ(a.decisions, b.decisions);
            EXPECT_EQ(a.wrongTurns, b.wrongTurns);
            EXPECT_EQ(a.deadEnds, b.deadEnds);
            EXPECT_EQ(a.branchCells, b.branchCells);
            EXPECT_EQ(a.deepestBranch, b.deepestBranch);
            EXPECT_EQ(a.wallCells, b.wallCells);
            EXPECT_EQ(a.luredCells, b.luredCells);
            EXPECT_EQ(a.insideCells, b.insideCells);
            EXPECT_EQ(MazeGrade::of(a), MazeGrade::of(b));
        }
}

}
