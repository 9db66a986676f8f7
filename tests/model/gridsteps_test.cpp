// SPDX-License-Identifier: MIT
// The neighbours the growing works out, and the free ones it reads from its
// taken map, against the topology's tables.
#include "grid/gridsteps.h"
#include "grid/gridtopology.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

template <GridKind K>
void expectSameAsTables(const GridTopology &topo)
{
    const GridSteps steps(topo);
    for (std::uint32_t c = 0; c < topo.cellCount(); ++c) {
        GridSteps::Around a;
        steps.around<K>(c, a);
        for (int s = 0; s < topo.slotCount(); ++s) {
            SCOPED_TRACE("cell " + std::to_string(c) + " slot " + std::to_string(s));
            const std::uint32_t to = topo.neighbour(c, s);
            if (to == GridTopology::none) {
                // Towards the edge: the cell itself, which the growing reads as taken.
                EXPECT_EQ(a.to[s], c);
                continue;
            }
            ASSERT_EQ(a.to[s], to);
            EXPECT_EQ(a.back[s], topo.backSlot(c, s));
            EXPECT_EQ(a.straight[s], topo.straightSlot(c, s));
        }
    }
}

// The free slots of a cell taken in, read from a taken map, against the
// topology's neighbours, for maps from nearly empty to nearly full: every
// slot whose neighbour's bit is clear, none towards the edge.
template <GridKind K>
void expectFreeSlotsOfTheMap(const GridTopology &topo)
{
    const GridSteps steps(topo);
    std::mt19937 draw(7);
    for (const unsigned percent : {3u, 50u, 97u}) {
        std::vector<std::uint8_t> taken((topo.cellCount() + 7) / 8 + 1, 0);
        for (std::uint32_t c = 0; c < topo.cellCount(); ++c)
            if (draw() % 100 < percent)
                taken[c >> 3] |= std::uint8_t(1u << (c & 7));
        for (std::uint32_t c = 0; c < topo.cellCount(); ++c) {
            SCOPED_TRACE("cell " + std::to_string(c) + " taken " + std::to_string(percent) + "%");
            int expected = 0;
            for (int s = 0; s < topo.slotCount(); ++s) {
                const std::uint32_t to = topo.neighbour(c, s);
                if (to != GridTopology::none && !(taken[to >> 3] >> (to & 7) & 1))
                    expected |= 1 << s;
            }
            // Only a cell taken in is asked about.
            const std::uint8_t byte = taken[c >> 3];
            taken[c >> 3] |= std::uint8_t(1u << (c & 7));
            GridSteps::Near found, located;
            ASSERT_EQ(steps.freeSlots<K>(c, taken.data(), found), expected);
            taken[c >> 3] = byte;
            steps.locate<K>(c, located);
            EXPECT_EQ(found.cell, c);
            EXPECT_EQ(found.x, located.x);
            EXPECT_EQ(found.y, located.y);
        }
    }
}

template <GridKind K>
void expectSameAsTopology(const GridTopology &topo)
{
    expectSameAsTables<K>(topo);
    expectFreeSlotsOfTheMap<K>(topo);
}

TEST(GridStepsTest, SameNeighboursAsTheTopology)
{
    // Even and odd sizes (the hex rows' shift and the triangles' alternation
    // meet the right edge differently), the smallest and some larger circles
    // (rings that double and rings that do not, the centre and the last ring).
    for (const GridSpec spec :
         {GridSpec::planar(GridKind::Square, 10, 10), GridSpec::planar(GridKind::Square, 13, 11),
          GridSpec::planar(GridKind::Hex, 10, 10), GridSpec::planar(GridKind::Hex, 13, 11),
          GridSpec::planar(GridKind::Triangle, 10, 10), GridSpec::planar(GridKind::Triangle, 13, 11),
          GridSpec::circle(5), GridSpec::circle(6), GridSpec::circle(31), GridSpec::circle(130)}) {
        SCOPED_TRACE(std::string(gridKindName(spec.kind)) + " " + std::to_string(spec.width) + "x" +
                     std::to_string(spec.height) + " rings " + std::to_string(spec.rings));
        const GridTopology topo(spec);
        switch (spec.kind) {
        case GridKind::Square:
            expectSameAsTopology<GridKind::Square>(topo);
            break;
        case GridKind::Hex:
            expectSameAsTopology<GridKind::Hex>(topo);
            break;
        case GridKind::Triangle:
            expectSameAsTopology<GridKind::Triangle>(topo);
            break;
        case GridKind::Circle:
            expectSameAsTopology<GridKind::Circle>(topo);
            break;
        }
    }
}

}
