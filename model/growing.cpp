// SPDX-License-Identifier: MIT
#include "tavolix.h"

#include "allocationfailure.h"
#include "mazerandom.h"

#include <cstdint>
#include <new>

namespace {
// How many queue entries ahead the growing fetches the cells it will work on.
constexpr std::size_t lookAhead = 16;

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

// The growing works on cell indexes (y * width + x) and keeps the column and
// row of the cell at hand beside it, for the edge tests and the views. Every
// random draw is made in the same order and reduced in the same way as in the
// plain description of the growing, so a seed always gives the same maze.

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
    CellEntry e;
    if (roadQueue.pop(e))
        growRoad(e);
    else if (plainQueue.pop(e))
        growPlain(e);
    else
        growFromList();
}

// Road cells first: carve every road whose far cell is still outside.
void Tavolix::growRoad(const CellEntry &e)
{
    const std::uint32_t i = std::uint32_t(e.y) * std::uint32_t(width) + std::uint32_t(e.x);
    // A carve takes in only its own far cell, so the roads to carve are
    // known before the first.
    const int m = freeDirections(e.x, e.y);
    const int roads = cells[i] & ROAD_MASK & m;
    for (int bit = DIR_LEFT; bit <= DIR_DOWN; bit <<= 1) {
        if (roads & bit)
            carveAt(i, e.x, e.y, bit, 0);
    }
    if (roads == 0 && m != 0)
        carveAt(i, e.x, e.y, pickDirection(m), -1);
}

// Plain cells: go on straight while the run lasts. This is the step of
// nearly every cell, so it stays small and inside growStep.
void Tavolix::growPlain(const CellEntry &e)
{
    // The queue says which cells come next; their words and their rows of
    // the taken map are fetched now, while this one is worked on, since a
    // queue as long as a front across the grid leaves them out of the caches.
    if (const CellEntry *next = plainQueue.peek(lookAhead)) {
        // Addresses in plain numbers: the rows above and below may lie outside the grid.
        const std::uintptr_t word = reinterpret_cast<std::uintptr_t>(cells) +
                                    (std::uintptr_t(next->y) * std::uintptr_t(width) + std::uintptr_t(next->x)) * sizeof(CellWord);
        const std::uintptr_t row = std::uintptr_t(width) * sizeof(CellWord);
        for (const std::uintptr_t at : {word - row, word, word + row})
            __builtin_prefetch(reinterpret_cast<const void *>(at), 1);
        taken.prefetch(taken.at(next->x, next->y));
    }
    const std::uint32_t i = std::uint32_t(e.y) * std::uint32_t(width) + std::uint32_t(e.x);
    const int m = freeDirections(e.x, e.y);
    if (m == 0)
        return;
    if (e.run > 0) {
        if (m & e.dir) {
            carveAt(i, e.x, e.y, e.dir, e.run - 1);
            return;
        }
        if (mazeRandom::next() % 10 < wallStop)
            return;
    }
    carveAt(i, e.x, e.y, pickDirection(m), -1);
}

// Both queues dry: grow from the list of cells taken in, which holds their
// positions in the taken map.
void Tavolix::growFromList()
{
    // Thirty tries at random cells of the maze. Each draw picks among all
    // cells taken in so far, those of earlier tries included. The list is too
    // large for the caches, so the entries that the next few draws will pick
    // are worked out from a copy of the generator's state and fetched while
    // the tries before them run; a few, because fetches beyond what the
    // processor can keep in flight stall it. A carve draws more and
    // lengthens the list: the tries after it are foreseen again.
    constexpr int tries = 30;
    constexpr int window = 8;
    std::uint32_t picks[tries];
    int foreseenTo = 0; // picks[k] up to here are worked out
    Divisor bySize;
    std::uint64_t ahead = 0;
    bool carved = false;
    for (int k = 0; k < tries; ++k) {
        if (foreseenTo <= k) {
            bySize = Divisor(std::uint32_t(cellStack.size()));
            ahead = mazeRandom::state;
            foreseenTo = k;
        }
        for (; foreseenTo < tries && foreseenTo < k + window; ++foreseenTo) {
            picks[foreseenTo] = bySize.remainder(std::uint32_t(mazeRandom::nextOf(ahead)));
            cellStack.prefetch(picks[foreseenTo]);
        }
        mazeRandom::skip();
        const std::uint32_t p = cellStack.at(picks[k]);
        const int m = taken.freeMask(p);
        if (m != 0) {
            carveFrom(p, pickDirection(m));
            carved = true;
            foreseenTo = k + 1;
        }
    }
    if (carved)
        return;

    // Back-track over the newest cells.
    for (;;) {
        std::uint32_t p;
        if (!cellStack.pop(p)) {
            if (takeInStranded())
                return;
            state = msSolve;
            viewsSyncState();
            return;
        }
        const int m = taken.freeMask(p);
        if (m != 0) {
            carveFrom(p, pickDirection(m));
            return;
        }
    }
}

// A new run from the cell at position p of the taken map.
void Tavolix::carveFrom(std::size_t p, int dir)
{
    int x, y;
    taken.cellAt(p, x, y);
    carveAt(std::uint32_t(y) * std::uint32_t(width) + std::uint32_t(x), x, y, dir, -1);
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

// Back-tracking drops a cell with its other free neighbours, so now and then
// a cell is left that no cell of the maze can reach any more. Carve into the
// first such cell (row-major) that has a neighbour in the maze, from that
// neighbour, so that every maze takes in all its inside cells. Returns false
// when every inside cell is in.
bool Tavolix::takeInStranded()
{
    if (std::int64_t(grownCount) >= growInside)
        return false;
    const std::size_t total = std::size_t(width) * std::size_t(height);
    while (strandScan < total && (cells[strandScan] & (MARK | OUTSIDE)))
        ++strandScan;
    // On a whole rectangle the first cell left out has its left or upper
    // neighbour in the maze (or is reached from the right or below when
    // those are in); in a shape it may have neither, and a later one is.
    for (std::size_t i = strandScan; i < total; ++i) {
        if (cells[i] & (MARK | OUTSIDE))
            continue;
        const int x = int(i % std::size_t(width));
        const int y = int(i / std::size_t(width));
        for (int bit = DIR_LEFT; bit <= DIR_DOWN; bit <<= 1) {
            const int nx = x + dirDx(bit), ny = y + dirDy(bit);
            if (cellAt(nx, ny) & MARK) {
                carve(nx, ny, oppositeDir(bit), -1);
                return true;
            }
        }
    }
    return false;
}

void Tavolix::visitCell(std::int32_t x, std::int32_t y, std::int32_t dir, std::int32_t run)
{
    visitAt(std::uint32_t(y) * std::uint32_t(width) + std::uint32_t(x), x, y, dir, run);
}

void Tavolix::visitAt(std::uint32_t cell, int x, int y, int dir, std::int32_t run)
{
    const std::size_t p = taken.at(x, y);
    if (taken.taken(p))
        return;
    CellWord &w = cells[cell];
    if (w & ROAD_MASK)
        roadQueue.push(CellEntry{x, y, dir, run});
    else
        plainQueue.push(CellEntry{x, y, dir, run});
    cellStack.push(std::uint32_t(p));
    taken.take(p);
    w |= MARK;
    ++grownCount;
}

int Tavolix::freeDirections(int x, int y) const
{
    return taken.freeMask(taken.at(x, y));
}

int Tavolix::pickDirection(int mask) const
{
    if ((mask & 0xF) == 0)
        return 0;
    for (;;) {
        const int candidate = 1 << (mazeRandom::next() & 3);
        if (mask & candidate)
            return candidate;
    }
}

void Tavolix::carve(std::int32_t x, std::int32_t y, std::int32_t dir, std::int32_t run)
{
    carveAt(std::uint32_t(y) * std::uint32_t(width) + std::uint32_t(x), x, y, dir, run);
}

void Tavolix::carveAt(std::uint32_t cell, int x, int y, int dir, std::int32_t run)
{
    const Move &move = moves[dir];
    const std::uint32_t next = cell + std::uint32_t(dirStep[dir]);
    // The cells the next carves may reach: the words ahead on this run and
    // those above and below the new cell, fetched a step early. Addresses in
    // plain numbers, as they may lie outside the grid.
    {
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(cells + next);
        const std::uintptr_t row = std::uintptr_t(width) * sizeof(CellWord);
        const std::uintptr_t ahead = std::uintptr_t(std::intptr_t(dirStep[dir]) * std::intptr_t(2 * sizeof(CellWord)));
        for (const std::uintptr_t fetch : {at + ahead, at - row, at + row})
            __builtin_prefetch(reinterpret_cast<const void *>(fetch), 1);
    }
    cells[cell] |= CellWord(dir << 4);
    cells[next] |= move.openBack;
    if (run < 0) {
        // The options may change between generations, and tests set them
        // between steps: the divisor follows them.
        if (std::int32_t(runLength.value()) != straightness)
            runLength = Divisor(std::uint32_t(straightness));
        run = std::int32_t(runLength.remainder(std::uint32_t(mazeRandom::next())));
    }
    const int nx = x + move.dx, ny = y + move.dy;
    viewsDrawCell(x, y);
    viewsDrawCell(nx, ny);
    visitAt(next, nx, ny, dir, run);
}
