// SPDX-License-Identifier: MIT
#pragma once
#include "cellword.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The inside cells of a grid as runs along its rows, and the parts they fall
// into: runs of neighbouring rows that share a column belong to one part.
// Working on runs rather than cells makes the parts of a large shape cost one
// read of its words and a union-find over a few runs a row.
class InsideRuns {
public:
    struct Run {
        std::int32_t y, x0, x1; // cells x0 .. x1 - 1 of row y
    };

    void build(const CellWord *cells, int width, int height);

    const std::vector<Run> &runs() const { return runList; }
    // Parts are numbered from 0 in the reading order of their first cell.
    int parts() const { return partCount; }
    int partOfRun(std::size_t r) const { return runPart[r]; }
    // The part of cell (x, y); -1 for an outside cell or one off the grid.
    int partAt(int x, int y) const;

private:
    std::vector<Run> runList;
    std::vector<std::uint32_t> rowStart; // the first run of each row, and the end
    std::vector<std::int32_t> runPart;
    int partCount = 0;
};
