// SPDX-License-Identifier: MIT
// The growing (mazegrowing.h) over any grid's slots: on the square grid a
// seed gives the square model's passages.
#include "gridmaze.h"

#include "../allocationfailure.h"
#include "../mazegrowing.h"
#include "../mazerandom.h"

#include <algorithm>
#include <new>

// The growing's board on the grid of kind K, one copy for each kind so that
// the neighbours are worked out (GridSteps), not read from the topology's
// tables; a place is where the cell lies (GridSteps::Near).
template <GridKind K>
class GridMaze::GrowingBoard {
public:
    static constexpr int slots = GridSteps::slotsOf(K);
    using Entry = GridMaze::Entry;
    using Place = GridSteps::Near;

    explicit GrowingBoard(GridMaze &maze) : m(maze) {}

    RingQueue<Entry> &roadQueue() { return m.roadQueue; }
    RingQueue<Entry> &plainQueue() { return m.plainQueue; }
    CellIndexStack &cellStack() { return m.cellStack; }
    int straightness() const { return m.straightRuns; }
    int wallStop() const { return m.wallStopTenths; }
    Divisor &runLength() { return m.runLength; }
    std::int64_t &grown() { return m.grown; }
    std::int64_t inside() const { return m.inside; }
    std::uint32_t &strandScan() { return m.strandScan; }
    void finish() { m.state = Phase::Solve; }

    [[gnu::always_inline]] int freeSlots(const Entry &e, Place &at) const { return listedFree(e.cell, at); }
    [[gnu::always_inline]] int listedFree(std::uint32_t cell, Place &at) const
    {
        return m.steps.freeSlots<K>(cell, reinterpret_cast<const std::uint8_t *>(m.takenBits.data()), at);
    }
    static void locate(Place &) {}
    int roadSlots(const Place &at) const { return m.roadBits[at.cell]; }
    static int straightOf(const Entry &e) { return e.straight; }
    void prefetch(const Entry &next) const
    {
        // The cells next in the queue are far apart on a large grid.
        __builtin_prefetch(&m.openBits[next.cell], 1);
        __builtin_prefetch(&m.takenBits[next.cell >> 6]);
    }
    Entry open(const Place &at, int slot, std::int32_t run) const
    {
        const GridSteps::Step to = m.steps.step<K>(at, slot);
        m.openBits[at.cell] |= std::uint8_t(1u << slot);
        // Every carve leads into a free cell, which has no passage yet: a plain
        // store, which does not wait for the cell's line to come in.
        m.openBits[to.to] = std::uint8_t(1u << to.back);
        return Entry{to.to, run, to.straight};
    }

    static std::uint32_t listing(const Entry &e) { return e.cell; }
    bool taken(std::uint32_t cell) const { return m.taken(cell); }
    void take(std::uint32_t cell, const Entry &) { m.take(cell); }
    bool hasRoad(const Entry &e) const { return m.anyRoad && m.roadBits[e.cell]; }

    std::uint32_t cellCount() const { return m.cellCount(); }
    bool takenCell(std::uint32_t cell) const { return m.taken(cell); }
    bool inMaze(std::uint32_t cell) const { return m.taken(cell) && !m.isOutside(cell); }
    bool neighbour(std::uint32_t cell, int slot, std::uint32_t &other, int &back) const
    {
        other = m.topo.neighbour(cell, slot);
        back = m.topo.backSlot(cell, slot);
        return other != GridTopology::none;
    }
    void placeCell(std::uint32_t cell, Place &at) const { listedFree(cell, at); }

private:
    GridMaze &m;
};

bool GridMaze::startGeneration()
{
    if (state != Phase::Edit)
        return false;
    const std::uint32_t n = cellCount();
    if (!shapeCanGrow())
        return false;
    const std::uint32_t start = entranceCell();
    cellStack.reserve(n);
    try {
        fillTaken(0);
    } catch (const std::bad_alloc &) {
        throw AllocationFailure();
    }
    inside = 0;
    for (std::uint32_t c = 0; c < n; ++c) {
        const bool out = flags[c] & Outside;
        if (out)
            take(c);
        inside += !out;
        flags[c] &= std::uint8_t(~Mark);
    }
    anyRoad = std::any_of(roadBits.begin(), roadBits.end(), [](std::uint8_t r) { return r != 0; });
    std::fill(openBits.begin(), openBits.end(), 0);
    std::fill(answerBits.begin(), answerBits.end(), 0);
    answerCells.clear();
    cellStack.reset();
    roadQueue.clear();
    plainQueue.clear();
    strandScan = 0;
    {
        // Taking a cell in reads no neighbour: one kind's board does for all.
        GrowingBoard<GridKind::Square> board(*this);
        MazeGrowing<GrowingBoard<GridKind::Square>>(board).visit(Entry{start, 0, -1});
    }
    grown = 1;
    grownSeed.reset();
    state = Phase::Grow;
    return true;
}

void GridMaze::fillTaken(std::uint64_t word)
{
    takenBits.assign((std::size_t(cellCount()) + 63) / 64 + 1, word);
}

bool GridMaze::shapeCanGrow() const
{
    const bool shaped = std::any_of(flags.begin(), flags.end(), [](std::uint8_t f) { return f != 0; });
    return !shaped || checkShape().problem == ShapeCheck::Ok;
}

bool GridMaze::startGeneration(std::uint32_t seed)
{
    if (!startGeneration())
        return false;
    mazeRandom::seed(seed);
    grownSeed = seed;
    return true;
}

bool GridMaze::step()
{
    switch (state) {
    case Phase::Grow:
        switch (topo.kind()) {
        case GridKind::Square:
            growStep<GridKind::Square>();
            break;
        case GridKind::Hex:
            growStep<GridKind::Hex>();
            break;
        case GridKind::Triangle:
            growStep<GridKind::Triangle>();
            break;
        case GridKind::Circle:
            growStep<GridKind::Circle>();
            break;
        }
        return true;
    case Phase::Solve:
        solve();
        return true;
    default:
        return false;
    }
}

template <GridKind K>
void GridMaze::growStep()
{
    GrowingBoard<K> board(*this);
    MazeGrowing<GrowingBoard<K>>(board).step();
}
