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
    // The same chains cut into strokes of at most maxPieces lines and arcs
    // each, the chains in the pen's order (PenOrder) from the top-left
    // corner, so that a plotter, a printer and every PDF reader that strokes
    // in the order written travel little between them; the page painter and
    // the PDF's walls both draw these. A reader strokes a path whole, and
    // one path of a million sides costs it far more than a thousand paths of
    // a thousand (as PdfWalls bounds the square grid's strokes). Where the
    // walls go straight on, a chain does too, and sides along one line or
    // round one circle are one line or one arc.
    std::vector<QPainterPath> strokes(std::size_t maxPieces) const;

    // Appends the side, begun at the path's current point, to the path.
    static void append(QPainterPath &path, const GridSide &side);
    // Appends the arc of the circle around centre from angle `from`
    // (clockwise from 12 o'clock) turning by `turn` radians (negative
    // anticlockwise, any length), begun at the path's current point, as cubic
    // curves of at most a quarter turn: no line to its start, as Qt's arcTo
    // adds where its own start point differs in the last bits.
    static void appendArc(QPainterPath &path, GridPoint centre, double radius, double from, double turn);
    // Whether next, begun where last ends, goes straight on: along the same
    // line the same way, or round the same circle the same way.
    static bool continues(const GridSide &last, const GridSide &next);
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
