// SPDX-License-Identifier: MIT
#pragma once
#include "../cellindexstack.h"
#include "../divisor.h"
#include "../ringqueue.h"
#include "../shapecheck.h"
#include "gridsteps.h"
#include "gridtopology.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// A maze on any grid: per cell the user's roads, the grown passages and the
// answer as sets of slots (bit s for slot s), and the shape flags. Roads,
// passages and answer are always set in pairs on both facing cells.
//
// The growing is the program's one growing written over the topology's
// slots: roads first and kept as corridors (a road that would close a loop
// is cut), plain cells going straight on while their run lasts (the
// topology's straight-on slot), a run ending at an obstacle with the
// wall-stop chance, thirty tries at random cells taken in, back-tracking,
// and stranded cells taken in last; every draw comes from mazeRandom, so a
// seed gives the same maze.
class GridMaze {
public:
    // Mark is the answer search's own: a cell it has entered.
    enum Flag : std::uint8_t { Outside = 1, Entrance = 2, Exit = 4, Mark = 8 };
    enum class Phase : std::uint8_t { Edit, Grow, Solve, Done };

    explicit GridMaze(const GridSpec &spec);

    const GridTopology &topology() const { return topo; }
    std::uint32_t cellCount() const { return topo.cellCount(); }

    std::uint8_t roads(std::uint32_t cell) const { return roadBits[cell]; }
    std::uint8_t passages(std::uint32_t cell) const { return openBits[cell]; }
    std::uint8_t answer(std::uint32_t cell) const { return answerBits[cell]; }
    bool isOutside(std::uint32_t cell) const { return flags[cell] & Outside; }
    // The cell's shape flags a user edits: Outside, and Entrance or Exit
    // where an end was placed on it.
    std::uint8_t shapeFlags(std::uint32_t cell) const { return flags[cell] & (Outside | Entrance | Exit); }

    // Editing (only while no maze is grown). Both return false, changing
    // nothing, where there is no neighbour or a cell is outside.
    bool setRoad(std::uint32_t cell, int slot, bool on);
    // Roads between each pair of consecutive cells that are neighbours.
    void drawRoadPath(const std::vector<std::uint32_t> &path, bool on);
    void setOutside(std::uint32_t cell, bool outside);
    // One entry a cell, nonzero for inside.
    bool applyShape(const std::vector<std::uint8_t> &inside);
    // Puts a cell's roads and shape flags back as an edit found them (only
    // while editing). The caller puts back every cell the edit changed, so
    // that the roads end in pairs again.
    void restoreCell(std::uint32_t cell, std::uint8_t roads, std::uint8_t shape);
    bool setEntrance(std::uint32_t cell);
    bool setExit(std::uint32_t cell);
    // The effective ends: the inside cell with the flag, else the kind's
    // default when it is inside, else the first (entrance) or last (exit)
    // inside cell in reading order (for the circle the other way round: the
    // entrance the last, the exit the first, so that they stay outward and
    // inward); none when no cell is inside.
    std::uint32_t entranceCell() const;
    std::uint32_t exitCell() const;

    // Parts of the inside cells (neighbours through slots) and what keeps
    // the shape from growing; joining parts turns outside cells inside along
    // short bridges.
    ShapeCheck checkShape() const;
    bool joinParts();
    // A text's shape (gridparts.cpp): applyShape, then the letters joined in
    // reading order (letters[c] is cell c's letter, numbered in reading
    // order, or -1), any part still apart joined, and the entrance put on the
    // left of the first letter and the exit on the right of the last, by the
    // cells' centres, so that the answer runs through every letter. True
    // when anything changed.
    bool shapeAsLetters(const std::vector<std::uint8_t> &inside, const std::vector<std::int32_t> &letters);

    // The growing and the answer search, in bounded steps: startGeneration
    // then step() until it returns false. grownCount() cells are taken in.
    // straightness (at least 1) and wallStop (tenths) as for the square
    // growing; 10 and 1 at first.
    void setOptions(int straightness, int wallStop);
    int straightness() const { return straightRuns; }
    int wallStop() const { return wallStopTenths; }
    // False, changing nothing, unless editing with a shape that can grow.
    bool startGeneration();
    // The same, and on success seeds the generator with seed and keeps it
    // as the maze's seed.
    bool startGeneration(std::uint32_t seed);
    // The seed the maze was grown from, when it was started or restored with one.
    std::optional<std::uint32_t> seed() const { return grownSeed; }
    bool step();
    bool growing() const;
    bool done() const;
    Phase phase() const { return state; }
    std::int64_t grownCount() const;
    std::int64_t insideCount() const;
    // Back to the roads and the shape, the maze dropped.
    void dropMaze();
    // The answer as cells from entrance to exit (empty before the search).
    std::vector<std::uint32_t> answerPath() const;

    // Restoring a grown maze read back from a file (gridrestore.cpp): its
    // passages as pairs of neighbouring cells, its answer as cells from the
    // entrance to the exit and the seed it was grown from, over the roads,
    // shape and ends already set. The passages must form a tree over the
    // inside cells and the answer must be the path through it from the
    // entrance to the exit; anything else is refused with its reason and
    // changes nothing. On success the maze is done, as if grown.
    enum class RestoreProblem : std::uint8_t {
        None,
        NotEditing,    // a maze is already grown or growing
        ShapeRefused,  // the shape could not grow a maze
        NoSuchCell,    // a passage names a cell off the grid
        NotNeighbours, // a passage joins two cells that do not touch
        Outside,       // a passage leads into an outside cell
        Repeated,      // the same passage twice
        Loop,          // the passages close a loop
        Unreached,     // some inside cell is joined to no other
        AnswerEnds,    // the answer does not run from the entrance to the exit
        AnswerNotPath, // the answer leaves the passages or is not the path between its ends
    };
    using Passage = std::pair<std::uint32_t, std::uint32_t>;
    RestoreProblem restoreMaze(const std::vector<Passage> &passages, const std::vector<std::uint32_t> &answer,
                               std::uint32_t seed);

private:
    // A cell waiting to be grown from: the slot that goes straight on from it
    // (-1 for none) and the cells its run has still to go.
    struct Entry {
        std::uint32_t cell;
        std::int32_t run;
        std::int32_t straight;
    };

    bool inGrid(std::uint32_t cell) const { return cell < topo.cellCount(); }
    // No shape, or one the growing takes.
    bool shapeCanGrow() const;
    // The first inside cell in reading order, or the last; none when none is inside.
    std::uint32_t firstInside(bool fromEnd) const;
    void setEnd(std::uint32_t cell, Flag flag, std::uint32_t &at);
    // The parts of the inside cells: part[c] from 0 in the reading order of
    // their first cell, -1 outside; returns how many.
    int partsOf(std::vector<std::int32_t> &part) const;

    // The growing (gridgrowing.cpp).
    bool taken(std::uint32_t cell) const { return takenBits[cell >> 6] >> (cell & 63) & 1; }
    void take(std::uint32_t cell) { takenBits[cell >> 6] |= std::uint64_t(1) << (cell & 63); }
    void untake(std::uint32_t cell) { takenBits[cell >> 6] &= ~(std::uint64_t(1) << (cell & 63)); }
    // Sizes the taken map for the grid with every word set to `word`, and a
    // word to spare past the last cell's, as GridSteps::freeSlots reads it.
    void fillTaken(std::uint64_t word);
    // The growing's board of each kind (gridgrowing.cpp).
    template <GridKind K>
    class GrowingBoard;
    template <GridKind K>
    void growStep();
    void solve();
    // The answer search on the grid's kind; false when the exit cannot be reached.
    bool findAnswer();
    // The answer search over the passages (gridsolve.cpp); false when the
    // exit cannot be reached. It clears the taken map.
    template <GridKind K>
    bool searchAnswer();
    template <GridKind K>
    class AnswerBoard;

    GridTopology topo;
    std::vector<std::uint8_t> roadBits, openBits, answerBits, flags;
    // The cells that carry the Entrance and Exit flags, or none.
    std::uint32_t entranceAt = GridTopology::none, exitAt = GridTopology::none;
    Phase state = Phase::Edit;
    std::optional<std::uint32_t> grownSeed;
    int straightRuns = 10, wallStopTenths = 1;
    GridSteps steps;
    // Bit c is set once cell c is taken in (outside cells from the start):
    // an eighth of a byte map, so that it stays in the caches.
    std::vector<std::uint64_t> takenBits;
    // Whether any cell has a road, so that the growing of a maze without
    // roads never reads them.
    bool anyRoad = false;
    // Every cell taken in, in the order taken; the cells waiting to be grown
    // from, those with a road and the plain ones.
    CellIndexStack cellStack;
    RingQueue<Entry> roadQueue, plainQueue;
    std::int64_t grown = 0, inside = 0;
    // Every cell before this index is known to be taken in or outside.
    std::uint32_t strandScan = 0;
    Divisor runLength{1};
    // The answer search's path (see AnswerBoard) and the answer's cells.
    CellIndexStack searchPath;
    std::vector<std::uint32_t> answerCells;
};
