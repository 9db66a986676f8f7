// SPDX-License-Identifier: MIT
#include "insideruns.h"

#include <algorithm>

namespace {
// Cuts each row of a cell grid into runs of inside cells and numbers the connected parts they
// form. build links overlapping runs of neighbouring rows in a union-find while it reads the rows,
// then a second pass over the runs turns roots into part numbers. rootOf follows the links and
// shortens the path as it goes. partAt reads the finished tables, so it gives -1 for any cell
// until build has filled them.
std::uint32_t rootOf(std::vector<std::int32_t> &up, std::uint32_t r)
{
    while (up[r] != std::int32_t(r)) {
        up[r] = up[std::size_t(up[r])];
        r = std::uint32_t(up[r]);
    }
    return r;
}
}

void InsideRuns::build(const CellWord *cells, int width, int height)
{
    runList.clear();
    rowStart.assign(std::size_t(std::max(height, 0)) + 1, 0);
    partCount = 0;
    std::vector<std::int32_t> up; // the union-find's links: always to a lower run
    for (int y = 0; y < height; ++y) {
        rowStart[std::size_t(y)] = std::uint32_t(runList.size());
        const CellWord *row = cells + std::size_t(y) * std::size_t(width);
        int x = 0;
        while (x < width) {
            while (x < width && (row[x] & OUTSIDE))
                ++x;
            if (x == width)
                break;
            const int x0 = x;
            while (x < width && !(row[x] & OUTSIDE))
                ++x;
            const std::uint32_t r = std::uint32_t(runList.size());
            runList.push_back({y, x0, x});
            up.push_back(std::int32_t(r));
        }
        if (y == 0)
            continue;
        // Join each run to the runs of the row above that share a column with it.
        std::uint32_t a = rowStart[std::size_t(y) - 1];
        const std::uint32_t aEnd = rowStart[std::size_t(y)];
        for (std::uint32_t b = aEnd; b < runList.size(); ++b) {
            // Both rows run left to right, so a run above that ends before this one cannot meet a
            // later one either. x1 is exclusive: 0..3 above and 3..5 below share no column.
            while (a < aEnd && runList[a].x1 <= runList[b].x0)
                ++a;
            // a stays put here, since a wide run above may also meet the next run below.
            for (std::uint32_t k = a; k < aEnd && runList[k].x0 < runList[b].x1; ++k) {
                const std::uint32_t ra = rootOf(up, k), rb = rootOf(up, b);
                if (ra != rb)
                    up[std::max(ra, rb)] = std::int32_t(std::min(ra, rb));
            }
        }
    }
    if (height > 0)
        rowStart[std::size_t(height)] = std::uint32_t(runList.size());
    // Every root is the part's first run, so the parts come in reading order.
    runPart.assign(runList.size(), 0);
    for (std::uint32_t r = 0; r < runList.size(); ++r) {
        const std::uint32_t root = rootOf(up, r);
        // A root is the lowest run of its part, so its number is set before any other run asks for
        // it.
        runPart[r] = root == r ? partCount++ : runPart[root];
    }
}

int InsideRuns::partAt(int x, int y) const
{
    if (y < 0 || std::size_t(y) + 1 >= rowStart.size())
        return -1;
    const auto first = runList.begin() + rowStart[std::size_t(y)];
    const auto last = runList.begin() + rowStart[std::size_t(y) + 1];
    // Finds the first run ending beyond x. With runs 2..5 and 7..9, x = 5 gives the second, whose
    // x0 of 7 shows the cell is outside.
    const auto it = std::upper_bound(first, last, x, [](int v, const Run &r) { return v < r.x1; });
    if (it == last || it->x0 > x)
        return -1;
    return runPart[std::size_t(it - runList.begin())];
}
