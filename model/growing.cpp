// SPDX-License-Identifier: MIT
#include "tavolix.h"

#include "allocationfailure.h"
#include "mazegrowing.h"
#include "mazerandom.h"

#include <cstdint>
#include <new>

namespace {
// A direction bit's move and the passage bit it opens on the far cell, looked
// up rather than worked out with branches that the processor would mispredict.
struct Move {
    int dx, dy;
    CellWord openBack;
};
constexpr Move moves[9] = {
    {0, 0, 0}, {-1, 0, OPEN_RIGHT}, {1, 0, OPEN_LEFT}, {0, 0, 0}, {0, -1, OPEN_DOWN},
    {0, 0, 0}, {0, 0, 0},           {0, 0, 0},         {0, 1, OPEN_UP},
};
}

// The growing's board on the cell words (mazegrowing.h). A slot is a
// direction bit's place: 0 left, 1 right, 2 up, 3 down. The growing works on
// cell indexes (y * width + x) and keeps the column and row of the cell at
// hand beside it, for the edge tests and the views; the list of cells taken
// in holds their positions in the taken map.
class Tavolix::GrowingBoard {
public:
    static constexpr int slots = 4;
    using Entry = CellEntry;
    struct Place {
        std::uint32_t cell;
        int x, y;
        std::size_t listing; // the position in the taken map, where it was listed
    };

    explicit GrowingBoard(Tavolix &maze) : m(maze) {}

    CellQueue &roadQueue() { return m.roadQueue; }
    CellQueue &plainQueue() { return m.plainQueue; }
    CellIndexStack &cellStack() { return m.cellStack; }
    int straightness() const { return m.straightness; }
    int wallStop() const { return m.wallStop; }
    Divisor &runLength() { return m.runLength; }
    std::int32_t &grown() { return m.grownCount; }
    std::int64_t inside() const { return m.growInside; }
    std::size_t &strandScan() { return m.strandScan; }
    void finish()
    {
        m.state = msSolve;
        m.viewsSyncState();
    }

    int freeSlots(const Entry &e, Place &at) const
    {
        at.x = e.x;
        at.y = e.y;
        at.cell = index(e);
        return m.taken.freeMask(m.taken.at(e.x, e.y));
    }
    int listedFree(std::uint32_t listing, Place &at) const
    {
        at.listing = listing;
        return m.taken.freeMask(listing);
    }
    void locate(Place &at) const
    {
        m.taken.cellAt(at.listing, at.x, at.y);
        at.cell = std::uint32_t(at.y) * std::uint32_t(m.width) + std::uint32_t(at.x);
    }
    int roadSlots(const Place &at) const { return m.cells[at.cell] & ROAD_MASK; }
    // An entry without a direction has none of the four slots to go on by.
    static int straightOf(const Entry &e) { return __builtin_ctz(unsigned(e.dir) | 16u); }

    void prefetch(const Entry &next) const
    {
        // The entry's word and the words above and below it, and its rows of
        // the taken map. Addresses in plain numbers: the rows above and below
        // may lie outside the grid.
        const std::uintptr_t word = reinterpret_cast<std::uintptr_t>(m.cells) + std::uintptr_t(index(next)) * sizeof(CellWord);
        const std::uintptr_t row = std::uintptr_t(m.width) * sizeof(CellWord);
        for (const std::uintptr_t at : {word - row, word, word + row})
            __builtin_prefetch(reinterpret_cast<const void *>(at), 1);
        m.taken.prefetch(m.taken.at(next.x, next.y));
    }

    Entry open(const Place &at, int slot, std::int32_t run) const
    {
        const int dir = 1 << slot;
        const Move &move = moves[dir];
        const std::uint32_t next = at.cell + std::uint32_t(m.dirStep[dir]);
        // The cells the next carves may reach: the words ahead on this run and
        // those above and below the new cell, fetched a step early. Addresses in
        // plain numbers, as they may lie outside the grid.
        {
            const std::uintptr_t word = reinterpret_cast<std::uintptr_t>(m.cells + next);
            const std::uintptr_t row = std::uintptr_t(m.width) * sizeof(CellWord);
            const std::uintptr_t ahead = std::uintptr_t(std::intptr_t(m.dirStep[dir]) * std::intptr_t(2 * sizeof(CellWord)));
            for (const std::uintptr_t fetch : {word + ahead, word - row, word + row})
                __builtin_prefetch(reinterpret_cast<const void *>(fetch), 1);
        }
        m.cells[at.cell] |= CellWord(dir << 4);
        m.cells[next] |= move.openBack;
        const int nx = at.x + move.dx, ny = at.y + move.dy;
        m.viewsDrawCell(at.x, at.y);
        m.viewsDrawCell(nx, ny);
        return Entry{nx, ny, dir, run};
    }

    std::uint32_t listing(const Entry &e) const { return std::uint32_t(m.taken.at(e.x, e.y)); }
    bool taken(std::uint32_t listing) const { return m.taken.taken(listing); }
    void take(std::uint32_t listing, const Entry &e)
    {
        m.taken.take(listing);
        m.cells[index(e)] |= MARK;
    }
    bool hasRoad(const Entry &e) const { return m.cells[index(e)] & ROAD_MASK; }

    std::uint32_t cellCount() const { return std::uint32_t(std::size_t(m.width) * std::size_t(m.height)); }
    bool takenCell(std::uint32_t cell) const { return m.cells[cell] & (MARK | OUTSIDE); }
    bool inMaze(std::uint32_t cell) const { return m.cells[cell] & MARK; }
    bool neighbour(std::uint32_t cell, int slot, std::uint32_t &other, int &back) const
    {
        const int bit = 1 << slot;
        const int nx = int(cell % std::uint32_t(m.width)) + dirDx(bit), ny = int(cell / std::uint32_t(m.width)) + dirDy(bit);
        if (nx < 0 || ny < 0 || nx >= m.width || ny >= m.height)
            return false;
        other = std::uint32_t(ny) * std::uint32_t(m.width) + std::uint32_t(nx);
        back = slot ^ 1;
        return true;
    }
    void placeCell(std::uint32_t cell, Place &at) const
    {
        at.cell = cell;
        at.x = int(cell % std::uint32_t(m.width));
        at.y = int(cell / std::uint32_t(m.width));
    }

private:
    std::uint32_t index(const Entry &e) const { return std::uint32_t(e.y) * std::uint32_t(m.width) + std::uint32_t(e.x); }

    Tavolix &m;
};

// The start of a growing on the cell words, and the steps of MazeGrowing
// that tests and the window call one by one.

void Tavolix::measureGrid()
{
    dirStep[DIR_LEFT] = -1;
    dirStep[DIR_RIGHT] = 1;
    dirStep[DIR_UP] = -width;
    dirStep[DIR_DOWN] = width;
}

void Tavolix::startGeneration()
{
    confirmDiscard();
    if (state != msEdit)
        return;
    // A grid with no shape bit grows from (0, 0) exactly as it always has.
    const std::size_t total = std::size_t(width) * std::size_t(height);
    bool shaped = false;
    for (std::size_t i = 0; i < total; ++i)
        shaped |= (cells[i] & SHAPE_MASK) != 0;
    std::size_t entrance = 0;
    InsideRuns runs;
    if (shaped) {
        runs.build(cells, width, height);
        if (checkRuns(runs, entrance).problem != ShapeCheck::Ok)
            return;
    }
    // Room for every cell before anything changes: a grid whose list cannot
    // be had stays as it was, and the growing itself never has to enlarge it.
    cellStack.reserve(std::size_t(width) * std::size_t(height));
    try {
        taken.reset(width, height);
    } catch (const std::bad_alloc &) {
        throw AllocationFailure();
    }
    cellStack.reset();
    roadQueue.clear();
    plainQueue.clear();
    maskAllWords(KEEP_ROADS);
    measureGrid();
    strandScan = 0;
    growInside = shaped ? keepOutsideOut(runs) : std::int64_t(total);
    visitCell(std::int32_t(entrance % std::size_t(width)), std::int32_t(entrance / std::size_t(width)), 0, 0);
    grownCount = 1;
    state = msGrow;
    viewsSyncState();
}

bool Tavolix::step()
{
    switch (state) {
    case msGrow:
        growStep();
        return true;
    case msSolve:
        solve();
        return true;
    default:
        return false;
    }
}

void Tavolix::growStep()
{
    GrowingBoard board(*this);
    MazeGrowing<GrowingBoard>(board).step();
}

// The outside cells count as taken from the start, so that the growing's
// tests of free neighbours, its tries and its back-tracking never reach them.
std::int64_t Tavolix::keepOutsideOut(const InsideRuns &runs)
{
    std::int64_t inside = 0;
    int y = 0, x = 0; // the first cell not yet looked at
    // Takes every cell from (x, y) up to (toX, toY) in reading order.
    const auto takeTo = [this, &x, &y](int toX, int toY) {
        for (; y < toY; ++y, x = 0)
            taken.takeRun(taken.at(x, y), std::size_t(width - x));
        taken.takeRun(taken.at(x, y), std::size_t(toX - x));
    };
    for (const InsideRuns::Run &run : runs.runs()) {
        takeTo(run.x0, run.y);
        x = run.x1;
        inside += run.x1 - run.x0;
    }
    takeTo(0, height);
    return inside;
}

void Tavolix::visitCell(std::int32_t x, std::int32_t y, std::int32_t dir, std::int32_t run)
{
    GrowingBoard board(*this);
    MazeGrowing<GrowingBoard>(board).visit(CellEntry{x, y, dir, run});
}

int Tavolix::freeDirections(int x, int y) const
{
    return taken.freeMask(taken.at(x, y));
}

int Tavolix::pickDirection(int mask) const
{
    const int slot = MazeGrowing<GrowingBoard>::pickSlot(mask & 0xF);
    return slot < 0 ? 0 : 1 << slot;
}

void Tavolix::carve(std::int32_t x, std::int32_t y, std::int32_t dir, std::int32_t run)
{
    GrowingBoard board(*this);
    GrowingBoard::Place at;
    board.placeCell(std::uint32_t(y) * std::uint32_t(width) + std::uint32_t(x), at);
    MazeGrowing<GrowingBoard>(board).carve(at, __builtin_ctz(unsigned(dir)), run);
}
