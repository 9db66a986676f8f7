// SPDX-License-Identifier: MIT
#pragma once
#include "grid/gridgeometry.h"
#include "grid/gridtopology.h"

#include <cstdint>
#include <vector>

// Joins the letters of a text shape on any grid so that the way from the
// first letter to the last runs through every letter between, in reading
// order. Each cell belongs to a group (a letter, numbered in reading order)
// or to none (an outside cell, -1). First the pieces of each letter are
// joined to one another, then each letter to the next. A bridge is the
// shortest line of outside cells between the two, taken, where there is one,
// among the cells that touch no other letter nor another bridge: then the
// letters form a chain, and any path from the first to the last passes
// through each. Where no such line exists the shortest line of any outside
// cells is taken. A bridge's cells join the group it starts from.
class LetterJoiner {
public:
    // The cells to turn inside, each once; `group` (one entry a cell of the
    // topology) is updated with them. Groups with no cell are passed over.
    std::vector<std::uint32_t> bridgeCells(const GridTopology &topology, std::vector<std::int32_t> &group);

    // The groups of a text's cells: each inside cell's letter, -1 for an
    // outside one. inside and letters are one entry a cell.
    static std::vector<std::int32_t> groupsOf(const std::vector<std::uint8_t> &inside,
                                              const std::vector<std::int32_t> &letters);

    // Where a text's maze is entered and left: the cell of the first group
    // furthest left by its centre, and the cell of the last furthest right;
    // of several as far (a column of squares), the middle one in reading
    // order. False when no cell has a group.
    static bool ends(const GridGeometry &geometry, const std::vector<std::int32_t> &group, std::uint32_t &entrance,
                     std::uint32_t &exit);

private:
    void joinPieces(std::int32_t g);
    void flood(std::uint32_t from, std::int32_t g);
    // A bridge, of group g, from the cells `from` to a cell of group `to`
    // (of g outside the piece being grown when `to` is g); true when one
    // was laid or none was needed.
    bool lay(const std::vector<std::uint32_t> &from, std::int32_t g, std::int32_t to);
    bool search(const std::vector<std::uint32_t> &from, std::int32_t g, std::int32_t to, bool apart);
    bool mayPass(std::uint32_t c, std::int32_t g, std::int32_t to) const;
    bool isTarget(std::uint32_t c, std::int32_t g, std::int32_t to) const;
    std::vector<std::uint32_t> cellsOf(std::int32_t g) const;

    const GridTopology *topo = nullptr;
    std::vector<std::int32_t> *group = nullptr;
    std::vector<std::uint32_t> reached; // == stamp: in the piece being grown
    std::vector<std::uint32_t> seen;    // == stamp: met by the current search
    std::vector<std::int32_t> distance;
    std::uint32_t stamp = 0, searchStamp = 0;
    std::uint32_t found = 0; // the last outside cell of the search's bridge
    int foundStraight = -1;  // its slot that goes straight on away from the target, -1 for none
    std::vector<std::uint32_t> out;
};
