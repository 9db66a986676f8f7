// SPDX-License-Identifier: MIT
// The shape of the maze and its two ends, as edits of the cell words.
#include "tavolix.h"

#include "linepath.h"

namespace {
// The first word at or after `from` that has any of `bits` (or lacks them
// all, when `lacking`); n when none. Whole blocks are tested at once, so that
// the read of a large grid costs little more than the memory it passes.
std::size_t findWord(const CellWord *cells, std::size_t from, std::size_t n, CellWord bits, bool lacking)
{
    constexpr std::size_t block = 64;
    std::size_t i = from;
    for (; i + block <= n; i += block) {
        CellWord any = 0, all = CellWord(~0);
        for (std::size_t k = 0; k < block; ++k) {
            any |= cells[i + k];
            all &= cells[i + k];
        }
        if (lacking ? (all & bits) != bits : (any & bits) != 0)
            break;
    }
    for (; i < n; ++i)
        if (lacking ? !(cells[i] & bits) : (cells[i] & bits) != 0)
            return i;
    return n;
}

// The last word before `end` that has any of `bits`; n when none. Whole
// blocks are tested at once, as in findWord.
std::size_t findWordBack(const CellWord *cells, std::size_t end, std::size_t n, CellWord bits)
{
    constexpr std::size_t block = 64;
    std::size_t i = end;
    for (; i >= block; i -= block) {
        CellWord any = 0;
        for (std::size_t k = 1; k <= block; ++k)
            any |= cells[i - k];
        if (any & bits)
            break;
    }
    while (i > 0)
        if (cells[--i] & bits)
            return i;
    return n;
}

// The last inside cell before `end`; n when none.
std::size_t lastInside(const CellWord *cells, std::size_t end, std::size_t n)
{
    while (end > 0)
        if (!(cells[--end] & OUTSIDE))
            return end;
    return n;
}
}

// The one rule of the ends. Each end is the inside cell nearest its own end
// of the reading order that could be it: the entrance the first inside cell
// that carries ENTRANCE, else the first inside cell; the exit the last inside
// cell that carries EXIT, else the last inside cell. The program never puts a
// bit on two cells; where words written from outside do, that reading is the
// one every output shows.
std::size_t Tavolix::entranceAt() const
{
    const std::size_t n = cells ? std::size_t(width) * std::size_t(height) : 0;
    for (std::size_t i = findWord(cells, 0, n, ENTRANCE, false); i < n; i = findWord(cells, i + 1, n, ENTRANCE, false))
        if (!(cells[i] & OUTSIDE))
            return i;
    return findWord(cells, 0, n, OUTSIDE, true);
}

std::size_t Tavolix::exitAt() const
{
    const std::size_t n = cells ? std::size_t(width) * std::size_t(height) : 0;
    for (std::size_t i = findWordBack(cells, n, n, EXIT); i < n; i = findWordBack(cells, i, n, EXIT))
        if (!(cells[i] & OUTSIDE))
            return i;
    return lastInside(cells, n, n);
}

bool Tavolix::endCells(std::size_t &entrance, std::size_t &exit) const
{
    const std::size_t n = cells ? std::size_t(width) * std::size_t(height) : 0;
    entrance = entranceAt();
    if (entrance == n)
        return false;
    exit = exitAt();
    return true;
}

void Tavolix::entranceCell(int &x, int &y) const
{
    const std::size_t entrance = entranceAt();
    x = y = -1;
    if (entrance == std::size_t(width) * std::size_t(height))
        return;
    x = int(entrance % std::size_t(width));
    y = int(entrance / std::size_t(width));
}

void Tavolix::exitCell(int &x, int &y) const
{
    const std::size_t exit = exitAt();
    x = y = -1;
    if (exit == std::size_t(width) * std::size_t(height))
        return;
    x = int(exit % std::size_t(width));
    y = int(exit / std::size_t(width));
}

std::int64_t Tavolix::insideCount() const
{
    // While a maze grows or stands finished no edit can change the shape.
    if (state != msEdit)
        return growInside;
    const std::size_t n = cells ? std::size_t(width) * std::size_t(height) : 0;
    std::size_t outside = 0;
    for (std::size_t i = 0; i < n; ++i)
        outside += (cells[i] >> 13) & 1;
    static_assert(OUTSIDE == 1 << 13);
    return std::int64_t(n - outside);
}

void Tavolix::setOutside(int x, int y, bool outside)
{
    if (state != msEdit || x < 0 || y < 0 || x >= width || y >= height)
        return;
    const CellWord w = word(x, y);
    if (!outside) {
        if (!(w & OUTSIDE))
            return;
        editedWord(x, y) &= CellWord(~OUTSIDE);
        viewsDrawCell(x, y);
        saved = false;
        return;
    }
    if (w == OUTSIDE)
        return;
    editedWord(x, y) = OUTSIDE;
    viewsDrawCell(x, y);
    for (int dir = DIR_LEFT; dir <= DIR_DOWN; dir <<= 1) {
        const int nx = x + dirDx(dir), ny = y + dirDy(dir);
        const CellWord facing = CellWord(oppositeDir(dir));
        if (nx < 0 || ny < 0 || nx >= width || ny >= height || !(word(nx, ny) & facing))
            continue;
        editedWord(nx, ny) &= CellWord(~facing);
        viewsDrawCell(nx, ny);
    }
    saved = false;
}

void Tavolix::drawShapeLine(int x0, int y0, int x1, int y1, bool outside)
{
    if (state != msEdit)
        return;
    setOutside(x0, y0, outside);
    walkLine(x0, y0, x1, y1, [this, outside](int x, int y, int code) {
        setOutside(x + roadCodeDx(code), y + roadCodeDy(code), outside);
    });
}

void Tavolix::clearShape()
{
    if (state != msEdit)
        return;
    const std::size_t n = std::size_t(width) * std::size_t(height);
    bool changed = false;
    for (std::size_t i = findWord(cells, 0, n, OUTSIDE, false); i < n; i = findWord(cells, i + 1, n, OUTSIDE, false)) {
        if (recorder.active())
            recorder.note(i, cells[i]);
        cells[i] &= CellWord(~OUTSIDE);
        changed = true;
    }
    if (!changed)
        return;
    saved = false;
    viewsDrawBoard();
}

bool Tavolix::applyShape(const std::vector<std::uint8_t> &inside)
{
    const std::size_t n = std::size_t(width) * std::size_t(height);
    if (state != msEdit || inside.size() != n)
        return false;
    bool changed = false;
    for (std::size_t i = 0; i < n; ++i) {
        const bool out = !inside[i];
        if (bool(cells[i] & OUTSIDE) == out)
            continue;
        setOutside(int(i % std::size_t(width)), int(i / std::size_t(width)), out);
        changed = true;
    }
    return changed;
}

bool Tavolix::setEntrance(int x, int y)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return false;
    return setEnds(std::int64_t(y) * width + x, keepEnd);
}

bool Tavolix::setExit(int x, int y)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return false;
    return setEnds(keepEnd, std::int64_t(y) * width + x);
}

bool Tavolix::setEnds(std::int64_t entrance, std::int64_t exit)
{
    const std::int64_t n = std::int64_t(width) * height;
    const auto usable = [&](std::int64_t i) { return i == keepEnd || (i >= 0 && i < n && !(cells[i] & OUTSIDE)); };
    if (state != msEdit || !usable(entrance) || !usable(exit))
        return false;
    std::size_t nowEntrance, nowExit;
    if (!endCells(nowEntrance, nowExit))
        return false;
    // The two ends are always two cells: neither may be moved onto the other.
    const std::size_t newEntrance = entrance == keepEnd ? nowEntrance : std::size_t(entrance);
    const std::size_t newExit = exit == keepEnd ? nowExit : std::size_t(exit);
    if (newEntrance == newExit)
        return false;
    if (entrance != keepEnd)
        moveEnd(newEntrance, ENTRANCE);
    if (exit != keepEnd)
        moveEnd(newExit, EXIT);
    return true;
}

bool Tavolix::moveEnd(std::size_t here, CellWord bit)
{
    const std::size_t n = std::size_t(width) * std::size_t(height);
    bool changed = false;
    const auto change = [&](std::size_t i, bool on) {
        changed = true;
        const int x = int(i % std::size_t(width)), y = int(i / std::size_t(width));
        CellWord &w = editedWord(x, y);
        w = on ? CellWord(w | bit) : CellWord(w & ~bit);
        viewsDrawCell(x, y);
        saved = false;
    };
    // Words written from outside the model may carry the bit more than once,
    // or on an outside cell: every other mark goes.
    for (std::size_t i = findWord(cells, 0, n, bit, false); i < n; i = findWord(cells, i + 1, n, bit, false))
        if (i != here)
            change(i, false);
    if (!(cells[here] & bit))
        change(here, true);
    return changed;
}
