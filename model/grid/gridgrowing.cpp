// SPDX-License-Identifier: MIT
// The growing over any grid's slots. Every random draw is made in the same
// order and reduced in the same way as the square growing's (growing.cpp),
// so that on the square grid a seed gives the same passages.
#include "gridmaze.h"

#include "../allocationfailure.h"
#include "../mazerandom.h"

#include <algorithm>
#include <new>

namespace {
// How many queue entries ahead the growing fetches the cells it will work on.
constexpr std::size_t lookAhead = 16;
}

bool GridMaze::startGeneration()
{
    if (state != Phase::Edit)
        return false;
    const std::uint32_t n = cellCount();
    const bool shaped = std::any_of(flags.begin(), flags.end(), [](std::uint8_t f) { return f != 0; });
    if (shaped && checkShape().problem != ShapeCheck::Ok)
        return false;
    const std::uint32_t start = entranceCell();
    cellStack.reserve(n);
    try {
        takenBits.assign((std::size_t(n) + 63) / 64, 0);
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
    visit(start, -1, 0);
    grown = 1;
    state = Phase::Grow;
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
    Entry e;
    if (roadQueue.pop(e))
        growRoad<K>(e);
    else if (plainQueue.pop(e))
        growPlain<K>(e);
    else
        growFromList<K>();
}

// A slot without a neighbour holds the cell itself, which is taken.
template <GridKind K>
int GridMaze::freeMask(std::uint32_t cell, GridSteps::Around &a) const
{
    steps.around<K>(cell, a);
    int mask = 0;
    for (int s = 0; s < GridSteps::slotsOf(K); ++s)
        mask |= int(!taken(a.to[s])) << s;
    return mask;
}

template <GridKind K>
int GridMaze::pickSlot(int mask) const
{
    if (mask == 0)
        return -1;
    constexpr std::uint32_t slots = std::uint32_t(GridSteps::slotsOf(K));
    for (;;) {
        const int candidate = int(std::uint32_t(mazeRandom::next()) % slots);
        if (mask >> candidate & 1)
            return candidate;
    }
}

// Road cells first: carve every road whose far cell is still free. A carve
// takes in only its own far cell, so the roads to carve are known before the first.
template <GridKind K>
void GridMaze::growRoad(const Entry &e)
{
    GridSteps::Around a;
    const int m = freeMask<K>(e.cell, a);
    const int roads = roadBits[e.cell] & m;
    for (int s = 0; s < GridSteps::slotsOf(K); ++s)
        if (roads >> s & 1)
            carve(e.cell, s, a.to[s], a.back[s], a.straight[s], 0);
    if (roads == 0 && m != 0) {
        const int s = pickSlot<K>(m);
        carve(e.cell, s, a.to[s], a.back[s], a.straight[s], -1);
    }
}

// Plain cells: go on straight while the run lasts; a run that meets a taken
// cell ends there with the wall-stop chance. A run that cannot go straight
// on (a triangle's vertical step) simply turns.
template <GridKind K>
void GridMaze::growPlain(const Entry &e)
{
    // The cells next in the queue are far apart on a large grid: their
    // passages are fetched while this one is worked on.
    if (const Entry *ahead = plainQueue.peek(lookAhead))
        __builtin_prefetch(&openBits[ahead->cell], 1);
    GridSteps::Around a;
    const int m = freeMask<K>(e.cell, a);
    if (m == 0)
        return;
    if (e.run > 0 && e.straight >= 0) {
        if (m >> e.straight & 1) {
            const int s = e.straight;
            carve(e.cell, s, a.to[s], a.back[s], a.straight[s], e.run - 1);
            return;
        }
        if (mazeRandom::next() % 10 < wallStopTenths)
            return;
    }
    const int s = pickSlot<K>(m);
    carve(e.cell, s, a.to[s], a.back[s], a.straight[s], -1);
}

// Both queues dry: thirty tries at random cells taken in, each draw picking
// among all cells taken in so far; then back-tracking over the newest.
template <GridKind K>
void GridMaze::growFromList()
{
    constexpr int tries = 30;
    // The list is too large for the caches: the entries the next few draws
    // will pick are worked out from a copy of the generator's state and
    // fetched while the tries before them run. A carve draws more and
    // lengthens the list: the tries after it are foreseen again (as the
    // square growing does).
    constexpr int window = 8;
    if (cellStack.empty())
        return finishList<K>();
    std::uint32_t picks[tries];
    int foreseenTo = 0;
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
        const std::uint32_t c = cellStack.at(picks[k]);
        GridSteps::Around a;
        const int m = freeMask<K>(c, a);
        if (m != 0) {
            const int s = pickSlot<K>(m);
            carve(c, s, a.to[s], a.back[s], a.straight[s], -1);
            carved = true;
            foreseenTo = k + 1;
        }
    }
    if (!carved)
        finishList<K>();
}

// Back-track over the newest cells; when none is left, take in a stranded
// cell or end the growing.
template <GridKind K>
void GridMaze::finishList()
{
    for (;;) {
        std::uint32_t c;
        if (!cellStack.pop(c)) {
            if (!takeInStranded())
                state = Phase::Solve;
            return;
        }
        GridSteps::Around a;
        const int m = freeMask<K>(c, a);
        if (m != 0) {
            const int s = pickSlot<K>(m);
            carve(c, s, a.to[s], a.back[s], a.straight[s], -1);
            return;
        }
    }
}

// Back-tracking drops a cell with its other free neighbours, so now and then
// a cell is left that no cell of the maze can reach. Carve into the first
// such cell that has a neighbour in the maze, from the first such neighbour
// in slot order. False when every inside cell is in.
bool GridMaze::takeInStranded()
{
    if (grown >= inside)
        return false;
    const std::uint32_t n = cellCount();
    while (strandScan < n && taken(strandScan))
        ++strandScan;
    for (std::uint32_t c = strandScan; c < n; ++c) {
        if (taken(c))
            continue;
        for (int s = 0; s < topo.slotCount(); ++s) {
            const std::uint32_t other = topo.neighbour(c, s);
            if (other != GridTopology::none && taken(other) && !isOutside(other)) {
                const int back = topo.backSlot(c, s);
                carve(other, back, c, s, topo.straightSlot(other, back), -1);
                return true;
            }
        }
    }
    return false;
}

void GridMaze::carve(std::uint32_t cell, int slot, std::uint32_t next, int back, int straight, std::int32_t run)
{
    openBits[cell] |= std::uint8_t(1u << slot);
    openBits[next] |= std::uint8_t(1u << back);
    if (run < 0) {
        // The options may change between generations: the divisor follows them.
        if (std::int32_t(runLength.value()) != straightRuns)
            runLength = Divisor(std::uint32_t(straightRuns));
        run = std::int32_t(runLength.remainder(std::uint32_t(mazeRandom::next())));
    }
    visit(next, straight, run);
}

void GridMaze::visit(std::uint32_t cell, int straight, std::int32_t run)
{
    if (taken(cell))
        return;
    if (anyRoad && roadBits[cell])
        roadQueue.push(Entry{cell, run, straight});
    else
        plainQueue.push(Entry{cell, run, straight});
    cellStack.push(cell);
    take(cell);
    ++grown;
}
