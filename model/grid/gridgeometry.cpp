// SPDX-License-Identifier: MIT
#include "gridgeometry.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double twoPi = 2 * std::numbers::pi;
constexpr double sqrt3 = std::numbers::sqrt3;
// Hex: half the height of a cell (its side) and the distance between rows.
constexpr double hexSide = 1 / sqrt3;
constexpr double hexRow = sqrt3 / 2;
// Triangle: the height of a row.
constexpr double triRow = sqrt3 / 2;

// Angle k / n of the whole turn. Written so that angle(2k, 2n) is angle(k, n)
// to the last bit, and the sides that two rings share meet exactly.
double angle(long k, long n)
{
    // Doubling k and n only raises exponents in the product and the divisor, so the quotient
    // rounds alike: 3 of 6 and 6 of 12 are the same double.
    return twoPi * double(k) / double(n);
}

// The centre of the hexagon in column a of row b.
GridPoint hexCentre(int a, int b) { return {a + 0.5 + 0.5 * (b & 1), hexSide + b * hexRow}; }

// The slots of a hexagon's sides and a triangle's, clockwise from its first.
constexpr int hexSlots[] = {3, 1, 5, 4, 0, 2};
// The order follows the corners in sidesAt: an upward triangle starts with the side right of its
// apex, a downward one with its top.
constexpr int upSlots[] = {1, 2, 0}, downSlots[] = {2, 1, 0};

// Whether p lies in the triangle a, b, c (either way round), edges included.
bool inTriangle(GridPoint p, GridPoint a, GridPoint b, GridPoint c)
{
    // The sign tells on which side of the line from o through u the point v lies.
    const auto cross = [](GridPoint o, GridPoint u, GridPoint v) {
        return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
    };
    const double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    // A zero counts as neither sign, which keeps points on an edge inside; a triangle given the
    // other way round only flips the three signs.
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}
}

// Keeps a reference, so the topology must outlive this object. Only the circle fills the table of
// turns; the other kinds need no more than their extent.
GridGeometry::GridGeometry(const GridTopology &topology) : topo(topology)
{
    const GridSpec &s = topo.spec();
    switch (s.kind) {
    case GridKind::Square:
        width = s.width;
        height = s.height;
        break;
    case GridKind::Hex:
        width = s.width + 0.5;
        // The first and last rows each reach hexSide beyond their centres, hence the two sides
        // added to the row steps.
        height = (s.height - 1) * hexRow + 2 * hexSide;
        break;
    case GridKind::Triangle:
        // Each further column adds only half a unit, because neighbouring triangles overlap: 10
        // columns span 5.5.
        width = (s.width + 1) / 2.0;
        height = s.height * triRow;
        break;
    case GridKind::Circle:
        width = height = 2.0 * s.rings;
        turnsOf.assign(std::size_t(s.rings), 0);
        for (int r = 1; r < s.rings; ++r) {
            const long n = topo.ringSize(r);
            // Ring 1 starts the table. A later ring with as many cells as the one inside it takes
            // over that ring's offset, and only a change of count adds entries.
            if (r > 1 && n == topo.ringSize(r - 1)) {
                turnsOf[std::size_t(r)] = turnsOf[std::size_t(r) - 1];
                continue;
            }
            turnsOf[std::size_t(r)] = std::uint32_t(turns.size());
            // The full turn gets its own entry, so the last cell finds its end without wrapping:
            // with n = 6, cell 5 reads entries 10, 11 and 12.
            for (long k = 0; k <= 2 * n; ++k) {
                const double t = angle(k, 2 * n);
                turns.push_back({t, std::sin(t), std::cos(t)});
            }
        }
        break;
    }
}

GridPoint GridGeometry::centre(std::uint32_t cell) const
{
    int a, b;
    topo.place(cell, a, b);
    return centreAt(a, b);
}

GridPoint GridGeometry::centreAt(int a, int b) const
{
    switch (topo.kind()) {
    case GridKind::Square:
        return {a + 0.5, b + 0.5};
    case GridKind::Hex:
        return hexCentre(a, b);
    case GridKind::Triangle: {
        const bool up = (a + b) % 2 == 0;
        // The centroid lies a third of the height from the base, so it is two thirds down the row
        // for an upward triangle and one third for a downward one.
        return {a / 2.0 + 0.5, b * triRow + (up ? 2.0 : 1.0) / 3.0 * triRow};
    }
    case GridKind::Circle: {
        const GridPoint middle{width / 2, height / 2};
        if (a == 0)
            return middle;
        // Even entries are the borders between cells, odd ones the middles: cell 2 lies between
        // entries 4 and 6 and has its middle at 5.
        const Turn &t = ringTurns(a)[2 * b + 1];
        // Angle 0 points up and y grows downwards, so x takes the sine and y subtracts the cosine.
        return {middle.x + (a + 0.5) * t.sin, middle.y - (a + 0.5) * t.cos};
    }
    }
    return {};
}

int GridGeometry::sides(std::uint32_t cell, GridSide (&out)[maxSides]) const
{
    int a, b;
    topo.place(cell, a, b);
    return sidesAt(cell, a, b, out);
}

// The corners come from a and b but the neighbours from cell, so the three must name the same
// place.
int GridGeometry::sidesAt(std::uint32_t cell, int a, int b, GridSide (&out)[maxSides]) const
{
    int filled = 0;
    const auto line = [&](GridPoint from, GridPoint to, int slot) {
        GridSide &s = out[filled++];
        s.neighbour = topo.neighbour(cell, slot);
        s.slot = s.neighbour == GridTopology::none ? -1 : slot;
        s.arc = false;
        s.from = from;
        s.to = to;
        // The arc fields are reset too, since out may still hold another cell's sides.
        s.centre = {};
        s.radius = s.angleFrom = s.angleTo = 0;
    };
    switch (topo.kind()) {
    case GridKind::Square: {
        const GridPoint tl{double(a), double(b)}, tr{a + 1.0, double(b)}, br{a + 1.0, b + 1.0}, bl{double(a), b + 1.0};
        line(tl, tr, 2);
        line(tr, br, 1);
        line(br, bl, 3);
        line(bl, tl, 0);
        break;
    }
    case GridKind::Hex: {
        const GridPoint c = hexCentre(a, b);
        const GridPoint top{c.x, c.y - hexSide}, ur{c.x + 0.5, c.y - hexSide / 2}, lr{c.x + 0.5, c.y + hexSide / 2},
            bottom{c.x, c.y + hexSide}, ll{c.x - 0.5, c.y + hexSide / 2}, ul{c.x - 0.5, c.y - hexSide / 2};
        // The first corner is repeated at the end so that the last side closes the outline.
        const GridPoint corners[] = {top, ur, lr, bottom, ll, ul, top};
        for (int i = 0; i < 6; ++i)
            line(corners[i], corners[i + 1], hexSlots[i]);
        break;
    }
    case GridKind::Triangle: {
        const double left = a / 2.0, top = b * triRow;
        if ((a + b) % 2 == 0) {
            const GridPoint apex{left + 0.5, top}, br{left + 1, top + triRow}, bl{left, top + triRow};
            const GridPoint corners[] = {apex, br, bl, apex};
            for (int i = 0; i < 3; ++i)
                line(corners[i], corners[i + 1], upSlots[i]);
        } else {
            const GridPoint tl{left, top}, tr{left + 1, top}, apex{left + 0.5, top + triRow};
            const GridPoint corners[] = {tl, tr, apex, tl};
            for (int i = 0; i < 3; ++i)
                line(corners[i], corners[i + 1], downSlots[i]);
        }
        break;
    }
    case GridKind::Circle: {
        const GridPoint middle{width / 2, height / 2};
        const auto at = [&middle](double radius, const Turn &t) {
            return GridPoint{middle.x + radius * t.sin, middle.y - radius * t.cos};
        };
        // Lets line() fill the next entry, then turns that entry into an arc; the two steps must
        // stay together because out[filled - 1] is the entry just added.
        const auto arcBetween = [&](double radius, const Turn &from, const Turn &to, int slot) {
            line(at(radius, from), at(radius, to), slot);
            GridSide &s = out[filled - 1];
            s.arc = true;
            s.centre = middle;
            s.radius = radius;
            s.angleFrom = from.angle;
            s.angleTo = to.angle;
        };
        if (a == 0) {
            // angle(2k, 2n) is angle(k, n) to the last bit.
            const Turn *ring = ringTurns(1);
            // The centre has no straight sides, just one arc for each cell of ring 1, so that ring
            // may have no more than maxSides cells.
            for (int s = 0; s < topo.ringSize(1); ++s)
                arcBetween(1, ring[2 * s], ring[2 * s + 2], s);
            break;
        }
        const Turn *ring = ringTurns(a);
        const Turn &first = ring[2 * b], &last = ring[2 * b + 2];
        // Slot 4 has a neighbour only where the cell faces two cells of the next ring. The outer
        // arc is then cut at the cell's middle, so that each half carries its own neighbour;
        // otherwise, as on the outermost ring, slot 3 takes the whole arc.
        const bool split = topo.neighbour(cell, 4) != GridTopology::none;
        if (split) {
            const Turn &half = ring[2 * b + 1];
            arcBetween(a + 1, first, half, 3);
            arcBetween(a + 1, half, last, 4);
        } else {
            arcBetween(a + 1, first, last, 3);
        }
        line(at(a + 1, last), at(a, last), 0);
        // The inner arc runs back from last to first to keep the outline clockwise, so its
        // angleFrom is larger than its angleTo.
        arcBetween(a, last, first, 2);
        line(at(a, first), at(a + 1, first), 1);
        break;
    }
    }
    return filled;
}

int GridGeometry::sideSlots(std::uint32_t cell, int (&slots)[maxSides], std::uint32_t &like, int &unitsRight) const
{
    int a, b;
    topo.place(cell, a, b);
    return sideSlotsAt(cell, a, b, slots, like, unitsRight);
}

int GridGeometry::sideSlotsAt(std::uint32_t cell, int a, int b, int (&slots)[maxSides], std::uint32_t &like,
                              int &unitsRight) const
{
    const bool hex = topo.kind() == GridKind::Hex;
    const int *from = hex ? hexSlots : (a + b) % 2 == 0 ? upSlots : downSlots;
    const int n = hex ? 6 : 3;
    for (int i = 0; i < n; ++i)
        slots[i] = from[i];
    // A triangle two columns on is the same one a unit to the right.
    const int first = hex ? 0 : a % 2;
    // A triangle must keep its parity to point the same way: column 7 is matched with column 1,
    // three units to its left. Hexagons of a row all look alike, so column 0 serves.
    like = topo.cellAt(first, b);
    unitsRight = hex ? a : (a - first) / 2;
    if (like == GridTopology::none) {
        like = cell;
        unitsRight = 0;
    }
    return n;
}

std::uint32_t GridGeometry::cellAtPoint(GridPoint p) const
{
    const GridSpec &s = topo.spec();
    switch (s.kind) {
    case GridKind::Square:
        // Tested before the casts, which cut towards zero and would put x = -0.5 into column 0.
        if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height)
            return GridTopology::none;
        return topo.cellAt(int(p.x), int(p.y));
    case GridKind::Hex: {
        // The hexagons of the rows around the point, those of the columns around it.
        const int row = int(std::floor(p.y / hexRow));
        // Hexagon rows overlap in height, so the row computed here is only a guess and its
        // neighbours are tried as well. On a shared edge the first match in this scan wins.
        for (int y = row - 1; y <= row + 1; ++y) {
            const int col = int(std::floor(p.x - 0.5 * (y & 1)));
            for (int x = col - 1; x <= col + 1; ++x) {
                const std::uint32_t c = topo.cellAt(x, y);
                if (c == GridTopology::none)
                    continue;
                const GridPoint m = centre(c);
                const double dx = std::abs(p.x - m.x), dy = std::abs(p.y - m.y);
                // By symmetry one quarter of the hexagon is enough: the height allowed falls from
                // hexSide at dx = 0 to half of it at dx = 0.5.
                if (dx <= 0.5 && dy <= hexSide * (1 - dx))
                    return c;
            }
        }
        return GridTopology::none;
    }
    case GridKind::Triangle: {
        const int y = int(std::floor(p.y / triRow));
        const int col = int(std::floor(2 * p.x));
        // A triangle in column x spans x / 2 to x / 2 + 1. For p.x = 1.2, col is 2 and columns 1
        // and 2 can hold the point; the loop tries 0 to 3, one more on either side.
        for (int x = col - 2; x <= col + 1; ++x) {
            const std::uint32_t c = topo.cellAt(x, y);
            if (c == GridTopology::none)
                continue;
            GridSide side[maxSides];
            sides(c, side);
            // The start points of the three sides are the triangle's corners, whether or not a
            // side has a neighbour.
            if (inTriangle(p, side[0].from, side[1].from, side[2].from))
                return c;
        }
        return GridTopology::none;
    }
    case GridKind::Circle: {
        const double dx = p.x - width / 2, dy = p.y - height / 2;
        const double radius = std::hypot(dx, dy);
        if (radius < 1)
            return 0;
        const int ring = int(radius);
        if (ring >= s.rings)
            return GridTopology::none;
        // Swapping the arguments and negating dy measures clockwise from 12 o'clock: a point
        // straight to the right gives a quarter turn. The left half comes out negative and is
        // moved up by a whole turn.
        double a = std::atan2(dx, -dy);
        if (a < 0)
            a += twoPi;
        const int n = topo.ringSize(ring);
        // Just before 12 o'clock, rounding can make the quotient exactly n, which the minimum puts
        // back into the last cell.
        const int i = std::min(n - 1, int(a / twoPi * n));
        return topo.cellAt(ring, i);
    }
    }
    return GridTopology::none;
}
