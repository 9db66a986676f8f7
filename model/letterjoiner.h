// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <vector>

// Joins the letters of a text shape so that the way from the first letter to
// the last runs through every letter between, in reading order. Each cell
// belongs to a group (a letter, numbered in reading order) or to none (an
// outside cell, -1). First the pieces of each letter are joined to one
// another, then each letter to the next. A bridge is the shortest line of
// outside cells between the two, taken, where there is one, among the cells
// that touch no other letter nor another bridge: then the letters form a
// chain, and any path from the first to the last passes through each. Where
// no such line exists the shortest line of any outside cells is taken. A
// bridge's cells join the group it starts from.
class LetterJoiner {
public:
    // The cells (y * width + x) to turn inside, each once; `group` is
    // updated with them. Groups with no cell are passed over.
    std::vector<std::uint32_t> bridgeCells(int width, int height, std::vector<std::int32_t> &group);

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

    int width = 0, height = 0;
    std::vector<std::int32_t> *group = nullptr;
    std::vector<std::uint32_t> reached; // == stamp: in the piece being grown
    std::vector<std::uint32_t> seen;    // == stamp: met by the current search
    std::vector<std::int32_t> distance;
    std::uint32_t stamp = 0, searchStamp = 0;
    std::uint32_t found = 0; // the last outside cell of the search's bridge
    int foundBack = 0;       // the direction from it away from the target
    std::vector<std::uint32_t> out;
};
