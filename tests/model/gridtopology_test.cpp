// SPDX-License-Identifier: MIT
// The grid kinds as graphs: sizes, numbering, neighbours and straight-on slots.
#include "grid/gridtopology.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

namespace {

// Pins down the grid kinds as graphs of numbered cells whose slots lead to neighbours: the names
// and sizes accepted, the cell behind a slot, and the slot through which a run goes on. Rules that
// hold for any cell, such as each link having its way back, are checked cell by cell over these
// grids of even and odd sizes. Exact numbers are checked against small tables for corners, edges
// and ring changes. The tests share only constants and build their own topologies, so their order
// does not matter.
const GridSpec someGrids[] = {
    GridSpec::planar(GridKind::Square, 10, 10), GridSpec::planar(GridKind::Square, 13, 11),
    GridSpec::planar(GridKind::Hex, 10, 10),    GridSpec::planar(GridKind::Hex, 11, 12),
    GridSpec::planar(GridKind::Triangle, 10, 10), GridSpec::planar(GridKind::Triangle, 11, 13),
    GridSpec::circle(5),                         GridSpec::circle(7),
    GridSpec::circle(40),
};

// A circle is told by its rings and the other kinds by width and height, so a failure reads like
// "hex 11x12".
std::string nameOf(const GridSpec &s)
{
    return std::string(gridKindName(s.kind)) +
           (s.kind == GridKind::Circle ? " " + std::to_string(s.rings)
                                       : " " + std::to_string(s.width) + "x" + std::to_string(s.height));
}

// Stands in the tables for a slot with nothing behind it.
constexpr std::uint32_t no = GridTopology::none;

}

TEST(GridKindTest, NamesAndLimits)
{
    for (const GridKind k : {GridKind::Square, GridKind::Hex, GridKind::Triangle, GridKind::Circle})
        EXPECT_EQ(gridKindFromName(gridKindName(k)), k);
    EXPECT_EQ(gridKindName(GridKind::Hex), "hex");
    // Names are matched by case, and an empty one gives no kind.
    EXPECT_FALSE(gridKindFromName("Hex").has_value());
    EXPECT_FALSE(gridKindFromName("").has_value());

    // A side runs from 10 to 1000 cells, both included; 9 and 1001 fall just outside.
    EXPECT_TRUE(GridSpec::planar(GridKind::Triangle, 10, 1000).valid());
    EXPECT_FALSE(GridSpec::planar(GridKind::Triangle, 9, 10).valid());
    EXPECT_FALSE(GridSpec::planar(GridKind::Hex, 10, 1001).valid());
    EXPECT_FALSE(GridSpec::planar(GridKind::Circle, 10, 10).valid());
    // A square grid that carries a ring count as well is refused. The extra parentheses keep the
    // macro from splitting the braces at their commas.
    EXPECT_FALSE((GridSpec{GridKind::Square, 10, 10, 5}).valid());
    EXPECT_TRUE(GridSpec::circle(5).valid());
    EXPECT_TRUE(GridSpec::circle(500).valid());
    EXPECT_FALSE(GridSpec::circle(4).valid());
    EXPECT_FALSE(GridSpec::circle(501).valid());
    // The constructor refuses an invalid spec by throwing, so no topology of a bad size comes into
    // being.
    EXPECT_THROW(GridTopology(GridSpec::circle(4)), std::invalid_argument);
}

// Every link has its way back, leads to another cell and is the only slot
// towards that cell; place and cellAt agree with the numbering.
TEST(GridTopologyTest, NeighboursAreSymmetric)
{
    for (const GridSpec &spec : someGrids) {
        SCOPED_TRACE(nameOf(spec));
        const GridTopology t(spec);
        int links = 0;
        for (std::uint32_t c = 0; c < t.cellCount(); ++c) {
            int a, b;
            t.place(c, a, b);
            ASSERT_EQ(t.cellAt(a, b), c);
            // Collects the cells already reached from c, so two slots leading to the same
            // neighbour show up as a failed insert.
            std::set<std::uint32_t> seen;
            for (int s = 0; s < t.slotCount(); ++s) {
                const std::uint32_t n = t.neighbour(c, s);
                if (n == no) {
                    EXPECT_EQ(t.backSlot(c, s), -1);
                    EXPECT_EQ(t.straightSlot(c, s), -1);
                    continue;
                }
                ++links;
                // Fatal, as n is used as a cell number in the lookups below; the same goes for
                // back, which must be a real slot.
                ASSERT_LT(n, t.cellCount());
                ASSERT_NE(n, c);
                EXPECT_TRUE(seen.insert(n).second) << "cell " << c << " twice towards " << n;
                const int back = t.backSlot(c, s);
                ASSERT_GE(back, 0);
                EXPECT_EQ(t.neighbour(n, back), c) << "cell " << c << " slot " << s;
                EXPECT_EQ(t.slotTowards(c, n), s);
            }
        }
        // Each link is counted once from either end, so an odd total means one without its way
        // back.
        EXPECT_EQ(links % 2, 0);
    }
}

TEST(GridTopologyTest, CornersAndEdgesAsDefined)
{
    struct Case {
        GridSpec spec;
        std::uint32_t cell;
        std::vector<std::uint32_t> expected; // by slot
    };
    // Odd hex rows sit half a cell to the right: cell 25 in row 2 has 14 and 15 above it, cell 34
    // in row 3 has 24 and 25. On the circle a position halves inward and doubles outward where the
    // ring size doubles: cell 18 is position 11 of ring 2, so inward is position 5 of ring 1, cell
    // 6, and outward are positions 22 and 23 of ring 3, cells 41 and 42.
    const Case cases[] = {
        {GridSpec::planar(GridKind::Square, 10, 12), 0, {no, 1, no, 10}},
        {GridSpec::planar(GridKind::Square, 10, 12), 9, {8, no, no, 19}},
        {GridSpec::planar(GridKind::Square, 10, 12), 119, {118, no, 109, no}},
        {GridSpec::planar(GridKind::Square, 10, 12), 55, {54, 56, 45, 65}},
        // hex: left, right, up-left, up-right, down-left, down-right
        {GridSpec::planar(GridKind::Hex, 10, 10), 0, {no, 1, no, no, no, 10}},
        {GridSpec::planar(GridKind::Hex, 10, 10), 9, {8, no, no, no, 18, 19}},
        {GridSpec::planar(GridKind::Hex, 10, 10), 10, {no, 11, 0, 1, 20, 21}},
        {GridSpec::planar(GridKind::Hex, 10, 10), 19, {18, no, 9, no, 29, no}},
        {GridSpec::planar(GridKind::Hex, 10, 10), 25, {24, 26, 14, 15, 34, 35}},
        {GridSpec::planar(GridKind::Hex, 10, 10), 34, {33, 35, 24, 25, 44, 45}},
        {GridSpec::planar(GridKind::Hex, 10, 10), 99, {98, no, 89, no, no, no}},
        {GridSpec::planar(GridKind::Hex, 10, 11), 100, {no, 101, no, 90, no, no}},
        // triangle: left, right, down (x + y even) or up
        {GridSpec::planar(GridKind::Triangle, 10, 10), 0, {no, 1, 10}},
        {GridSpec::planar(GridKind::Triangle, 10, 10), 1, {0, 2, no}},
        {GridSpec::planar(GridKind::Triangle, 10, 10), 10, {no, 11, 0}},
        {GridSpec::planar(GridKind::Triangle, 10, 10), 19, {18, no, 29}},
        {GridSpec::planar(GridKind::Triangle, 10, 10), 99, {98, no, no}},
        {GridSpec::planar(GridKind::Triangle, 10, 10), 98, {97, 99, 88}},
        // circle of 5 rings (1, 6, 12, 24, 24 cells): cw, ccw, in, out0, out1
        {GridSpec::circle(5), 0, {1, 2, 3, 4, 5, 6}},
        {GridSpec::circle(5), 1, {2, 6, 0, 7, 8, no}},
        {GridSpec::circle(5), 6, {1, 5, 0, 17, 18, no}},
        {GridSpec::circle(5), 7, {8, 18, 1, 19, 20, no}},
        {GridSpec::circle(5), 18, {7, 17, 6, 41, 42, no}},
        {GridSpec::circle(5), 20, {21, 19, 7, 44, no, no}},
        {GridSpec::circle(5), 43, {44, 66, 19, no, no, no}},
        {GridSpec::circle(5), 66, {43, 65, 42, no, no, no}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(nameOf(c.spec) + " cell " + std::to_string(c.cell));
        const GridTopology t(c.spec);
        // The table gives one entry for each slot, including those without a neighbour, so its
        // length must equal the slot count before it is indexed.
        ASSERT_EQ(int(c.expected.size()), t.slotCount());
        for (int s = 0; s < t.slotCount(); ++s)
            EXPECT_EQ(t.neighbour(c.cell, s), c.expected[std::size_t(s)]) << "slot " << s;
    }
}

TEST(GridTopologyTest, CircleRings)
{
    const GridTopology small(GridSpec::circle(8));
    // The rings start at cells 0, 1, 7, 19, 43, 67, 91 and 139, and the total is 187.
    const int sizes[] = {1, 6, 12, 24, 24, 24, 48, 48};
    std::uint32_t first = 0;
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(small.ringSize(r), sizes[r]) << "ring " << r;
        EXPECT_EQ(small.ringStart(r), first) << "ring " << r;
        first += std::uint32_t(sizes[r]);
    }
    EXPECT_EQ(small.cellCount(), first);
    int ring, pos;
    // The last cell of ring 6, 91 + 47 = 138.
    small.place(small.ringStart(6) + 47, ring, pos);
    EXPECT_EQ(ring, 6);
    EXPECT_EQ(pos, 47);
    // One position past the ring's end gives none and does not run on into cell 139, the first of
    // ring 7.
    EXPECT_EQ(small.cellAt(6, 48), no);
    EXPECT_EQ(small.cellAt(8, 0), no);

    const GridTopology large(GridSpec::circle(500));
    EXPECT_EQ(large.cellCount(), 783835u);
    EXPECT_EQ(large.defaultEntrance(), large.ringStart(499));
    EXPECT_EQ(large.defaultExit(), 0u);
    // Starts at ring 2, since ring 1 has six cells around a single centre and so fits neither
    // factor.
    for (int r = 2; r < 500; ++r) {
        // The division drops a remainder, 30 / 24 would also give 1, so the check below asks for
        // an exact multiple too.
        const int f = large.ringSize(r) / large.ringSize(r - 1);
        ASSERT_TRUE(large.ringSize(r) % large.ringSize(r - 1) == 0 && (f == 1 || f == 2)) << "ring " << r;
    }
}

TEST(GridTopologyTest, DefaultEnds)
{
    const GridTopology hex(GridSpec::planar(GridKind::Hex, 12, 10));
    EXPECT_EQ(hex.defaultEntrance(), 0u);
    EXPECT_EQ(hex.defaultExit(), 119u);
    const GridTopology circle(GridSpec::circle(5));
    // The first cell of the outermost ring: 1 + 6 + 12 + 24 = 43.
    EXPECT_EQ(circle.defaultEntrance(), 43u);
    EXPECT_EQ(circle.defaultExit(), 0u);
}

// The slot a run goes on through: the same way on the square and hex grids,
// along the row on the triangles, along the ring or out along the spoke on
// the circle, and never straight on into the centre.
TEST(GridTopologyTest, StraightSlots)
{
    for (const GridKind k : {GridKind::Square, GridKind::Hex}) {
        const GridTopology t(GridSpec::planar(k, 10, 11));
        for (std::uint32_t c = 0; c < t.cellCount(); ++c)
            for (int s = 0; s < t.slotCount(); ++s) {
                if (t.neighbour(c, s) != no) {
                    // The slot is given even where the run cannot go further: on the square grid
                    // slot 0 of cell 1 leads to cell 0 at the left edge and still gives 0. Whether
                    // a neighbour follows has to be asked separately.
                    ASSERT_EQ(t.straightSlot(c, s), s) << gridKindName(k) << " cell " << c;
                }
            }
    }
    const GridTopology tri(GridSpec::planar(GridKind::Triangle, 10, 11));
    for (std::uint32_t c = 0; c < tri.cellCount(); ++c) {
        for (int s = 0; s < 2; ++s) {
            if (tri.neighbour(c, s) != no) {
                ASSERT_EQ(tri.straightSlot(c, s), s) << "triangle cell " << c;
            }
        }
        // Holds with or without a neighbour behind slot 2. A step up or down cannot go on, because
        // the cell reached has its own slot 2 leading back: 0 goes down to 10, and 10 goes up to
        // 0.
        ASSERT_EQ(tri.straightSlot(c, 2), -1) << "triangle cell " << c;
    }

    const GridTopology ci(GridSpec::circle(6)); // rings of 1, 6, 12, 24, 24, 24
    // straight is a slot of the cell reached through slot, not of the cell left behind.
    struct Case {
        std::uint32_t cell;
        int slot, straight;
    };
    // The rings start at 0, 1, 7, 19, 43 and 67. Cell 19 goes inward to 7, which may go on inward
    // to 1, so the result is 2; from 7 inward to 1 only the centre would follow, so it is -1. Cell
    // 43 outward reaches 67 in the last ring, where the run ends.
    const Case cases[] = {
        {0, 0, 3},    {0, 5, 3},      // from the centre outward along the spoke
        {1, 0, 0},    {6, 0, 0},      // clockwise round the ring, past 12 o'clock
        {7, 1, 1},    {1, 2, -1},     // anticlockwise; into the centre no run goes on
        {7, 2, -1},   {19, 2, 2},     // inward: not on through the first ring into the centre
        {7, 3, 3},    {7, 4, 3},      // outward: on along the spoke of out0
        {19, 3, 3},   {43, 3, -1},    // none on out of the last ring
        {67, 3, -1},                  // the last ring has no way out
    };
    for (const Case &c : cases)
        EXPECT_EQ(ci.straightSlot(c.cell, c.slot), c.straight) << "cell " << c.cell << " slot " << c.slot;
}
