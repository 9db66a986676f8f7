// SPDX-License-Identifier: MIT
#include "letterjoiner.h"

#include "cellword.h"

#include <algorithm>

namespace {
constexpr std::uint32_t none = UINT32_MAX;
constexpr int dirs[4] = {DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN};
}

std::vector<std::uint32_t> LetterJoiner::bridgeCells(int w, int h, std::vector<std::int32_t> &groups)
{
    out.clear();
    width = w;
    height = h;
    group = &groups;
    const std::size_t n = std::size_t(w) * std::size_t(h);
    if (groups.size() != n)
        return out;
    reached.assign(n, 0);
    seen.assign(n, 0);
    distance.assign(n, 0);
    stamp = searchStamp = 0;
    const std::int32_t count = groups.empty() ? 0 : *std::max_element(groups.begin(), groups.end()) + 1;
    std::vector<std::int32_t> present;
    for (std::int32_t g = 0; g < count; ++g) {
        joinPieces(g);
        if (!cellsOf(g).empty())
            present.push_back(g);
    }
    for (std::size_t k = 0; k + 1 < present.size(); ++k)
        lay(cellsOf(present[k]), present[k], present[k + 1]);
    return out;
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
        cells.insert(cells.end(), out.begin() + std::ptrdiff_t(before), out.end());
        for (std::size_t k = before; k < out.size(); ++k)
            flood(out[k], g);
    }
}

void LetterJoiner::flood(std::uint32_t from, std::int32_t g)
{
    if (reached[from] == stamp)
        return;
    std::vector<std::uint32_t> stack{from};
    reached[from] = stamp;
    while (!stack.empty()) {
        const std::uint32_t c = stack.back();
        stack.pop_back();
        const int x = int(c % std::uint32_t(width)), y = int(c / std::uint32_t(width));
        for (const int dir : dirs) {
            const int nx = x + dirDx(dir), ny = y + dirDy(dir);
            if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                continue;
            const std::uint32_t v = std::uint32_t(ny) * std::uint32_t(width) + std::uint32_t(nx);
            if ((*group)[v] == g && reached[v] != stamp) {
                reached[v] = stamp;
                stack.push_back(v);
            }
        }
    }
}

bool LetterJoiner::isTarget(std::uint32_t c, std::int32_t g, std::int32_t to) const
{
    return (*group)[c] == to && (to != g || reached[c] != stamp);
}

// An outside cell a bridge from g to `to` may pass without touching a third group.
bool LetterJoiner::mayPass(std::uint32_t c, std::int32_t g, std::int32_t to) const
{
    const int x = int(c % std::uint32_t(width)), y = int(c / std::uint32_t(width));
    for (const int dir : dirs) {
        const int nx = x + dirDx(dir), ny = y + dirDy(dir);
        if (nx < 0 || ny < 0 || nx >= width || ny >= height)
            continue;
        const std::int32_t other = (*group)[std::size_t(ny) * std::size_t(width) + std::size_t(nx)];
        if (other >= 0 && other != g && other != to)
            return false;
    }
    return true;
}

bool LetterJoiner::lay(const std::vector<std::uint32_t> &from, std::int32_t g, std::int32_t to)
{
    if (!search(from, g, to, true) && !search(from, g, to, false))
        return false;
    if (found == none)
        return true; // they touch already
    // Back along the search to `from`, going straight on where that is as short.
    std::uint32_t c = found;
    int straight = foundBack;
    while (distance[c] > 0) {
        out.push_back(c);
        (*group)[c] = g;
        const int x = int(c % std::uint32_t(width)), y = int(c / std::uint32_t(width));
        std::uint32_t back = none;
        int backDir = 0;
        for (const int dir : dirs) {
            const int nx = x + dirDx(dir), ny = y + dirDy(dir);
            if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                continue;
            const std::uint32_t v = std::uint32_t(ny) * std::uint32_t(width) + std::uint32_t(nx);
            if (seen[v] != searchStamp || distance[v] != distance[c] - 1)
                continue;
            if (back == none || dir == straight) {
                back = v;
                backDir = dir;
                if (dir == straight)
                    break;
            }
        }
        straight = backDir;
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
            const int x = int(u % std::uint32_t(width)), y = int(u / std::uint32_t(width));
            for (const int dir : dirs) {
                const int nx = x + dirDx(dir), ny = y + dirDy(dir);
                if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                    continue;
                const std::uint32_t v = std::uint32_t(ny) * std::uint32_t(width) + std::uint32_t(nx);
                if (seen[v] == searchStamp)
                    continue;
                if (isTarget(v, g, to)) {
                    found = distance[u] > 0 ? u : none;
                    foundBack = oppositeDir(dir);
                    return true;
                }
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
