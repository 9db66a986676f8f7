// SPDX-License-Identifier: MIT
#pragma once
#include "cellindexstack.h"
#include "divisor.h"
#include "mazerandom.h"
#include "ringqueue.h"

#include <cstddef>
#include <cstdint>

// The growing, written once for the square model's cell words and for every
// grid's slots, one step at a time: road cells first, carving every road
// whose far cell is still free so that roads become corridors (a road that
// would close a loop is cut); then plain cells going straight on while their
// run lasts, a run that meets a taken cell ending with the wall-stop chance;
// when both queues are dry, thirty tries at random cells taken in, then
// back-tracking over the newest, and last the stranded cells. Every random
// draw comes from mazeRandom in a fixed order, so a seed gives one maze.
//
// A Board gives, for cells by their index and for the growing's own entries:
//   static constexpr int slots           the ways out of a cell, 0 to slots - 1
//   using Entry                          a cell waiting to be grown from, with
//                                        its run (cells still to go straight)
//   using Place                          a cell grown from, with what is known
//                                        of the cells around it
//   roadQueue(), plainQueue()            RingQueue<Entry>: the cells waiting,
//                                        those with a road and the plain ones
//   cellStack()                          every cell taken in, as its listing
//   straightness(), wallStop(), runLength()   the options and the divisor
//                                        kept for the first
//   grown(), inside(), strandScan()      the cells taken in, the cells to take
//                                        in, the first cell not known taken
//   finish()                             the growing is over
//   int freeSlots(entry, place)          the free slots around an entry's cell
//   int listedFree(listing, place)       the same for a listed cell; a carve
//                                        from it follows only after
//   void locate(place)                   which finishes the place
//   int roadSlots(place), int straightOf(entry) (-1 for none)
//   void prefetch(entry)                 fetches what the entry's step reads
//   Entry open(place, slot, run)         opens the passage through the slot
//                                        and gives the far cell's entry
//   std::uint32_t listing(entry), bool taken(listing), void take(listing, entry),
//   bool hasRoad(entry)                  the taken map and the roads
//   std::uint32_t cellCount(), bool takenCell(cell), bool inMaze(cell),
//   bool neighbour(cell, slot, other, back), void placeCell(cell, place)
//                                        cells by index, for the stranded ones
template <class Board>
class MazeGrowing {
public:
    using Entry = typename Board::Entry;
    using Place = typename Board::Place;

    explicit MazeGrowing(Board &board) : b(board) {}

    [[gnu::always_inline]] inline void step()
    {
        Entry e;
        if (b.roadQueue().pop(e))
            growRoad(e);
        else if (b.plainQueue().pop(e))
            growPlain(e);
        else
            growFromList();
    }

    // Opens the passage through the slot and takes the far cell in; a run
    // below 0 is drawn afresh.
    [[gnu::always_inline]] inline void carve(const Place &at, int slot, std::int32_t run)
    {
        if (run < 0) {
            // The options may change between generations, and tests set them
            // between steps: the divisor follows them.
            Divisor &length = b.runLength();
            if (std::int32_t(length.value()) != b.straightness())
                length = Divisor(std::uint32_t(b.straightness()));
            run = std::int32_t(length.remainder(std::uint32_t(mazeRandom::next())));
        }
        visit(b.open(at, slot, run));
    }

    // Takes a free cell in: queued to grow from, listed and counted.
    [[gnu::always_inline]] inline void visit(const Entry &e)
    {
        const std::uint32_t listing = b.listing(e);
        if (b.taken(listing))
            return;
        if (b.hasRoad(e))
            b.roadQueue().push(e);
        else
            b.plainQueue().push(e);
        b.cellStack().push(listing);
        b.take(listing, e);
        ++b.grown();
    }

    // One of the free slots of mask at random, -1 for none.
    static int pickSlot(int mask)
    {
        if (mask == 0)
            return -1;
        for (;;) {
            const int candidate = int(std::uint32_t(mazeRandom::next()) % std::uint32_t(Board::slots));
            if (mask >> candidate & 1)
                return candidate;
        }
    }

private:
    // How many queue entries ahead the growing fetches the cells it will work on.
    static constexpr std::size_t lookAhead = 16;

    // Road cells first: carve every road whose far cell is still free. A carve
    // takes in only its own far cell, so the roads to carve are known before the first.
    [[gnu::noinline]] void growRoad(const Entry &e)
    {
        Place at;
        const int m = b.freeSlots(e, at);
        const int roads = b.roadSlots(at) & m;
        for (int s = 0; s < Board::slots; ++s)
            if (roads >> s & 1)
                carve(at, s, 0);
        if (roads == 0 && m != 0)
            carve(at, pickSlot(m), -1);
    }

    // Plain cells: go on straight while the run lasts. This is the step of
    // nearly every cell, so it stays small and inside step(). A run that
    // cannot go straight on (a triangle's vertical step) simply turns.
    [[gnu::always_inline]] inline void growPlain(const Entry &e)
    {
        // The queue says which cells come next; what they read is fetched
        // now, while this one is worked on, since a queue as long as a front
        // across the grid leaves them out of the caches.
        if (const Entry *next = b.plainQueue().peek(lookAhead))
            b.prefetch(*next);
        Place at;
        const int m = b.freeSlots(e, at);
        if (m == 0)
            return;
        if (e.run > 0) {
            const int s = b.straightOf(e);
            if (s >= 0) {
                if (m >> s & 1) {
                    carve(at, s, e.run - 1);
                    return;
                }
                if (mazeRandom::next() % 10 < b.wallStop())
                    return;
            }
        }
        carve(at, pickSlot(m), -1);
    }

    // Both queues dry: grow from the list of cells taken in.
    [[gnu::noinline]] void growFromList()
    {
        // Thirty tries at random cells of the maze. Each draw picks among all
        // cells taken in so far, those of earlier tries included. The list is
        // too large for the caches, so the entries that the next few draws
        // will pick are worked out from a copy of the generator's state and
        // fetched while the tries before them run; a few, because fetches
        // beyond what the processor can keep in flight stall it. A carve
        // draws more and lengthens the list: the tries after it are foreseen again.
        constexpr int tries = 30;
        constexpr int window = 8;
        CellIndexStack &list = b.cellStack();
        if (list.empty())
            return finishList();
        std::uint32_t picks[tries];
        int foreseenTo = 0; // picks[k] up to here are worked out
        Divisor bySize;
        std::uint64_t ahead = 0;
        bool carved = false;
        for (int k = 0; k < tries; ++k) {
            if (foreseenTo <= k) {
                bySize = Divisor(std::uint32_t(list.size()));
                ahead = mazeRandom::state;
                foreseenTo = k;
            }
            for (; foreseenTo < tries && foreseenTo < k + window; ++foreseenTo) {
                picks[foreseenTo] = bySize.remainder(std::uint32_t(mazeRandom::nextOf(ahead)));
                list.prefetch(picks[foreseenTo]);
            }
            mazeRandom::skip();
            Place at;
            const int m = b.listedFree(list.at(picks[k]), at);
            if (m != 0) {
                b.locate(at);
                carve(at, pickSlot(m), -1);
                carved = true;
                foreseenTo = k + 1;
            }
        }
        if (!carved)
            finishList();
    }

    // Back-track over the newest cells; when none is left, take in a
    // stranded cell or end the growing.
    void finishList()
    {
        for (;;) {
            std::uint32_t listing;
            if (!b.cellStack().pop(listing)) {
                if (!takeInStranded())
                    b.finish();
                return;
            }
            Place at;
            const int m = b.listedFree(listing, at);
            if (m != 0) {
                b.locate(at);
                carve(at, pickSlot(m), -1);
                return;
            }
        }
    }

    // Back-tracking drops a cell with its other free neighbours, so now and
    // then a cell is left that no cell of the maze can reach any more. Carve
    // into the first such cell (by index) that has a neighbour in the maze,
    // from the first such neighbour in slot order, so that every maze takes
    // in all its inside cells. False when every inside cell is in.
    bool takeInStranded()
    {
        if (std::int64_t(b.grown()) >= std::int64_t(b.inside()))
            return false;
        const std::uint32_t n = b.cellCount();
        auto &scan = b.strandScan();
        while (scan < n && b.takenCell(std::uint32_t(scan)))
            ++scan;
        // On a whole rectangle the first cell left out has a neighbour in the
        // maze; in a shape it may have none, and a later one has.
        for (std::uint32_t c = std::uint32_t(scan); c < n; ++c) {
            if (b.takenCell(c))
                continue;
            for (int s = 0; s < Board::slots; ++s) {
                std::uint32_t other;
                int back;
                if (b.neighbour(c, s, other, back) && b.inMaze(other)) {
                    Place at;
                    b.placeCell(other, at);
                    carve(at, back, -1);
                    return true;
                }
            }
        }
        return false;
    }

    Board &b;
};
