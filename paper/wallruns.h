// SPDX-License-Identifier: MIT
#pragma once
#include "penorder.h"

#include <QPainterPath>

#include <vector>

class Tavolix;
class WallSides;

// The walls of a finished maze as maximal straight runs along the grid lines,
// in cells: the horizontal line y = j and the vertical line x = i. The sides
// that are walls are WallSides': a shaped maze is walled along its outline,
// with no wall among its outside cells.
class WallRuns {
public:
    struct Run {
        int line;     // j of y = j, or i of x = i
        int from, to; // along the line, from < to
    };

    explicit WallRuns(const Tavolix &maze);
    explicit WallRuns(const WallSides &sides);

    int width() const { return W; }
    int height() const { return H; }
    int runCount() const { return int(runs.size()); }

    // The runs of the horizontal line y = j (0 .. height) and of the vertical
    // line x = i (0 .. width), in order along the line.
    const Run *horizontalBegin(int j) const { return runs.data() + lineStart[j]; }
    const Run *horizontalEnd(int j) const { return runs.data() + lineStart[j + 1]; }
    const Run *verticalBegin(int i) const { return runs.data() + lineStart[H + 1 + i]; }
    const Run *verticalEnd(int i) const { return runs.data() + lineStart[H + 2 + i]; }

    // Every run once, joined into polylines wherever a horizontal run and a
    // vertical one end at the same corner: one subpath for each chain, a point
    // at each end and each turn. Where a corner is a join rather than two
    // capped ends the file says it once, and a run that meets another at its
    // middle cannot be joined to it, so no other split of the walls into
    // polylines has fewer points. In the pen's order (PenOrder) from the
    // top-left corner: a plotter's pen travels little between them.
    QPainterPath chains() const;
    // The same polylines cut into strokes of at most maxRuns runs each, as
    // the PDF's walls are (PdfWalls): a reader strokes a path whole.
    std::vector<QPainterPath> strokes(int maxRuns) const;
    // The same polylines as points: in the order they are found, and in the pen's.
    Polylines polylines() const;
    Polylines ordered() const;

private:
    int W, H;
    std::vector<Run> runs;
    // Index of the first run of each line: the H + 1 horizontal lines, then
    // the W + 1 vertical ones, then the end.
    std::vector<int> lineStart;
};
