#include "tavolix.h"

#include <cstdlib>

void Tavolix::setRoad(int x, int y, int dir, bool on)
{
    if (state != msEdit)
        return;
    if (x < 0 || x >= width || y < 0 || y >= height)
        return;
    int nx = x, ny = y;
    CellWord bit = 0, back = 0;
    switch (dir) {
    case ROAD_TO_LEFT:
        if (x <= 0)
            return;
        nx = x - 1, bit = ROAD_LEFT, back = ROAD_RIGHT;
        break;
    case ROAD_TO_RIGHT:
        if (x >= width - 1)
            return;
        nx = x + 1, bit = ROAD_RIGHT, back = ROAD_LEFT;
        break;
    case ROAD_TO_UP:
        if (y <= 0)
            return;
        ny = y - 1, bit = ROAD_UP, back = ROAD_DOWN;
        break;
    case ROAD_TO_DOWN:
        if (y >= height - 1)
            return;
        ny = y + 1, bit = ROAD_DOWN, back = ROAD_UP;
        break;
    default:
        return;
    }
    if (on) {
        editedWord(x, y) |= bit;
        editedWord(nx, ny) |= back;
    } else {
        editedWord(x, y) &= CellWord(~bit);
        editedWord(nx, ny) &= CellWord(~back);
    }
    viewsDrawCell(x, y);
    viewsDrawCell(nx, ny);
    // Also when nothing changed: erasing where there was no road still counts as an edit.
    saved = false;
}

void Tavolix::drawRoadLine(int x0, int y0, int x1, int y1, bool on)
{
    if (state != msEdit)
        return;
    // 64-bit so that far-off mouse coordinates cannot overflow the error term.
    const long long dx = std::llabs((long long)x1 - x0);
    const long long dy = std::llabs((long long)y1 - y0);
    long long err = dx - dy;
    const long long n = dx + dy;
    for (long long i = 0; i < n; ++i) {
        if (err < 0) {
            err += dx;
            if (y0 > y1) {
                setRoad(x0, y0, ROAD_TO_UP, on);
                --y0;
            } else if (y0 < y1) {
                setRoad(x0, y0, ROAD_TO_DOWN, on);
                ++y0;
            }
        } else {
            err -= dy;
            if (x0 > x1) {
                setRoad(x0, y0, ROAD_TO_LEFT, on);
                --x0;
            } else if (x0 < x1) {
                setRoad(x0, y0, ROAD_TO_RIGHT, on);
                ++x0;
            }
        }
    }
}
