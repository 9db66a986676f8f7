// SPDX-License-Identifier: MIT
#pragma once
#include "../mazefarmcore.h"
#include "gridmaze.h"

#include <cstdint>
#include <vector>

// Grows a run of mazes of a hex, triangle or circle grid (any GridMaze) in
// several threads and hands them out in order (MazeFarmCore), each in a grid
// maze of its own with the roads, shape, ends and options of the one given.
class GridMazeFarm : public MazeFarmCore {
public:
    struct Grown : MazeFarmCore::Grown {
        explicit Grown(const GridSpec &spec) : maze(spec) {}
        GridMaze maze;
    };
    using Order = OrderOf<Grown>;

    // The roads, shape, ends and growing options are taken from `roads`
    // now; it is not read again.
    GridMazeFarm(const GridMaze &roads, Order order);
    ~GridMazeFarm() override;

    Grown *next() { return static_cast<Grown *>(MazeFarmCore::next()); }
    Grown *next(std::chrono::milliseconds wait, bool &ready)
    {
        return static_cast<Grown *>(MazeFarmCore::next(wait, ready));
    }

    // Grows the maze from its roads again with the seed, and measures it:
    // what the farm does to each maze.
    static MazeMeasures grow(GridMaze &maze, std::uint32_t seed, MeasureWork &work);

private:
    std::unique_ptr<MazeFarmCore::Grown> make() const override;
    void back(MazeFarmCore::Grown &grown) const override;
    MazeMeasures growOnce(MazeFarmCore::Grown &grown, std::uint32_t seed, MeasureWork &work) const override;
    std::int64_t insideCount(const MazeFarmCore::Grown &grown) const override;

    GridSpec spec;
    std::vector<std::uint8_t> roadBits, shapeFlags;
    int straightness, wallStop;
};
