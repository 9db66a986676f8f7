// SPDX-License-Identifier: MIT
#include "gridsteps.h"

// Boils the topology down to what the step functions need: index offsets for a planar grid, or for
// a circle one record a ring and a block index for finding a cell's ring. The topology is only
// read here, not kept.
GridSteps::GridSteps(const GridTopology &topology)
{
    const GridSpec &spec = topology.spec();
    if (spec.kind != GridKind::Circle) {
        width = std::uint32_t(spec.width);
        height = std::uint32_t(spec.height);
        byWidth = Divisor(width);
        const std::int32_t w = spec.width;
        // Square steps read only row 0; hex picks the row by y & 1 and triangle by ~(x + y) & 1,
        // so there 1 means up-pointing.
        for (std::int32_t parity = 0; parity < 2; ++parity) {
            std::int32_t *d = delta[parity];
            d[0] = -1;
            d[1] = 1;
            switch (spec.kind) {
            case GridKind::Square:
                d[2] = -w;
                d[3] = w;
                break;
            case GridKind::Hex: // by the row: odd rows lie half a cell to the right
                d[2] = -w - 1 + parity;
                d[3] = -w + parity;
                d[4] = w - 1 + parity;
                d[5] = w + parity;
                break;
            default: // by the cell: an up-pointing one has its base below
                d[2] = parity ? w : -w;
                break;
            }
        }
        return;
    }
    const int count = spec.rings;
    rings.resize(std::size_t(count));
    for (int r = 0; r < count; ++r) {
        Ring &ring = rings[std::size_t(r)];
        ring.start = topology.ringStart(r);
        ring.size = std::uint32_t(topology.ringSize(r));
        ring.innerStart = r > 0 ? topology.ringStart(r - 1) : 0;
        ring.outerStart = r + 1 < count ? topology.ringStart(r + 1) : 0;
        // Places 0 to 5 shifted right by 3 all give 0, so innerStart + (i >> inShift) lands on the
        // centre without a branch.
        ring.inShift = r == 1 ? 3 : 0;
        if (r >= 2 && topology.ringSize(r) == 2 * topology.ringSize(r - 1))
            ring.inShift = 1;
        ring.outward = std::uint8_t(r + 1 < count ? topology.ringSize(r + 1) / topology.ringSize(r) : 0);
        ring.outNone = std::uint8_t(ring.outward == 0 ? 3 : ring.outward == 1 ? 2 : 0);
        ring.inStraight = std::int8_t(r > 2 ? 2 : -1);
        ring.outStraight = std::int8_t(r + 2 < count ? 3 : -1);
    }
    centreStraight = count > 2 ? 3 : -1;
    const std::uint32_t cells = topology.cellCount();
    nextStart.resize(rings.size());
    // The largest value ends the list, so ringOf()'s forward scan stops at the last ring.
    for (std::size_t r = 0; r < rings.size(); ++r)
        nextStart[r] = r + 1 < rings.size() ? rings[r + 1].start : ~std::uint32_t(0);
    ringOfBlock.resize((std::size_t(cells) >> blockBits) + 1);
    std::uint32_t r = 0;
    // Block starts rise, so r carries over. With eight rings, cell 100 is in block 1, whose first
    // cell 64 lies on ring 4; ringOf() then passes the starts 67 and 91 to reach ring 6.
    for (std::size_t b = 0; b < ringOfBlock.size(); ++b) {
        const std::uint32_t first = std::uint32_t(b << blockBits);
        while (r + 1 < rings.size() && rings[r + 1].start <= first)
            ++r;
        ringOfBlock[b] = std::uint16_t(r);
    }
}
