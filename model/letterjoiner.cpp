// SPDX-License-Identifier: MIT
#include "letterjoiner.h"

#include <algorithm>

namespace {
// Turns outside cells into bridges so that the groups of a grid hang together, and picks the cells
// where a way through them starts and stops. bridgeCells has joinPieces work on each group by
// itself, then lays a bridge from each group present to the next. lay calls search, which leaves
// distances behind, and walks back down them. New cells go both to out and to the caller's groups,
// so later searches see earlier bridges. The marks in reached and seen are compared with stamps,
// which spares clearing them between searches.
constexpr std::uint32_t none = GridTopology::none;
}

std::vector<std::uint32_t> LetterJoiner::bridgeCells(const GridTopology &topology, std::vector<std::int32_t> &groups)
{
    out.clear();
    topo = &topology;
    group = &groups;
    const std::size_t n = topology.cellCount();
    // A size mismatch gives no bridges and leaves the groups as they were.
    if (groups.size() != n)
        return out;
    reached.assign(n, 0);
    seen.assign(n, 0);
    distance.assign(n, 0);
    // Zero stands for never marked, because both stamps are raised before their first use.
    stamp = searchStamp = 0;
    const std::int32_t count = groups.empty() ? 0 : *std::max_element(groups.begin(), groups.end()) + 1;
    std::vector<std::int32_t> present;
    for (std::int32_t g = 0; g < count; ++g) {
        joinPieces(g);
        if (!cellsOf(g).empty())
            present.push_back(g);
    }
    // The cells are collected anew here, so bridges laid inside a group count as starting cells
    // too. With groups 0 and 2 present and 1 empty, 0 is joined straight to 2.
    for (std::size_t k = 0; k + 1 < present.size(); ++k)
        lay(cellsOf(present[k]), present[k], present[k + 1]);
    return out;
}

std::vector<std::int32_t> LetterJoiner::groupsOf(const std::vector<std::uint8_t> &inside,
                                                 const std::vector<std::int32_t> &letters)
{
    std::vector<std::int32_t> group(letters);
    // Cells beyond the end of inside keep their letter.
    for (std::size_t i = 0; i < group.size() && i < inside.size(); ++i)
        if (!inside[i])
            group[i] = -1;
    return group;
}

std::vector<std::uint32_t> LetterJoiner::cellsOf(std::int32_t g) const
{
    std::vector<std::uint32_t> cells;
    for (std::size_t i = 0; i < group->size(); ++i)
        if ((*group)[i] == g)
            cells.push_back(std::uint32_t(i));
    return cells;
}

// Grows one piece of the letter from its first cell and bridges it to the
// next piece until the letter is one, or a piece cannot be reached.
void LetterJoiner::joinPieces(std::int32_t g)
{
    std::vector<std::uint32_t> cells = cellsOf(g);
    if (cells.empty())
        return;
    // A new stamp makes the piece grown for the previous group count as unreached.
    ++stamp;
    flood(cells.front(), g);
    for (;;) {
        std::vector<std::uint32_t> piece;
        bool whole = true;
        for (const std::uint32_t c : cells) {
            if (reached[c] == stamp)
                piece.push_back(c);
            else
                whole = false;
        }
        const std::size_t before = out.size();
        if (whole || !lay(piece, g, g))
            return;
        // The bridge now belongs to the group, so its cells must be sorted into the piece as well.
        // Flooding from them takes in whatever piece they touch.
        cells.insert(cells.end(), out.begin() + std::ptrdiff_t(before), out.end());
        for (std::size_t k = before; k < out.size(); ++k)
            flood(out[k], g);
    }
}

void LetterJoiner::flood(std::uint32_t from, std::int32_t g)
{
    // An earlier bridge cell's flood may already have covered this one.
    if (reached[from] == stamp)
        return;
    std::vector<std::uint32_t> stack{from};
    reached[from] = stamp;
    while (!stack.empty()) {
        const std::uint32_t c = stack.back();
        stack.pop_back();
        for (int s = 0; s < topo->slotCount(); ++s) {
            const std::uint32_t v = topo->neighbour(c, s);
            if (v != none && (*group)[v] == g && reached[v] != stamp) {
                // Marked when pushed, not when popped, so no cell enters the stack twice in one
                // flood.
                reached[v] = stamp;
                stack.push_back(v);
            }
        }
    }
}

bool LetterJoiner::isTarget(std::uint32_t c, std::int32_t g, std::int32_t to) const
{
    // Within one group only cells outside the grown piece count; otherwise the search would end at
    // once on its own piece.
    return (*group)[c] == to && (to != g || reached[c] != stamp);
}

// An outside cell a bridge from g to `to` may pass without touching a third group.
bool LetterJoiner::mayPass(std::uint32_t c, std::int32_t g, std::int32_t to) const
{
    for (int s = 0; s < topo->slotCount(); ++s) {
        const std::uint32_t v = topo->neighbour(c, s);
        if (v == none)
            continue;
        const std::int32_t other = (*group)[v];
        if (other >= 0 && other != g && other != to)
            return false;
    }
    return true;
}

bool LetterJoiner::lay(const std::vector<std::uint32_t> &from, std::int32_t g, std::int32_t to)
{
    // The second search, which may touch a third group, runs only when the first finds nothing. It
    // has its own stamp, so cells met by the first are open again.
    if (!search(from, g, to, true) && !search(from, g, to, false))
        return false;
    if (found == none)
        return true; // they touch already
    // Back along the search to `from`, going straight on where that is as short.
    std::uint32_t c = found;
    int straight = foundStraight;
    // A found cell at distance 3 adds the cells at 3, 2 and 1 and stops at distance 0, which is a
    // cell of from and already in the group.
    while (distance[c] > 0) {
        out.push_back(c);
        (*group)[c] = g;
        std::uint32_t back = none;
        int backSlot = -1;
        for (int s = 0; s < topo->slotCount(); ++s) {
            const std::uint32_t v = topo->neighbour(c, s);
            if (v == none || seen[v] != searchStamp || distance[v] != distance[c] - 1)
                continue;
            // The first neighbour one step nearer is kept as a fallback, and the one straight
            // ahead replaces it.
            if (back == none || s == straight) {
                back = v;
                backSlot = s;
                if (s == straight)
                    break;
            }
        }
        // Worked out before c moves on, as it needs the cell being left and the slot that leads
        // out of it.
        straight = topo->straightSlot(c, backSlot);
        c = back;
    }
    return true;
}

// Breadth-first from `from` over outside cells (touching no third group when
// `apart`) to the first one beside a target cell: `found`, or none when a
// cell of `from` is beside one already. False when no target can be reached.
bool LetterJoiner::search(const std::vector<std::uint32_t> &from, std::int32_t g, std::int32_t to, bool apart)
{
    ++searchStamp;
    std::vector<std::uint32_t> level = from, next;
    for (const std::uint32_t c : from) {
        seen[c] = searchStamp;
        distance[c] = 0;
    }
    while (!level.empty()) {
        next.clear();
        for (const std::uint32_t u : level) {
            for (int s = 0; s < topo->slotCount(); ++s) {
                const std::uint32_t v = topo->neighbour(u, s);
                if (v == none || seen[v] == searchStamp)
                    continue;
                if (isTarget(v, g, to)) {
                    // Distance 0 means u is itself a starting cell, so no outside cell is needed
                    // between the two.
                    found = distance[u] > 0 ? u : none;
                    // The line from the target on through u.
                    foundStraight = topo->straightSlot(v, topo->backSlot(u, s));
                    return true;
                }
                // Cells of any group block the way, so a bridge is made of outside cells only. A
                // cell refused by mayPass stays unmarked.
                if ((*group)[v] >= 0 || (apart && !mayPass(v, g, to)))
                    continue;
                seen[v] = searchStamp;
                distance[v] = distance[u] + 1;
                next.push_back(v);
            }
        }
        level.swap(next);
    }
    return false;
}

bool LetterJoiner::ends(const GridGeometry &geometry, const std::vector<std::int32_t> &group, std::uint32_t &entrance,
                        std::uint32_t &exit)
{
    std::int32_t first = -1, last = -1;
    for (const std::int32_t g : group) {
        if (g >= 0 && (first < 0 || g < first))
            first = g;
        last = std::max(last, g);
    }
    if (first < 0)
        return false;
    // Centres a hair of rounding apart (the circle's cells mirrored top and
    // bottom) are as far.
    constexpr double hair = 1e-9;
    // A way of -1 mirrors the axis, so one search for the smallest x serves both ends: centres 2
    // and 5 become -2 and -5, and the cell at 5 wins.
    const auto end = [&](std::int32_t g, double way) {
        double best = 0;
        std::vector<std::uint32_t> there;
        for (std::uint32_t c = 0; c < group.size(); ++c) {
            if (group[c] != g)
                continue;
            const double x = way * geometry.centre(c).x;
            // A clearly smaller x drops the ties gathered so far.
            if (there.empty() || x < best - hair) {
                best = x;
                there.clear();
            }
            if (x <= best + hair)
                there.push_back(c);
        }
        // Never empty, since g was read from the group itself. Five tied cells give the third, and
        // four give the third too.
        return there[there.size() / 2];
    };
    entrance = end(first, 1);
    exit = end(last, -1);
    return true;
}
