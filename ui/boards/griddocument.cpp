// SPDX-License-Identifier: MIT
#include "boards/griddocument.h"

#include "mazedocument.h"
#include "mazerandom.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

// Keeps one non-square maze together with the geometry built on its topology, and turns pointer
// movement into chains of adjacent cells. setGrid or a successful open must come before anything
// that dereferences the maze; both replace the objects, so references taken earlier dangle. The
// seed is kept from beginGrowing on, but enters a record only once the maze is done.
void GridDocument::setGrid(const GridSpec &spec)
{
    gridGeometry.reset();
    gridMaze = std::make_unique<GridMaze>(spec);
    gridGeometry = std::make_unique<GridGeometry>(gridMaze->topology());
    grownSeed.reset();
    saved = true;
}

void GridDocument::clear()
{
    gridGeometry.reset();
    gridMaze.reset();
    grownSeed.reset();
}

std::vector<std::uint32_t> GridDocument::neighbourWalk(std::uint32_t from, std::uint32_t to, int maxSteps) const
{
    if (from == to)
        return {from};
    // A breadth-first search from `from`, kept to the few cells near it.
    const GridTopology &topo = gridMaze->topology();
    // Doubles as the visited set: emplace fails for a cell already reached, so its first and
    // shortest way back stands. The start maps to itself and cannot be entered again.
    std::unordered_map<std::uint32_t, std::uint32_t> cameFrom{{from, from}};
    std::vector<std::uint32_t> ring{from}, nextRing;
    for (int step = 0; step < maxSteps && !ring.empty(); ++step) {
        nextRing.clear();
        for (const std::uint32_t c : ring)
            for (int s = 0; s < topo.slotCount(); ++s) {
                const std::uint32_t n = topo.neighbour(c, s);
                if (n == GridTopology::none || !cameFrom.emplace(n, c).second)
                    continue;
                if (n == to) {
                    std::vector<std::uint32_t> walk{to};
                    for (std::uint32_t at = c; at != from; at = cameFrom[at])
                        walk.push_back(at);
                    walk.push_back(from);
                    std::reverse(walk.begin(), walk.end());
                    return walk;
                }
                nextRing.push_back(n);
            }
        ring.swap(nextRing);
    }
    // Reached also when the ring runs empty, with no way to the target at all.
    return {};
}

std::vector<std::uint32_t> GridDocument::cellsAlong(std::uint32_t from, GridPoint a, GridPoint b) const
{
    std::vector<std::uint32_t> cells{from};
    // Samples a fifth of a cell apart find every cell the path crosses but
    // at a corner, and the walk fills those in.
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // A path 1.1 long gives 6 samples; one of no length still gives 1, which keeps the division
    // below valid. The last sample is b itself.
    const int samples = std::max(1, int(std::ceil(length / 0.2)));
    for (int i = 1; i <= samples; ++i) {
        const double t = double(i) / samples;
        const std::uint32_t c = gridGeometry->cellAtPoint({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        if (c == GridTopology::none || c == cells.back())
            continue;
        if (gridMaze->topology().slotTowards(cells.back(), c) >= 0) {
            cells.push_back(c);
            continue;
        }
        const std::vector<std::uint32_t> walk = neighbourWalk(cells.back(), c);
        // With no walk in reach the sample is dropped and the next is measured from the same last
        // cell, so the chain stays connected but may end short of b.
        if (walk.empty())
            continue;
        // The walk begins with the cell already at the back, hence the + 1.
        cells.insert(cells.end(), walk.begin() + 1, walk.end());
    }
    return cells;
}

bool GridDocument::beginGrowing(std::uint32_t seed)
{
    // A refused start returns before the random numbers are reseeded or the old seed is replaced.
    if (!gridMaze->startGeneration())
        return false;
    mazeRandom::seed(seed);
    grownSeed = seed;
    return true;
}

void GridDocument::dropMaze()
{
    gridMaze->dropMaze();
    grownSeed.reset();
}

GridRecord GridDocument::record() const
{
    return GridRecord::of(*gridMaze, gridMaze->straightness(), gridMaze->wallStop(),
                          gridMaze->done() ? grownSeed : std::nullopt);
}

bool GridDocument::save(const std::string &path, std::string &error) const
{
    return MazeDocument::write(path, record(), error);
}

bool GridDocument::open(const std::string &path, std::string &error)
{
    GridRecord got;
    if (!MazeDocument::read(path, got, error))
        return false;
    if (got.spec.kind == GridKind::Square) {
        error = "a square grid's maze opens from its road file";
        return false;
    }
    // Filled on the side, so a failed apply leaves the present maze and geometry in place.
    auto maze = std::make_unique<GridMaze>(got.spec);
    if (!MazeDocument::apply(got, *maze, error))
        return false;
    gridGeometry.reset();
    gridMaze = std::move(maze);
    gridGeometry = std::make_unique<GridGeometry>(gridMaze->topology());
    grownSeed = gridMaze->done() ? got.seed : std::nullopt;
    return true;
}
