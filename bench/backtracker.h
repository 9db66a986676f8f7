// SPDX-License-Identifier: MIT
// The floor that the generation benchmarks set the growing against: a plain
// iterative depth-first backtracker carving the same 16-bit words with the
// same generator, from cell (0, 0). The caller seeds the generator.
#pragma once
#include "cellword.h"
#include "mazerandom.h"

#include <cstdint>
#include <vector>

inline void growBacktracker(std::vector<std::uint16_t> &cells, std::vector<std::int32_t> &stack, int w, int h)
{
    stack.clear();
    stack.push_back(0);
    cells[0] = MARK;
    while (!stack.empty()) {
        const int i = stack.back();
        const int x = i % w, y = i / w;
        int free[4], n = 0;
        if (x > 0 && !(cells[i - 1] & MARK))
            free[n++] = DIR_LEFT;
        if (x < w - 1 && !(cells[i + 1] & MARK))
            free[n++] = DIR_RIGHT;
        if (y > 0 && !(cells[i - w] & MARK))
            free[n++] = DIR_UP;
        if (y < h - 1 && !(cells[i + w] & MARK))
            free[n++] = DIR_DOWN;
        if (n == 0) {
            stack.pop_back();
            continue;
        }
        const int dir = free[mazeRandom::next() % n];
        const int j = i + dirDx(dir) + dirDy(dir) * w;
        cells[i] |= std::uint16_t(dir << 4);
        cells[j] |= std::uint16_t((oppositeDir(dir) << 4) | MARK);
        stack.push_back(j);
    }
}
