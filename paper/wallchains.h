// SPDX-License-Identifier: MIT
#pragma once
#include "modelgrid.h"

#include <QPainterPath>

#include <vector>

// Wall sides joined into long paths: sides that share an end point are
// chained, so that a page draws few long strokes whose corners the pen joins
// instead of many short ones. An arc stays an arc (Qt writes it as curves).
class WallChains {
public:
    void add(const GridSide &side) { sides.push_back(side); }
    // Chains begin where an odd number of sides meet, so that each runs as
    // far as it can; what is left are closed loops.
    QPainterPath path() const;

    // Appends the side, begun at the path's current point, to the path.
    static void append(QPainterPath &path, const GridSide &side);
    // The side walked the other way.
    static GridSide reversed(const GridSide &side);
    // The middle of a side.
    static GridPoint middle(const GridSide &side);
    // How far a clockwise arc side turns, in radians: negative anticlockwise,
    // never more than half a turn either way.
    static double sweep(const GridSide &side);

private:
    std::vector<GridSide> sides;
};
