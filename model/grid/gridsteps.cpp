// SPDX-License-Identifier: MIT
#include "gridsteps.h"

GridSteps::GridSteps(const GridTopology &topology)
{
    const GridSpec &spec = topology.spec();
    if (spec.kind != GridKind::Circle) {
        width = std::uint32_t(spec.width);
        height = std::uint32_t(spec.height);
        byWidth = Divisor(width);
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
        ring.inShift = 0;
        if (r >= 2 && topology.ringSize(r) == 2 * topology.ringSize(r - 1))
            ring.inShift = 1;
        ring.outward = std::uint8_t(r + 1 < count ? topology.ringSize(r + 1) / topology.ringSize(r) : 0);
        ring.inStraight = std::int8_t(r > 2 ? 2 : -1);
        ring.outStraight = std::int8_t(r + 2 < count ? 3 : -1);
    }
    const std::uint32_t cells = topology.cellCount();
    ringOfBlock.resize((std::size_t(cells) >> blockBits) + 1);
    std::uint32_t r = 0;
    for (std::size_t b = 0; b < ringOfBlock.size(); ++b) {
        const std::uint32_t first = std::uint32_t(b << blockBits);
        while (r + 1 < rings.size() && rings[r + 1].start <= first)
            ++r;
        ringOfBlock[b] = std::uint16_t(r);
    }
}

void GridSteps::aroundCentre(Around &a) const
{
    // The centre's slots are the first ring's six cells, each going on outward.
    const std::int8_t on = rings.size() > 2 ? 3 : -1;
    for (int s = 0; s < GridTopology::maxSlots; ++s) {
        a.to[s] = std::uint32_t(1 + s);
        a.back[s] = 2;
        a.straight[s] = on;
    }
}
