// SPDX-License-Identifier: MIT
// Hex, triangle and circle mazes that must never change: for a few sizes,
// options, roads, holes and seeds, the finished passages, the answer and the
// number of steps are pinned as hashes. Speed work on the growing, the
// neighbours or the answer search that alters a single draw fails here.
#include "fnv.h"
#include "grid/gridgeometry.h"
#include "grid/gridmaze.h"
#include "mazerandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

enum class Extra { None, Roads, Hole };

struct Case {
    const char *name;
    GridSpec spec;
    Extra extra;
    int straightness, wallStop;
    unsigned seed;
    int steps;
    std::uint64_t hash;
};

// A road along the middle row (the middle ring for the circle, closing a
// loop that must be cut) and one across the rows (rings).
void layRoads(GridMaze &maze)
{
    const GridTopology &t = maze.topology();
    const GridGeometry g(t);
    const double w = g.extentX(), h = g.extentY();
    const auto along = [&](GridPoint a, GridPoint b) {
        std::vector<std::uint32_t> path;
        for (int k = 0; k <= 1000; ++k) {
            const std::uint32_t c = g.cellAtPoint({a.x + (b.x - a.x) * k / 1000, a.y + (b.y - a.y) * k / 1000});
            if (c != GridTopology::none && (path.empty() || path.back() != c))
                path.push_back(c);
        }
        maze.drawRoadPath(path, true);
    };
    along({0.05 * w, 0.5 * h}, {0.95 * w, 0.55 * h});
    along({0.4 * w, 0.05 * h}, {0.45 * w, 0.95 * h});
    int roadCells = 0;
    for (std::uint32_t c = 0; c < t.cellCount(); ++c)
        roadCells += maze.roads(c) != 0;
    EXPECT_GT(roadCells, 20);
}

// A round hole off the middle: the cells left form one part.
void cutHole(GridMaze &maze)
{
    const GridTopology &t = maze.topology();
    const GridGeometry g(t);
    const double w = g.extentX(), h = g.extentY(), r = std::min(w, h) * 0.15;
    std::vector<std::uint8_t> inside(t.cellCount(), 1);
    for (std::uint32_t c = 0; c < t.cellCount(); ++c) {
        const GridPoint p = g.centre(c);
        inside[c] = std::hypot(p.x - 0.3 * w, p.y - 0.4 * h) >= r;
    }
    EXPECT_TRUE(maze.applyShape(inside));
    EXPECT_EQ(maze.checkShape().problem, ShapeCheck::Ok);
}

struct Result {
    int steps = 0;
    std::uint64_t hash = 0;
};

Result grow(const Case &c)
{
    GridMaze maze(c.spec);
    if (c.extra == Extra::Roads)
        layRoads(maze);
    if (c.extra == Extra::Hole)
        cutHole(maze);
    maze.setOptions(c.straightness, c.wallStop);
    Result r;
    EXPECT_TRUE(maze.startGeneration(c.seed));
    while (maze.step())
        ++r.steps;
    EXPECT_TRUE(maze.done());
    EXPECT_EQ(maze.grownCount(), maze.insideCount());
    Fnv f;
    for (std::uint32_t cell = 0; cell < maze.cellCount(); ++cell) {
        f.add(maze.passages(cell), 1);
        f.add(maze.answer(cell), 1);
    }
    for (const std::uint32_t cell : maze.answerPath())
        f.add(cell, 4);
    r.hash = f.h;
    return r;
}

// The values were taken from the code before the speed work on the grids.
const Case cases[] = {
 {"hex 40x30", GridSpec::planar(GridKind::Hex, 40, 30), Extra::None, 10, 1, 1, 1233, 0x1887c444e45069f8ull},
 {"hex 57x41 twisty, always turning", GridSpec::planar(GridKind::Hex, 57, 41), Extra::None, 1, 0, 9, 2392,
  0xb4b825cf9797536eull},
 {"hex 61x43 straight, always stopping", GridSpec::planar(GridKind::Hex, 61, 43), Extra::None, 21, 10, 4, 2734,
  0x42b664ad3df64e8eull},
 {"hex 50x40 roads", GridSpec::planar(GridKind::Hex, 50, 40), Extra::Roads, 10, 1, 3, 2038, 0x0793c40c66e5d8ffull},
 {"hex 50x40 hole", GridSpec::planar(GridKind::Hex, 50, 40), Extra::Hole, 10, 1, 5, 1949, 0x54368937aceec33eull},
 {"hex 400x300", GridSpec::planar(GridKind::Hex, 400, 300), Extra::None, 10, 1, 11, 122607, 0x39a74e24b1539a97ull},
 {"triangle 40x30", GridSpec::planar(GridKind::Triangle, 40, 30), Extra::None, 10, 1, 1, 1232, 0xb5122ccdb121fa61ull},
 {"triangle 57x41 twisty, always turning", GridSpec::planar(GridKind::Triangle, 57, 41), Extra::None, 1, 0, 9, 2413,
  0x472b7ed8ef06d0fcull},
 {"triangle 61x43 straight, always stopping", GridSpec::planar(GridKind::Triangle, 61, 43), Extra::None, 21, 10, 4,
  2713, 0x8dd075412ee8a72cull},
 {"triangle 50x40 roads", GridSpec::planar(GridKind::Triangle, 50, 40), Extra::Roads, 10, 1, 3, 2043,
  0xedfa4226edf91249ull},
 {"triangle 50x40 hole", GridSpec::planar(GridKind::Triangle, 50, 40), Extra::Hole, 10, 1, 5, 1949,
  0x88abf54905e1719bull},
 {"triangle 400x300", GridSpec::planar(GridKind::Triangle, 400, 300), Extra::None, 10, 1, 11, 123444,
  0xa3ed5e3279fad3b5ull},
 {"circle 5 rings", GridSpec::circle(5), Extra::None, 10, 1, 1, 70, 0x967269a70bdf5d4eull},
 {"circle 13 rings", GridSpec::circle(13), Extra::None, 10, 1, 2, 486, 0x1c509351101ce6f2ull},
 {"circle 30 rings twisty, always turning", GridSpec::circle(30), Extra::None, 1, 0, 9, 2855, 0x6a0e056adfe90d96ull},
 {"circle 31 rings straight, always stopping", GridSpec::circle(31), Extra::None, 21, 10, 4, 3091,
  0x4c56890fb5c89d2bull},
 {"circle 40 rings roads", GridSpec::circle(40), Extra::Roads, 10, 1, 3, 4789, 0x90cb3ada568e17bfull},
 {"circle 40 rings hole", GridSpec::circle(40), Extra::Hole, 10, 1, 5, 4359, 0xca85e86e3deb08fbull},
 {"circle 200 rings", GridSpec::circle(200), Extra::None, 10, 1, 11, 120932, 0xfb38c5408aace462ull},
};

}

TEST(GridFixedMazes, EveryPinnedMazeComesOutTheSame)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = grow(c);
        EXPECT_EQ(r.steps, c.steps);
        EXPECT_EQ(r.hash, c.hash);
    }
}
