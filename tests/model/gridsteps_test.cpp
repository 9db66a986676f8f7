// SPDX-License-Identifier: MIT
// The neighbours the growing works out against the topology's tables.
#include "grid/gridsteps.h"
#include "grid/gridtopology.h"

#include <gtest/gtest.h>

#include <string>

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
            expectSameAsTables<GridKind::Square>(topo);
            break;
        case GridKind::Hex:
            expectSameAsTables<GridKind::Hex>(topo);
            break;
        case GridKind::Triangle:
            expectSameAsTables<GridKind::Triangle>(topo);
            break;
        case GridKind::Circle:
            expectSameAsTables<GridKind::Circle>(topo);
            break;
        }
    }
}

}
