// SPDX-License-Identifier: MIT
// Where the cells of every grid kind lie: outlines, centres and the cell under a point.
#include "grid/gridgeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Checks the geometry of each grid kind against areas, centres and point tests worked out here on
// their own. The sides of a cell are turned into a polygon, whose signed area and inside test then
// judge the outline and the centre, and cellAtPoint has to lead from the centre back to the cell.
// Neighbouring cells are compared side by side, so geometry and topology must agree on slots too.
// Lengths are in grid units: a square, a hex and a triangle are 1 wide and a ring is 1 thick, with
// y running downwards.
const GridSpec someGrids[] = {
    GridSpec::planar(GridKind::Square, 10, 10),   GridSpec::planar(GridKind::Square, 13, 11),
    GridSpec::planar(GridKind::Hex, 10, 10),      GridSpec::planar(GridKind::Hex, 11, 12),
    GridSpec::planar(GridKind::Triangle, 10, 10), GridSpec::planar(GridKind::Triangle, 11, 13),
    GridSpec::circle(5),                          GridSpec::circle(7),
    GridSpec::circle(40),
};

// Absolute, in grid units. It suits exact corners and centres; areas of outlines with arcs need
// the wider relative bound used further down.
constexpr double eps = 1e-9;

bool near(GridPoint a, GridPoint b)
{
    return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps;
}

// The outline as points, arcs sampled finely.
std::vector<GridPoint> polygon(const GridSide *side, int n)
{
    std::vector<GridPoint> out;
    // A side adds its start but not its end, which is the start of the next side. The sides must
    // therefore be given in order and form a closed chain.
    for (int k = 0; k < n; ++k) {
        const GridSide &s = side[k];
        if (!s.arc) {
            out.push_back(s.from);
            continue;
        }
        constexpr int steps = 64;
        // Stops one step short of angleTo, as that point comes from the next side.
        for (int i = 0; i < steps; ++i) {
            // Angles start at the top and grow clockwise: 0 lies above the centre, pi / 2 to its
            // right. An arc run backwards has angleTo below angleFrom and needs no special case.
            const double a = s.angleFrom + (s.angleTo - s.angleFrom) * i / steps;
            out.push_back({s.centre.x + s.radius * std::sin(a), s.centre.y - s.radius * std::cos(a)});
        }
    }
    return out;
}

// Positive for an outline running clockwise on the screen (y downwards).
double area(const std::vector<GridPoint> &p)
{
    // Shoelace sum. The unit square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2, halved to
    // an area of 1; the other way round it would be -1.
    double sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const GridPoint &a = p[i], &b = p[(i + 1) % p.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum / 2;
}

// Counts the edges crossed by a ray from q to the right; an odd count means inside. Comparing with
// > on both ends counts a corner at q's height once and skips level edges, which also keeps the
// division away from zero.
bool inside(const std::vector<GridPoint> &p, GridPoint q)
{
    bool in = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > q.y) != (p[j].y > q.y) &&
            q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            in = !in;
    return in;
}

// The area a cell must have. Ring r lies between the radii r and r + 1, so it covers pi * (2r +
// 1), shared equally by its cells: ring 1 with six cells gives 3 * pi / 6 = pi / 2. The other
// kinds ignore ring and ringCells.
double cellArea(const GridSpec &s, int ring, int ringCells)
{
    switch (s.kind) {
    case GridKind::Square:
        return 1;
    case GridKind::Hex:
        return std::numbers::sqrt3 / 2;
    case GridKind::Triangle:
        return std::numbers::sqrt3 / 4;
    case GridKind::Circle:
        return ring == 0 ? std::numbers::pi : std::numbers::pi * (2 * ring + 1) / ringCells;
    }
    return 0;
}

}

// Every outline is closed and clockwise, of its kind's area, within the
// grid's box, with one side for every neighbour that the neighbour shares,
// reversed; the centre lies inside and is found there again.
TEST(GridGeometryTest, OutlinesFitTogether)
{
    for (const GridSpec &spec : someGrids) {
        SCOPED_TRACE(std::string(gridKindName(spec.kind)) + " " + std::to_string(spec.width) + "x" +
                     std::to_string(spec.height) + " rings " + std::to_string(spec.rings));
        const GridTopology t(spec);
        const GridGeometry g(t);
        double total = 0;
        for (std::uint32_t c = 0; c < t.cellCount(); ++c) {
            GridSide side[GridGeometry::maxSides];
            const int n = g.sides(c, side);
            ASSERT_GE(n, 3);
            int linked = 0;
            for (int k = 0; k < n; ++k) {
                const GridSide &s = side[k];
                // Asserted, since polygon() relies on this chain when it leaves out the end
                // points.
                ASSERT_TRUE(near(s.to, side[(k + 1) % n].from)) << "cell " << c << " side " << k;
                for (const GridPoint &p : {s.from, s.to}) {
                    ASSERT_GT(p.x, -eps);
                    ASSERT_GT(p.y, -eps);
                    ASSERT_LT(p.x, g.extentX() + eps);
                    ASSERT_LT(p.y, g.extentY() + eps);
                }
                // On the rim of the grid there is neither a neighbour nor a slot; one without the
                // other is an error.
                if (s.neighbour == GridTopology::none) {
                    EXPECT_EQ(s.slot, -1);
                    continue;
                }
                ++linked;
                ASSERT_EQ(t.neighbour(c, s.slot), s.neighbour);
                GridSide other[GridGeometry::maxSides];
                const int m = g.sides(s.neighbour, other);
                int shared = 0;
                for (int j = 0; j < m; ++j) {
                    if (other[j].neighbour != c)
                        continue;
                    ++shared;
                    EXPECT_EQ(other[j].slot, t.backSlot(c, s.slot));
                    // Both outlines run clockwise, so the shared border is walked in opposite
                    // directions: the start of one is the end of the other.
                    EXPECT_TRUE(near(other[j].from, s.to) && near(other[j].to, s.from))
                        << "cell " << c << " and " << s.neighbour;
                    EXPECT_EQ(other[j].arc, s.arc);
                    EXPECT_NEAR(other[j].radius, s.radius, eps);
                }
                EXPECT_EQ(shared, 1) << "cell " << c << " and " << s.neighbour;
            }
            int neighbours = 0;
            // Counts the links from the topology's side, which catches a neighbour that has no
            // side in the outline.
            for (int sl = 0; sl < t.slotCount(); ++sl)
                neighbours += t.neighbour(c, sl) != GridTopology::none;
            EXPECT_EQ(linked, neighbours) << "cell " << c;

            const std::vector<GridPoint> outline = polygon(side, n);
            int ring = 0, pos = 0;
            t.place(c, ring, pos);
            const double a = area(outline);
            const double expected = cellArea(spec, ring, spec.kind == GridKind::Circle ? t.ringSize(ring) : 0);
            // The bound leaves room for arcs replaced by chords. Since the expected area is
            // positive, an outline running anticlockwise fails here as well.
            EXPECT_NEAR(a, expected, expected * 2e-3) << "cell " << c;
            total += a;
            const GridPoint middle = g.centre(c);
            EXPECT_TRUE(inside(outline, middle)) << "cell " << c;
            EXPECT_EQ(g.cellAtPoint(middle), c);
        }
        if (spec.kind == GridKind::Circle) {
            // The cells together must fill the disc: 5 rings give 25 * pi.
            EXPECT_NEAR(total, std::numbers::pi * spec.rings * spec.rings, total * 2e-3);
        }
    }
}

TEST(GridGeometryTest, ExtentsAndCentres)
{
    const double h = std::numbers::sqrt3 / 2;
    struct Case {
        GridSpec spec;
        double extentX, extentY;
        int a, b; // a cell and its centre
        double x, y;
    };
    // For hex cell (2,1) the odd row is shifted by half a cell, so x = 2 + 0.5 + 0.5 = 3. Ten
    // triangles in a row advance by 0.5 each and end at 5.5. For a circle a is the ring and b the
    // place in it: ring 4 has 24 cells, so the centre of the first lies at half of pi / 12, which
    // is pi / 24.
    const Case cases[] = {
        {GridSpec::planar(GridKind::Square, 10, 12), 10, 12, 3, 4, 3.5, 4.5},
        {GridSpec::planar(GridKind::Hex, 10, 12), 10.5, 11 * h + 2 / std::numbers::sqrt3, 0, 0, 0.5,
         1 / std::numbers::sqrt3},
        {GridSpec::planar(GridKind::Hex, 10, 12), 10.5, 11 * h + 2 / std::numbers::sqrt3, 2, 1, 3.0,
         1 / std::numbers::sqrt3 + h},
        {GridSpec::planar(GridKind::Triangle, 10, 12), 5.5, 12 * h, 0, 0, 0.5, 2 * h / 3},
        {GridSpec::planar(GridKind::Triangle, 10, 12), 5.5, 12 * h, 1, 0, 1.0, h / 3},
        {GridSpec::circle(5), 10, 10, 0, 0, 5, 5},
        {GridSpec::circle(5), 10, 10, 1, 1, 5 + 1.5 * std::sin(std::numbers::pi / 2), 5 - 1.5 * std::cos(std::numbers::pi / 2)},
        {GridSpec::circle(5), 10, 10, 4, 0, 5 + 4.5 * std::sin(std::numbers::pi / 24), 5 - 4.5 * std::cos(std::numbers::pi / 24)},
    };
    for (const Case &c : cases) {
        const GridTopology t(c.spec);
        const GridGeometry g(t);
        SCOPED_TRACE(std::string(gridKindName(c.spec.kind)) + " " + std::to_string(c.a) + "," + std::to_string(c.b));
        EXPECT_NEAR(g.extentX(), c.extentX, eps);
        EXPECT_NEAR(g.extentY(), c.extentY, eps);
        const GridPoint p = g.centre(t.cellAt(c.a, c.b));
        EXPECT_NEAR(p.x, c.x, eps);
        EXPECT_NEAR(p.y, c.y, eps);
    }
}

TEST(GridGeometryTest, PointsOffTheGridHaveNoCell)
{
    for (const GridSpec &spec : someGrids) {
        const GridTopology t(spec);
        const GridGeometry g(t);
        // One point just beyond each of the four edges of the box; the answer must be none, not
        // the nearest cell.
        for (const GridPoint p : {GridPoint{-0.01, 0.5}, GridPoint{0.5, -0.01}, GridPoint{g.extentX() + 0.01, 0.5},
                                  GridPoint{0.5, g.extentY() + 0.01}})
            EXPECT_EQ(g.cellAtPoint(p), GridTopology::none) << gridKindName(spec.kind) << " " << p.x << "," << p.y;
        // Only the square fills the box's corner.
        EXPECT_EQ(g.cellAtPoint({0.001, 0.001}), spec.kind == GridKind::Square ? 0 : GridTopology::none)
            << gridKindName(spec.kind);
    }
}

// The hex's and the triangle's cells are painted from the first like cell
// of their row: its outline moved by a whole number of units must be the
// cell's own, side by side, and the slots given without the outline must be
// the outline's.
TEST(GridGeometryTest, ACellIsTheFirstLikeCellOfItsRowMoved)
{
    for (const GridSpec &spec : someGrids) {
        if (spec.kind != GridKind::Hex && spec.kind != GridKind::Triangle)
            continue;
        const GridTopology t(spec);
        const GridGeometry g(t);
        for (std::uint32_t c = 0; c < t.cellCount(); ++c) {
            SCOPED_TRACE(std::string(gridKindName(spec.kind)) + " cell " + std::to_string(c));
            int slotOf[GridGeometry::maxSides];
            // Starts as none, and unitsRight as -1, so a result that was not filled in does not
            // pass for a real one.
            std::uint32_t like = GridTopology::none;
            int unitsRight = -1;
            const int n = g.sideSlots(c, slotOf, like, unitsRight);
            GridSide own[GridGeometry::maxSides], first[GridGeometry::maxSides];
            ASSERT_EQ(g.sides(c, own), n);
            ASSERT_EQ(g.sides(like, first), n);
            int a, b, likeA, likeB;
            t.place(c, a, b);
            t.place(like, likeA, likeB);
            EXPECT_EQ(likeB, b);
            // The like cell is the first or second of the row: triangles pointing up and down take
            // turns, so a row needs two patterns.
            EXPECT_LE(likeA, 1);
            for (int i = 0; i < n; ++i) {
                // At the rim the outline gives -1, while sideSlots may still name a slot; that
                // slot must then have no neighbour.
                if (own[i].slot < 0) {
                    EXPECT_EQ(t.neighbour(c, slotOf[i]), GridTopology::none);
                } else {
                    EXPECT_EQ(slotOf[i], own[i].slot);
                }
                EXPECT_TRUE(near(own[i].from, {first[i].from.x + unitsRight, first[i].from.y}));
                EXPECT_TRUE(near(own[i].to, {first[i].to.x + unitsRight, first[i].to.y}));
            }
        }
    }
}
