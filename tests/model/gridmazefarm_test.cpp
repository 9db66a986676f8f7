// SPDX-License-Identifier: MIT
// Mazes of the hex, triangle and circle grids grown side by side: the farm
// hands out, for any number of threads, the mazes each seed grows alone,
// with the roads, shape, ends and options of the grid it was given.
#include "gradesearch.h"
#include "grid/gridmazefarm.h"
#include "grid/gridmazegraph.h"
#include "mazegrade.h"
#include "measurewalk.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct KindCase {
    const char *name;
    GridSpec spec;
};
const KindCase kinds[] = {
    {"hex", GridSpec::planar(GridKind::Hex, 16, 12)},
    {"triangle", GridSpec::planar(GridKind::Triangle, 20, 12)},
    {"circle", GridSpec::circle(8)},
};

// The grid with a hole, a road, its ends moved and a straightness of its own.
void prepare(GridMaze &maze)
{
    const std::uint32_t n = maze.cellCount();
    maze.setOutside(n / 2, true);
    maze.setOutside(n / 2 + 1, true);
    for (int slot = 0; slot < maze.topology().slotCount(); ++slot)
        if (maze.setRoad(n / 3, slot, true))
            break;
    maze.setEntrance(1);
    maze.setExit(n - 2);
    maze.setOptions(4, 3);
}

// Every cell's passages: the whole maze.
std::vector<std::uint8_t> passagesOf(const GridMaze &maze)
{
    std::vector<std::uint8_t> bits;
    for (std::uint32_t c = 0; c < maze.cellCount(); ++c)
        bits.push_back(maze.passages(c));
    return bits;
}

// Maze k grown alone in this thread, from the seed first + k or by the grade
// search starting there.
std::vector<std::uint8_t> alone(const GridSpec &spec, int k, std::uint32_t first, int wanted)
{
    GridMaze maze(spec);
    prepare(maze);
    MeasureWork work;
    const auto attempt = [&](std::uint32_t seed) { return GridMazeFarm::grow(maze, seed, work); };
    if (wanted == 0)
        attempt(first + std::uint32_t(k));
    else
        GradeSearch::run(wanted, first + std::uint32_t(k), attempt, GradeSearch::growingsFor(maze.insideCount()),
                         std::chrono::hours(1));
    return passagesOf(maze);
}
}

TEST(GridMazeFarm, AnyNumberOfThreadsHandsOutTheMazesEachSeedGrowsAlone)
{
    constexpr int count = 7;
    constexpr std::uint32_t first = 300;
    const auto wanted = [](int k) { return k % 3 == 1 ? 1 + k % 5 : 0; };
    for (const KindCase &kind : kinds) {
        SCOPED_TRACE(kind.name);
        GridMaze roads(kind.spec);
        prepare(roads);
        std::vector<std::vector<std::uint8_t>> expected;
        for (int k = 0; k < count; ++k)
            expected.push_back(alone(kind.spec, k, first, wanted(k)));
        for (int jobs : {1, 3, 5}) {
            SCOPED_TRACE("jobs " + std::to_string(jobs));
            GridMazeFarm farm(roads, {count, first, wanted, jobs, {}});
            for (int k = 0; k < count; ++k) {
                GridMazeFarm::Grown *grown = farm.next();
                ASSERT_NE(grown, nullptr) << k;
                const GridMaze &maze = grown->maze;
                EXPECT_EQ(grown->k, k);
                EXPECT_TRUE(maze.done());
                EXPECT_EQ(maze.entranceCell(), 1u);
                EXPECT_EQ(maze.exitCell(), maze.cellCount() - 2);
                EXPECT_TRUE(maze.isOutside(maze.cellCount() / 2));
                EXPECT_EQ(maze.straightness(), 4);
                EXPECT_EQ(grown->grade, MazeGrade::of(measureMaze(GridMazeGraph(maze))));
                EXPECT_TRUE(passagesOf(maze) == expected[std::size_t(k)]) << "maze " << k;
            }
            EXPECT_EQ(farm.next(), nullptr) << "nothing after the last maze";
        }
        EXPECT_FALSE(roads.done()) << "the grid the roads came from is not grown";
    }
}
