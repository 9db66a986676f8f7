// SPDX-License-Identifier: MIT
#include "gridpartjoiner.h"

#include <algorithm>
#include <numeric>

namespace {
std::int32_t rootOf(std::vector<std::int32_t> &up, std::int32_t r)
{
    while (up[std::size_t(r)] != r) {
        up[std::size_t(r)] = up[std::size_t(up[std::size_t(r)])];
        r = up[std::size_t(r)];
    }
    return r;
}
}

std::vector<std::uint32_t> GridPartJoiner::bridgeCells(const GridTopology &topology,
                                                       const std::vector<std::int32_t> &part, int parts)
{
    std::vector<std::uint32_t> out;
    if (parts < 2)
        return out;
    topo = &topology;
    const std::uint32_t n = topology.cellCount();
    owner = part;
    distance.assign(n, 0);
    firstBack.assign(n, -1);
    lineBack.assign(n, 0);
    lineOn.assign(n, 0);
    bridges.clear();
    bridgeOfPair.clear();
    onGridKind(topology.kind(), [this]<GridKind K>() { grow<K>(); });

    std::vector<std::size_t> order(bridges.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        const Bridge &p = bridges[a], &q = bridges[b];
        if (p.length != q.length)
            return p.length < q.length;
        if (p.bent != q.bent)
            return !p.bent;
        return a < b;
    });
    std::vector<std::int32_t> up(static_cast<std::size_t>(parts));
    std::iota(up.begin(), up.end(), 0);
    for (const std::size_t k : order) {
        const Bridge &b = bridges[k];
        const std::int32_t ra = rootOf(up, b.partA), rb = rootOf(up, b.partB);
        if (ra == rb)
            continue;
        up[std::size_t(std::max(ra, rb))] = std::min(ra, rb);
        walkBack(b.cellA, b.bent ? -1 : b.slot, out);
        walkBack(b.cellB, b.bent ? -1 : topology.backSlot(b.cellA, b.slot), out);
    }
    return out;
}

// All parts' growths at once, level by level, from the inside cells with an
// outside neighbour. The neighbours are worked out (GridSteps), not read from
// the topology's tables, which fall out of the caches on a large grid.
template <GridKind K>
void GridPartJoiner::grow()
{
    constexpr int slots = GridSteps::slotsOf(K);
    const GridSteps steps(*topo);
    GridSteps::Around a;
    std::vector<std::uint32_t> level, next;
    for (std::uint32_t c = 0; c < topo->cellCount(); ++c) {
        if (owner[c] < 0)
            continue;
        steps.around<K>(c, a);
        for (int s = 0; s < slots; ++s)
            if (a.to[s] != c && owner[a.to[s]] < 0) {
                level.push_back(c);
                break;
            }
    }
    // A line through slot s goes on at the neighbour by this slot (none for -1).
    const auto lineBit = [&](int s) { return a.straight[s] < 0 ? std::uint8_t(0) : std::uint8_t(1u << a.straight[s]); };
    while (!level.empty()) {
        next.clear();
        for (const std::uint32_t u : level) {
            steps.around<K>(u, a);
            for (int s = 0; s < slots; ++s) {
                const std::uint32_t v = a.to[s];
                if (v == u) // no neighbour there
                    continue;
                if (owner[v] < 0) {
                    owner[v] = owner[u];
                    distance[v] = distance[u] + 1;
                    firstBack[v] = a.back[s];
                    const bool line = straightOn(u, s);
                    lineBack[v] = line ? std::uint8_t(1u << a.back[s]) : 0;
                    lineOn[v] = line ? lineBit(s) : 0;
                    next.push_back(v);
                } else if (owner[v] != owner[u]) {
                    meet(u, s);
                } else if (distance[v] == distance[u] + 1 && straightOn(u, s)) {
                    // Reached as soon from here, on a straight line from the part.
                    lineBack[v] |= std::uint8_t(1u << a.back[s]);
                    lineOn[v] |= lineBit(s);
                }
            }
        }
        level.swap(next);
    }
}

// Whether c lies on a straight line of its part's growth that goes on
// through `slot`: a part's own cells lie on every line.
bool GridPartJoiner::straightOn(std::uint32_t c, int slot) const
{
    return distance[c] == 0 || (lineOn[c] >> slot & 1) != 0;
}

// The growths of two parts meet across u's side `slot`.
void GridPartJoiner::meet(std::uint32_t u, int slot)
{
    const std::uint32_t v = topo->neighbour(u, slot);
    const int back = topo->backSlot(u, slot);
    std::int32_t a = owner[u], b = owner[v];
    Bridge bridge{distance[u] + distance[v], !(straightOn(u, slot) && straightOn(v, back)), slot, a, b, u, v};
    if (a > b) {
        std::swap(bridge.partA, bridge.partB);
        std::swap(bridge.cellA, bridge.cellB);
        bridge.slot = back;
        std::swap(a, b);
    }
    const std::uint64_t key = std::uint64_t(std::uint32_t(a)) << 32 | std::uint32_t(b);
    const auto [it, fresh] = bridgeOfPair.try_emplace(key, bridges.size());
    if (fresh) {
        bridges.push_back(bridge);
        return;
    }
    Bridge &best = bridges[it->second];
    if (bridge.length < best.length || (bridge.length == best.length && best.bent && !bridge.bent))
        best = bridge;
}

// The outside cells from c back to the part whose growth reached it: back
// along the straight line that goes on through `straight`, else the way the
// growth came first.
void GridPartJoiner::walkBack(std::uint32_t c, int straight, std::vector<std::uint32_t> &out) const
{
    while (distance[c] > 0) {
        out.push_back(c);
        int b = firstBack[c];
        if (straight >= 0) {
            for (int k = 0; k < topo->slotCount(); ++k)
                if ((lineBack[c] >> k & 1) &&
                    topo->straightSlot(topo->neighbour(c, k), topo->backSlot(c, k)) == straight) {
                    b = k;
                    break;
                }
            straight = topo->backSlot(c, b);
        }
        c = topo->neighbour(c, b);
    }
}
