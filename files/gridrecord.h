// SPDX-License-Identifier: MIT
#pragma once
#include "modelgrid.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class GridMaze;
class Tavolix;

// What the files and the paper say about a maze on any grid: the grid, per
// cell the shape flag and the roads and passages as slot bits (bit s for the
// topology's slot s), the ends and, once grown, the answer and the seed. The
// graph export, the maze document and the drawings all read this, whatever
// model the maze came from.
struct GridRecord {
    GridSpec spec;
    std::vector<std::uint8_t> outside;  // one entry a cell, nonzero outside
    std::vector<std::uint8_t> roads;    // slot bits, set on both facing cells
    std::vector<std::uint8_t> passages; // slot bits; all zero before the growing
    std::uint32_t entrance = GridTopology::none;
    std::uint32_t exit = GridTopology::none;
    std::vector<std::uint32_t> answer; // cells from entrance to exit; empty before the search
    std::optional<std::uint32_t> seed; // the seed the maze was grown with
    int straightness = 10;
    int wallStop = 1;

    bool grown() const { return !answer.empty(); }
    std::uint32_t cellCount() const { return std::uint32_t(outside.size()); }

    // The pairs of neighbours whose slot bits are set, once each as (i, j)
    // with i < j, ordered by i and then by j: the files' order.
    static std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs(const GridTopology &topology,
                                                                      const std::vector<std::uint8_t> &bits);

    // From a grid maze with the options it grows with; seed is the seed it
    // was grown with, when it was.
    static GridRecord of(const GridMaze &maze, int straightness, int wallStop, std::optional<std::uint32_t> seed);
    // From a square maze of today's model (cell y * width + x, the slots left,
    // right, up, down); its answer walked from the entrance along its answer bits.
    static GridRecord ofSquare(const Tavolix &maze, std::optional<std::uint32_t> seed);
};
