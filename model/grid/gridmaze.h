// SPDX-License-Identifier: MIT
#pragma once
#include "../shapecheck.h"
#include "gridtopology.h"

#include <cstdint>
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
    enum Flag : std::uint8_t { Outside = 1, Entrance = 2, Exit = 4, Mark = 8 };

    explicit GridMaze(const GridSpec &spec);

    const GridTopology &topology() const { return topo; }
    std::uint32_t cellCount() const { return topo.cellCount(); }

    std::uint8_t roads(std::uint32_t cell) const { return roadBits[cell]; }
    std::uint8_t passages(std::uint32_t cell) const { return openBits[cell]; }
    std::uint8_t answer(std::uint32_t cell) const { return answerBits[cell]; }
    bool isOutside(std::uint32_t cell) const { return flags[cell] & Outside; }

    // Editing (only while no maze is grown). Both return false, changing
    // nothing, where there is no neighbour or a cell is outside.
    bool setRoad(std::uint32_t cell, int slot, bool on);
    // Roads between each pair of consecutive cells that are neighbours.
    void drawRoadPath(const std::vector<std::uint32_t> &path, bool on);
    void setOutside(std::uint32_t cell, bool outside);
    // One entry a cell, nonzero for inside.
    bool applyShape(const std::vector<std::uint8_t> &inside);
    bool setEntrance(std::uint32_t cell);
    bool setExit(std::uint32_t cell);
    // The effective ends: the inside cell with the flag, else the kind's
    // default when it is inside, else the first (entrance) or last (exit)
    // inside cell in reading order; none when no cell is inside.
    std::uint32_t entranceCell() const;
    std::uint32_t exitCell() const;

    // Parts of the inside cells (neighbours through slots) and what keeps
    // the shape from growing; joining parts turns outside cells inside along
    // short bridges.
    ShapeCheck checkShape() const;
    bool joinParts();

    // The growing and the answer search, in bounded steps: startGeneration
    // then step() until it returns false. grownCount() cells are taken in.
    void setOptions(int straightness, int wallStop);
    bool startGeneration();
    bool step();
    bool growing() const;
    bool done() const;
    std::int64_t grownCount() const;
    std::int64_t insideCount() const;
    // Back to the roads and the shape, the maze dropped.
    void dropMaze();
    // The answer as cells from entrance to exit (empty before the search).
    std::vector<std::uint32_t> answerPath() const;

private:
    GridTopology topo;
    std::vector<std::uint8_t> roadBits, openBits, answerBits, flags;
    // ... the growing's work lists, options and state
};
