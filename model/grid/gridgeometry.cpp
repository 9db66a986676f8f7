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
    return twoPi * double(k) / double(n);
}

// The centre of the hexagon in column a of row b.
GridPoint hexCentre(int a, int b) { return {a + 0.5 + 0.5 * (b & 1), hexSide + b * hexRow}; }

GridPoint onCircle(GridPoint c, double radius, double a)
{
    return {c.x + radius * std::sin(a), c.y - radius * std::cos(a)};
}

// The slots of a hexagon's sides and a triangle's, clockwise from its first.
constexpr int hexSlots[] = {3, 1, 5, 4, 0, 2};
constexpr int upSlots[] = {1, 2, 0}, downSlots[] = {2, 1, 0};

// Whether p lies in the triangle a, b, c (either way round), edges included.
bool inTriangle(GridPoint p, GridPoint a, GridPoint b, GridPoint c)
{
    const auto cross = [](GridPoint o, GridPoint u, GridPoint v) {
        return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
    };
    const double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}
}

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
        height = (s.height - 1) * hexRow + 2 * hexSide;
        break;
    case GridKind::Triangle:
        width = (s.width + 1) / 2.0;
        height = s.height * triRow;
        break;
    case GridKind::Circle:
        width = height = 2.0 * s.rings;
        break;
    }
}

GridPoint GridGeometry::centre(std::uint32_t cell) const
{
    int a, b;
    topo.place(cell, a, b);
    switch (topo.kind()) {
    case GridKind::Square:
        return {a + 0.5, b + 0.5};
    case GridKind::Hex:
        return hexCentre(a, b);
    case GridKind::Triangle: {
        const bool up = (a + b) % 2 == 0;
        return {a / 2.0 + 0.5, b * triRow + (up ? 2.0 : 1.0) / 3.0 * triRow};
    }
    case GridKind::Circle: {
        const GridPoint middle{width / 2, height / 2};
        if (a == 0)
            return middle;
        const long n = topo.ringSize(a);
        return onCircle(middle, a + 0.5, angle(2L * b + 1, 2 * n));
    }
    }
    return {};
}

int GridGeometry::sides(std::uint32_t cell, GridSide (&out)[maxSides]) const
{
    int a, b;
    topo.place(cell, a, b);
    int filled = 0;
    const auto line = [&](GridPoint from, GridPoint to, int slot) {
        GridSide &s = out[filled++];
        s = GridSide{};
        s.slot = slot;
        s.neighbour = topo.neighbour(cell, slot);
        if (s.neighbour == GridTopology::none)
            s.slot = -1;
        s.from = from;
        s.to = to;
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
        const auto arc = [&](double radius, long k0, long k1, long n, int slot) {
            const double a0 = angle(k0, n), a1 = angle(k1, n);
            line(onCircle(middle, radius, a0), onCircle(middle, radius, a1), slot);
            GridSide &s = out[filled - 1];
            s.arc = true;
            s.centre = middle;
            s.radius = radius;
            s.angleFrom = a0;
            s.angleTo = a1;
        };
        if (a == 0) {
            const long n = topo.ringSize(1);
            for (int s = 0; s < n; ++s)
                arc(1, s, s + 1, n, s);
            break;
        }
        // The sines and cosines of the cell's three angles, each worked out once.
        struct Turn {
            double angle, sin, cos;
        };
        const auto turn = [](long k, long m) {
            const double t = angle(k, m);
            return Turn{t, std::sin(t), std::cos(t)};
        };
        const auto at = [&middle](double radius, const Turn &t) {
            return GridPoint{middle.x + radius * t.sin, middle.y - radius * t.cos};
        };
        const auto arcBetween = [&](double radius, const Turn &from, const Turn &to, int slot) {
            line(at(radius, from), at(radius, to), slot);
            GridSide &s = out[filled - 1];
            s.arc = true;
            s.centre = middle;
            s.radius = radius;
            s.angleFrom = from.angle;
            s.angleTo = to.angle;
        };
        const long n = topo.ringSize(a);
        const Turn first = turn(b, n), last = turn(b + 1, n);
        const bool split = topo.neighbour(cell, 4) != GridTopology::none;
        if (split) {
            // angle(2k, 2n) is angle(k, n) to the last bit.
            const Turn half = turn(2L * b + 1, 2 * n);
            arcBetween(a + 1, first, half, 3);
            arcBetween(a + 1, half, last, 4);
        } else {
            arcBetween(a + 1, first, last, 3);
        }
        line(at(a + 1, last), at(a, last), 0);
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
    const bool hex = topo.kind() == GridKind::Hex;
    const int *from = hex ? hexSlots : (a + b) % 2 == 0 ? upSlots : downSlots;
    const int n = hex ? 6 : 3;
    for (int i = 0; i < n; ++i)
        slots[i] = from[i];
    // A triangle two columns on is the same one a unit to the right.
    const int first = hex ? 0 : a % 2;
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
        if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height)
            return GridTopology::none;
        return topo.cellAt(int(p.x), int(p.y));
    case GridKind::Hex: {
        // The hexagons of the rows around the point, those of the columns around it.
        const int row = int(std::floor(p.y / hexRow));
        for (int y = row - 1; y <= row + 1; ++y) {
            const int col = int(std::floor(p.x - 0.5 * (y & 1)));
            for (int x = col - 1; x <= col + 1; ++x) {
                const std::uint32_t c = topo.cellAt(x, y);
                if (c == GridTopology::none)
                    continue;
                const GridPoint m = centre(c);
                const double dx = std::abs(p.x - m.x), dy = std::abs(p.y - m.y);
                if (dx <= 0.5 && dy <= hexSide * (1 - dx))
                    return c;
            }
        }
        return GridTopology::none;
    }
    case GridKind::Triangle: {
        const int y = int(std::floor(p.y / triRow));
        const int col = int(std::floor(2 * p.x));
        for (int x = col - 2; x <= col + 1; ++x) {
            const std::uint32_t c = topo.cellAt(x, y);
            if (c == GridTopology::none)
                continue;
            GridSide side[maxSides];
            sides(c, side);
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
        double a = std::atan2(dx, -dy);
        if (a < 0)
            a += twoPi;
        const int n = topo.ringSize(ring);
        const int i = std::min(n - 1, int(a / twoPi * n));
        return topo.cellAt(ring, i);
    }
    }
    return GridTopology::none;
}
