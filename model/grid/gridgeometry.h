// SPDX-License-Identifier: MIT
#pragma once
#include "gridtopology.h"

#include <cstdint>
#include <vector>

// Where the cells of a grid lie, in cell units with y downwards and the
// grid's bounding box from (0, 0) to (extentX(), extentY()). The boards, the
// paper, the picture and the graph export draw from this and compute no
// coordinate of their own.
//   square    cell (x, y) is the unit square at (x, y)
//   hex       pointy-topped hexagons one unit wide (side 1 / sqrt 3), rows
//             sqrt 3 / 2 apart, odd rows half a unit to the right
//             (docs/grids.md has every corner)
//   triangle  triangles of side 1, rows sqrt 3 / 2 high
//   circle    the centre a disc of radius 1, ring r the band from radius r to
//             r + 1, the whole centred in a square of side 2 * rings
struct GridPoint {
    double x = 0, y = 0;
    bool operator==(const GridPoint &) const = default;
};

// One side of a cell's outline: a straight segment from `from` to `to`, or an
// arc of the circle around `centre` with `radius`, from angle `angleFrom` to
// `angleTo` (radians, measured clockwise from 12 o'clock, as the rings are
// numbered; `to` is the arc's end point). Sides come in clockwise order
// around the cell.
struct GridSide {
    std::uint32_t neighbour = GridTopology::none; // none on the grid's boundary
    int slot = -1;                                 // the cell's slot towards neighbour, -1 on the boundary
    bool arc = false;
    GridPoint from, to;
    GridPoint centre;
    double radius = 0, angleFrom = 0, angleTo = 0;
};

class GridGeometry {
public:
    static constexpr int maxSides = 8;

    explicit GridGeometry(const GridTopology &topology);

    const GridTopology &topology() const { return topo; }
    double extentX() const { return width; }
    double extentY() const { return height; }
    GridPoint centre(std::uint32_t cell) const;
    // The centre of the cell at a place on the topology (column and row,
    // ring and position).
    GridPoint centreAt(int a, int b) const;
    // The cell's outline, clockwise; returns how many of out are filled.
    int sides(std::uint32_t cell, GridSide (&out)[maxSides]) const;
    // The same for a cell whose place on the topology (column and row, ring
    // and position) is known.
    int sidesAt(std::uint32_t cell, int a, int b, GridSide (&out)[maxSides]) const;
    // Hex and triangle only: the slots of the cell's sides in the order
    // sides() gives them, a side on the grid's boundary included (returns
    // how many), and the first cell of its row whose outline is the cell's
    // moved left by `unitsRight` whole cell units (like; the cell itself on
    // a grid too narrow for one).
    int sideSlots(std::uint32_t cell, int (&slots)[maxSides], std::uint32_t &like, int &unitsRight) const;
    int sideSlotsAt(std::uint32_t cell, int a, int b, int (&slots)[maxSides], std::uint32_t &like,
                    int &unitsRight) const;
    // The cell under a point, none outside every cell.
    std::uint32_t cellAtPoint(GridPoint p) const;

private:
    // Circle: the angle k / 2n of the whole turn with its sine and cosine,
    // for k from 0 to 2n, where n is a ring's cell count; turnsOf[ring] is
    // where the ring's begin (the rings of one count share them).
    struct Turn {
        double angle, sin, cos;
    };
    const Turn *ringTurns(int ring) const { return turns.data() + turnsOf[std::size_t(ring)]; }

    const GridTopology &topo;
    double width = 0, height = 0;
    std::vector<Turn> turns;
    std::vector<std::uint32_t> turnsOf;
};
