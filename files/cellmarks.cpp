// SPDX-License-Identifier: MIT
#include "cellmarks.h"

#include "roadpicture.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace {
// Whether any of the n marks is not none, eight at a time.
bool anyMark(const std::uint8_t *marks, std::size_t n)
{
    std::uint64_t seen = 0;
    std::size_t k = 0;
    for (; k + 8 <= n; k += 8) {
        std::uint64_t eight;
        // memcpy allows marks at any alignment. Byte order does not matter, as only zero or not
        // zero is asked.
        std::memcpy(&eight, marks + k, 8);
        seen |= eight;
    }
    for (; k < n; ++k)
        seen |= marks[k];
    return seen != 0;
}
}

std::uint8_t CellMarks::markOf(int red, int green, int blue)
{
    const QRgb c = qRgb(red, green, blue);
    // qRgb sets the alpha to 0xFF on both sides, so the comparison depends on the three channels
    // alone.
    return c == outsideColour ? outside : c == entranceColour ? entrance : c == exitColour ? exit : none;
}

void CellMarks::apply(const RoadPicture &picture, CellWord *cells, int w, int h)
{
    const std::size_t width = std::size_t(w);
    // A picture one pixel wider than the grid gives one more entry a row.
    std::vector<std::uint8_t> cell(width + 1), right(width + 1), down(width + 1), corner(width + 1);
    std::size_t outsideCount = 0, entrances = 0, exits = 0;
    std::size_t entranceAt = 0, exitAt = 0;
    for (int y = 0; y < h; ++y) {
        // Every mark needs its cell pixel: most rows of most files have none.
        picture.marksEveryOther(2 * y, 0, cell.data());
        if (!anyMark(cell.data(), width))
            continue;
        // The other three pixels of each cell: right is (2x + 1, 2y), down is (2x, 2y + 1) and
        // corner is (2x + 1, 2y + 1).
        picture.marksEveryOther(2 * y, 1, right.data());
        picture.marksEveryOther(2 * y + 1, 0, down.data());
        picture.marksEveryOther(2 * y + 1, 1, corner.data());
        CellWord *row = cells + std::size_t(y) * width;
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint8_t m = cell[x];
            if (m == none)
                continue;
            if (m == outside) {
                // A cell with only some of its pixels magenta is left as it is and not counted.
                if (right[x] == outside && down[x] == outside && corner[x] == outside) {
                    row[x] |= OUTSIDE;
                    ++outsideCount;
                }
            } else if (corner[x] == m) {
                const std::size_t at = std::size_t(y) * width + x;
                if (m == entrance) {
                    ++entrances;
                    entranceAt = at;
                } else {
                    ++exits;
                    exitAt = at;
                }
            }
        }
    }
    // entranceAt holds the last match, so it names the entrance only when the count is exactly
    // one. The exit works the same way.
    if (entrances == 1)
        cells[entranceAt] |= ENTRANCE;
    if (exits == 1)
        cells[exitAt] |= EXIT;
    if (outsideCount == 0)
        return;

    const std::size_t count = width * std::size_t(h);
    // Returns before the roads are cleared, so a picture that is magenta throughout loses only its
    // OUTSIDE bits.
    if (outsideCount == count) {
        for (std::size_t i = 0; i < count; ++i)
            cells[i] &= CellWord(~OUTSIDE);
        return;
    }
    for (int y = 0; y < h; ++y) {
        CellWord *row = cells + std::size_t(y) * width;
        for (int x = 0; x < w; ++x) {
            if (!(row[x] & OUTSIDE))
                continue;
            // Each road is held by both cells that it joins, so both halves must go: if (3, 2) is
            // outside, (2, 2) loses ROAD_RIGHT and (3, 1) loses ROAD_DOWN. The bounds tests keep
            // the edge cells from touching words of another row or beyond the grid.
            row[x] &= CellWord(~ROAD_MASK);
            if (x > 0)
                row[x - 1] &= CellWord(~ROAD_RIGHT);
            if (x + 1 < w)
                row[x + 1] &= CellWord(~ROAD_LEFT);
            if (y > 0)
                (row - width)[x] &= CellWord(~ROAD_DOWN);
            if (y + 1 < h)
                (row + width)[x] &= CellWord(~ROAD_UP);
        }
    }
}
