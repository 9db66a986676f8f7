// SPDX-License-Identifier: MIT
#include "gridmazefarm.h"

#include "../mazefarm.h"
#include "../measurewalk.h"
#include "gridmazegraph.h"

// The roads and shape are copied in full before start(), because make() reads them and is a
// virtual call that needs this class already built.
GridMazeFarm::GridMazeFarm(const GridMaze &roads, Order order)
    : MazeFarmCore(MazeFarm::coreOrder(std::move(order))), spec(roads.topology().spec()),
      straightness(roads.straightness()), wallStop(roads.wallStop())
{
    for (std::uint32_t c = 0; c < roads.cellCount(); ++c) {
        roadBits.push_back(roads.roads(c));
        shapeFlags.push_back(roads.shapeFlags(c));
    }
    start();
}

GridMazeFarm::~GridMazeFarm()
{
    // Called here and not left to the base destructor, by which time the copies and the overrides
    // that growing uses would be gone.
    finish();
}

std::unique_ptr<MazeFarmCore::Grown> GridMazeFarm::make() const
{
    // Built from the same spec, so cell c has the same index as in the copies.
    auto grown = std::make_unique<Grown>(spec);
    for (std::uint32_t c = 0; c < grown->maze.cellCount(); ++c)
        grown->maze.restoreCell(c, roadBits[c], shapeFlags[c]);
    grown->maze.setOptions(straightness, wallStop);
    return grown;
}

void GridMazeFarm::back(MazeFarmCore::Grown &grown) const
{
    // The cast holds because the core's mazes come from make(), which builds this class's Grown.
    static_cast<Grown &>(grown).maze.dropMaze();
}

MazeMeasures GridMazeFarm::grow(GridMaze &maze, std::uint32_t seed, MeasureWork &work)
{
    maze.dropMaze();
    maze.startGeneration(seed);
    // Each step does its work inside the call, so the body stays empty; measuring waits until
    // step() returns false.
    while (maze.step()) {
    }
    return measureMaze(GridMazeGraph(maze), work);
}

MazeMeasures GridMazeFarm::growOnce(MazeFarmCore::Grown &grown, std::uint32_t seed, MeasureWork &work) const
{
    return grow(static_cast<Grown &>(grown).maze, seed, work);
}

std::int64_t GridMazeFarm::insideCount(const MazeFarmCore::Grown &grown) const
{
    return static_cast<const Grown &>(grown).maze.insideCount();
}
