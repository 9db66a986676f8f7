// SPDX-License-Identifier: MIT
#pragma once
#include "mazeends.h"
#include "tavolix.h"

#include <cstddef>

// Which unit sides of the grid lines a printed maze draws as walls, the one
// rule of the runs, the PDF's walls and so of every page. Between two inside
// cells a wall stands where no passage runs; between an inside cell and an
// outside cell or the grid's edge always, but for the openings of the
// entrance and the exit; between two outside cells never. The ends and their
// openings are those of MazeEnds, which the picture export draws too, so on a
// whole rectangle the frame opens left of the top-left cell and right of the
// bottom-right one.
class WallSides {
public:
    explicit WallSides(const Tavolix &maze);

    int width() const { return W; }
    int height() const { return H; }
    const MazeEnd &entrance() const { return ends[0]; }
    const MazeEnd &exit() const { return ends[1]; }

    // The side along the horizontal line y = j (0 .. height) over column x.
    bool horizontal(int x, int j) const
    {
        // Beyond the grid counts as outside.
        const CellWord above = j > 0 ? cells[std::size_t(j - 1) * W + x] : OUTSIDE;
        const CellWord below = j < H ? cells[std::size_t(j) * W + x] : OUTSIDE;
        if (!((above | below) & OUTSIDE))
            return !(above & OPEN_DOWN);
        return !(above & below & OUTSIDE) && !opens(horizontalGaps, j, x);
    }
    // The side along the vertical line x = i (0 .. width) beside row y.
    bool vertical(int i, int y) const
    {
        const CellWord *row = cells + std::size_t(y) * W;
        const CellWord left = i > 0 ? row[i - 1] : OUTSIDE;
        const CellWord right = i < W ? row[i] : OUTSIDE;
        if (!((left | right) & OUTSIDE))
            return !(left & OPEN_RIGHT);
        return !(left & right & OUTSIDE) && !opens(verticalGaps, i, y);
    }

private:
    // An opening: the side at along on the grid line; -1 for none.
    struct Gap {
        int line = -1, along = -1;
    };
    static bool opens(const Gap (&gaps)[2], int line, int along)
    {
        return (gaps[0].line == line && gaps[0].along == along) || (gaps[1].line == line && gaps[1].along == along);
    }

    const CellWord *cells;
    int W, H;
    MazeEnd ends[2];
    Gap horizontalGaps[2], verticalGaps[2];
};
