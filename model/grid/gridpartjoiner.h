// SPDX-License-Identifier: MIT
#pragma once
#include "gridsteps.h"
#include "gridtopology.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// Finds the outside cells that join the parts of a shape on any grid into
// one; the square model's joinParts uses it too, over the square grid. All
// parts grow at once, breadth-first in slot order, over the outside cells,
// each outside cell going to the part that reaches it first; where two
// growths meet, the two paths back make a bridge, and the shortest bridge of
// each pair of parts that meet is kept (a straight one where one is as
// short). The bridges of a minimum spanning tree over the parts (Kruskal's)
// are the cells to turn inside. Everything is linear in the cells but the
// sort of the bridges, of which there are at most a few per pair of
// neighbouring parts.
class GridPartJoiner {
public:
    // part: each cell's part from 0, -1 for an outside cell. Empty when there
    // are fewer than two parts. A cell may be listed twice where bridges cross.
    std::vector<std::uint32_t> bridgeCells(const GridTopology &topology, const std::vector<std::int32_t> &part,
                                           int parts);

private:
    struct Bridge {
        std::int32_t length;
        bool bent;
        int slot; // from cellA to cellB
        std::int32_t partA, partB;
        std::uint32_t cellA, cellB;
    };
    template <GridKind K>
    void grow();
    void meet(std::uint32_t u, int slot);
    bool straightOn(std::uint32_t c, int slot) const;
    void walkBack(std::uint32_t c, int straight, std::vector<std::uint32_t> &out) const;

    const GridTopology *topo = nullptr;
    std::vector<std::int32_t> owner;    // the part of an inside cell, or of the growth that reached an outside one
    std::vector<std::int32_t> distance; // outside cells from the part to here, this one included; 0 inside
    // The slot back the growth first came in by, and the slots back towards
    // neighbours from which it came in on a straight line from the part (bit s).
    std::vector<std::int8_t> firstBack;
    std::vector<std::uint8_t> lineBack;
    // The slots those lines go on by (bit s), so that the growth asks
    // whether a line goes on through a slot with one read.
    std::vector<std::uint8_t> lineOn;
    std::vector<Bridge> bridges;
    std::unordered_map<std::uint64_t, std::size_t> bridgeOfPair;
};
