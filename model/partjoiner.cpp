// SPDX-License-Identifier: MIT
#include "partjoiner.h"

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

std::vector<std::uint32_t> PartJoiner::bridgeCells(int w, int h, const InsideRuns &runs)
{
    std::vector<std::uint32_t> out;
    const int parts = runs.parts();
    if (parts < 2)
        return out;
    width = w;
    const std::size_t n = std::size_t(w) * std::size_t(h);
    owner.assign(n, -1);
    distance.assign(n, 0);
    entered.assign(n, 0);
    bridges.clear();
    bridgeOfPair.clear();
    for (std::size_t r = 0; r < runs.runs().size(); ++r) {
        const InsideRuns::Run &run = runs.runs()[r];
        std::fill_n(owner.begin() + std::ptrdiff_t(std::size_t(run.y) * std::size_t(w) + std::size_t(run.x0)),
                    run.x1 - run.x0, runs.partOfRun(r));
    }
    // The growth starts from the inside cells with an outside neighbour.
    std::vector<std::uint32_t> level, next;
    for (std::size_t i = 0; i < n; ++i) {
        if (owner[i] < 0)
            continue;
        const int x = int(i % std::size_t(w)), y = int(i / std::size_t(w));
        if ((x > 0 && owner[i - 1] < 0) || (x + 1 < w && owner[i + 1] < 0) ||
            (y > 0 && owner[i - std::size_t(w)] < 0) || (y + 1 < h && owner[i + std::size_t(w)] < 0))
            level.push_back(std::uint32_t(i));
    }
    while (!level.empty()) {
        next.clear();
        for (const std::uint32_t u : level) {
            const int x = int(u % std::uint32_t(w)), y = int(u / std::uint32_t(w));
            for (int dir = DIR_LEFT; dir <= DIR_DOWN; dir <<= 1) {
                const int nx = x + dirDx(dir), ny = y + dirDy(dir);
                if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                    continue;
                const std::uint32_t v = std::uint32_t(ny) * std::uint32_t(w) + std::uint32_t(nx);
                if (owner[v] < 0) {
                    owner[v] = owner[u];
                    distance[v] = distance[u] + 1;
                    entered[v] = std::uint8_t(dir | (straightOn(u, dir) ? dir << 4 : 0));
                    next.push_back(v);
                } else if (owner[v] != owner[u]) {
                    meet(u, v, dir);
                } else if (distance[v] == distance[u] + 1 && straightOn(u, dir)) {
                    // Reached as soon from here, on a straight line from the part.
                    entered[v] |= std::uint8_t(dir << 4);
                }
            }
        }
        level.swap(next);
    }

    // Kruskal's over the best bridge of each pair: the shortest first, and of
    // those as long, the straight ones.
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
        walkBack(b.cellA, b.bent ? 0 : b.dir, out);
        walkBack(b.cellB, b.bent ? 0 : oppositeDir(b.dir), out);
    }
    return out;
}

// Whether c lies on a straight line of its part's growth running in direction dir.
bool PartJoiner::straightOn(std::uint32_t c, int dir) const
{
    return distance[c] == 0 || (entered[c] >> 4 & dir) != 0;
}

// The growths of two parts meet across the side of u in direction dir.
void PartJoiner::meet(std::uint32_t u, std::uint32_t v, int dir)
{
    std::int32_t a = owner[u], b = owner[v];
    Bridge bridge{distance[u] + distance[v], !(straightOn(u, dir) && straightOn(v, oppositeDir(dir))), dir, a, b, u, v};
    if (a > b) {
        std::swap(bridge.partA, bridge.partB);
        std::swap(bridge.cellA, bridge.cellB);
        bridge.dir = oppositeDir(dir);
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

// The outside cells from c back to the part whose growth reached it: along
// the line it ran straight on in direction `straight`, else the way it came first.
void PartJoiner::walkBack(std::uint32_t c, int straight, std::vector<std::uint32_t> &out) const
{
    while (distance[c] > 0) {
        out.push_back(c);
        const int dir = straight ? straight : entered[c] & 0xF;
        c = std::uint32_t(std::int64_t(c) - dirDx(dir) - std::int64_t(dirDy(dir)) * width);
    }
}
