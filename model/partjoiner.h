// SPDX-License-Identifier: MIT
#pragma once
#include "cellword.h"
#include "insideruns.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// Finds the outside cells that join the parts of a shape into one. All parts
// grow at once, breadth-first, over the outside cells, each outside cell
// going to the part that reaches it first; where two parts' growths meet,
// the two paths back make a bridge between them, and the shortest bridge of
// each pair of parts that meet is kept. The bridges of a minimum spanning
// tree over the parts (Kruskal's) are the cells to turn inside. The growth
// notes the straight lines it runs along, so that a straight bridge is taken
// where one is as short as any. Everything is linear in the cells but the sort of the
// bridges, of which there are at most a few per pair of neighbouring parts.
class PartJoiner {
public:
    // The cells (y * width + x) to turn inside, for the runs of a grid of
    // width x height; empty when the shape is one
    // part or has none. A cell may be listed twice where bridges cross.
    std::vector<std::uint32_t> bridgeCells(int width, int height, const InsideRuns &runs);

private:
    struct Bridge {
        std::int32_t length;
        bool bent;
        int dir; // from cellA to cellB
        std::int32_t partA, partB;
        std::uint32_t cellA, cellB; // the meeting cells, of partA's and partB's growth
    };
    void meet(std::uint32_t u, std::uint32_t v, int dir);
    bool straightOn(std::uint32_t c, int dir) const;
    void walkBack(std::uint32_t c, int straight, std::vector<std::uint32_t> &out) const;

    int width = 0;
    std::vector<std::int32_t> owner;    // the part of an inside cell, or the one that reached an outside cell; -1
    std::vector<std::int32_t> distance; // outside cells from the part to here, this one included; 0 inside
    // The direction bit the growth first came in by (low four bits), and
    // those it came in by on a straight line from the part (high four).
    std::vector<std::uint8_t> entered;
    std::vector<Bridge> bridges;
    std::unordered_map<std::uint64_t, std::size_t> bridgeOfPair; // the best bridge of each pair so far
};
