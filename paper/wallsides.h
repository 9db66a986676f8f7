// SPDX-License-Identifier: MIT
#pragma once
#include "mazeends.h"
#include "tavolix.h"

#include <cstdint>
#include <vector>

// Which unit sides of the grid lines a printed maze draws as walls, the one
// rule of the runs, the PDF's walls and so of every page. Between two inside
// cells a wall stands where no passage runs; between an inside cell and an
// outside cell or the grid's edge always, but for the openings of the
// entrance and the exit; between two outside cells never. The ends and their
// openings are those of MazeEnds, which the picture export draws too, so on a
// whole rectangle the frame opens left of the top-left cell and right of the
// bottom-right one.
//
// The sides are asked for a grid line at a time, through a small object the
// caller keeps while it walks the line: a line between rows with no outside
// cell, the common case, then costs a test of one word a side, as a
// rectangle's walls always did.
class WallSides {
public:
    explicit WallSides(const Tavolix &maze);

    int width() const { return W; }
    int height() const { return H; }
    const MazeEnd &entrance() const { return ends[0]; }
    const MazeEnd &exit() const { return ends[1]; }

    // The sides along the horizontal line y = j, one for each column x.
    class HorizontalLine {
    public:
        bool wall(int x) const
        {
            if (whole)
                return !(above[x] & OPEN_DOWN);
            const CellWord a = above[x], b = below[x];
            if (!((a | b) & OUTSIDE))
                return !(a & OPEN_DOWN);
            return !(a & b & OUTSIDE) && x != gaps[0] && x != gaps[1];
        }
        // Calls run(from, to) for each run of walls along the line, left to
        // right: the sides above columns from .. to - 1 of a grid `width` wide.
        template <class Run> void eachRun(int width, Run run) const
        {
            for (int x = 0; x < width;) {
                if (!wall(x)) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < width && wall(x))
                    ++x;
                run(start, x);
            }
        }

    private:
        friend class WallSides;
        const CellWord *above, *below;
        bool whole;
        int gaps[2]; // the columns of the openings on the line, -1 for none
    };
    // The sides along the vertical lines x = i (0 .. width) beside row y.
    class RowSides {
    public:
        bool wall(int i) const
        {
            if (whole && i > 0 && i < W)
                return !(row[i - 1] & OPEN_RIGHT);
            const CellWord left = i > 0 ? row[i - 1] : OUTSIDE, right = i < W ? row[i] : OUTSIDE;
            if (!((left | right) & OUTSIDE))
                return !(left & OPEN_RIGHT);
            return !(left & right & OUTSIDE) && i != gaps[0] && i != gaps[1];
        }

    private:
        friend class WallSides;
        const CellWord *row;
        int W;
        bool whole;
        int gaps[2]; // the lines of the openings beside the row, -1 for none
    };
    // j from 0 to height.
    HorizontalLine horizontalLine(int j) const;
    // y from 0 to height - 1.
    RowSides rowSides(int y) const;

private:
    // An opening: the side at along on the grid line; -1 for none.
    struct Gap {
        int line = -1, along = -1;
    };

    const CellWord *cells;
    int W, H;
    MazeEnd ends[2];
    Gap horizontalGaps[2], verticalGaps[2];
    // For each row, whether it has no outside cell; the words of a row
    // beyond the grid, all outside.
    std::vector<std::uint8_t> wholeRow;
    std::vector<CellWord> beyond;
};
