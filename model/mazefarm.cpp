// SPDX-License-Identifier: MIT
#include "mazefarm.h"

#include "mazerandom.h"
#include "measurewalk.h"
#include "squaremazegraph.h"

#include <algorithm>

// Supplies the square-maze side of a threaded farm, whose base class calls the overrides here from
// its threads. The constructor copies the cells and growing options, and starts the threads last,
// when that copy is complete. For each maze, back puts the copied state into a Tavolix, and
// growOnce grows it from a seed and measures it.
MazeFarm::MazeFarm(const Tavolix &roads, Order given)
    : MazeFarmCore(coreOrder(std::move(given))), width(roads.width), height(roads.height),
      straightness(roads.straightness), wallStop(roads.wallStop)
{
    const std::size_t total = std::size_t(width) * std::size_t(height);
    words.assign(roads.cells, roads.cells + total);
    for (CellWord &w : words)
        w &= KEEP_ROADS;
    start();
}

MazeFarm::~MazeFarm()
{
    // The threads use this class's overrides and words, so they must be joined before those go;
    // the base destructor would be too late.
    finish();
}

std::unique_ptr<MazeFarmCore::Grown> MazeFarm::make() const
{
    auto grown = std::make_unique<Grown>();
    // Each growing throws the previous maze away without asking.
    grown->maze.setQuestion([](const std::string &) { return true; });
    return grown;
}

void MazeFarm::back(MazeFarmCore::Grown &grown) const
{
    Tavolix &maze = static_cast<Grown &>(grown).maze;
    maze.dropMaze();
    // A reused maze already has the size and only needs its words rewritten.
    if (maze.width != width || maze.height != height)
        maze.setSize(width, height, false);
    std::copy(words.begin(), words.end(), maze.cells);
    maze.straightness = straightness;
    maze.wallStop = wallStop;
}

MazeMeasures MazeFarm::growOnce(MazeFarmCore::Grown &grown, std::uint32_t seed, MeasureWork &work) const
{
    Tavolix &maze = static_cast<Grown &>(grown).maze;
    maze.startGeneration();
    mazeRandom::seed(seed);
    while (maze.step()) {
    }
    return measureMaze(SquareMazeGraph(maze), work);
}

std::int64_t MazeFarm::insideCount(const MazeFarmCore::Grown &grown) const
{
    return static_cast<const Grown &>(grown).maze.insideCount();
}
