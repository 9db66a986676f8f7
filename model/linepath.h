// SPDX-License-Identifier: MIT
#pragma once
#include "cellword.h"

#include <cstdlib>

// The cell path of a pointer move from (x0, y0) to (x1, y1), one step to a
// side neighbour at a time, so that a fast move leaves no gap: step(x, y,
// code) is called for each step with the cell it leaves and setRoad's code of
// the way it goes. The roads and the shape follow the same path.
template <class Step>
void walkLine(int x0, int y0, int x1, int y1, Step step)
{
    // 64-bit so that far-off mouse coordinates cannot overflow the error term.
    const long long dx = std::llabs((long long)x1 - x0);
    const long long dy = std::llabs((long long)y1 - y0);
    long long err = dx - dy;
    const long long n = dx + dy;
    for (long long i = 0; i < n; ++i) {
        if (err < 0) {
            err += dx;
            if (y0 > y1) {
                step(x0, y0, ROAD_TO_UP);
                --y0;
            } else if (y0 < y1) {
                step(x0, y0, ROAD_TO_DOWN);
                ++y0;
            }
        } else {
            err -= dy;
            if (x0 > x1) {
                step(x0, y0, ROAD_TO_LEFT);
                --x0;
            } else if (x0 < x1) {
                step(x0, y0, ROAD_TO_RIGHT);
                ++x0;
            }
        }
    }
}

constexpr int roadCodeDx(int code) { return code == ROAD_TO_LEFT ? -1 : code == ROAD_TO_RIGHT ? 1 : 0; }
constexpr int roadCodeDy(int code) { return code == ROAD_TO_UP ? -1 : code == ROAD_TO_DOWN ? 1 : 0; }
