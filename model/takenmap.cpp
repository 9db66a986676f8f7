// SPDX-License-Identifier: MIT
#include "takenmap.h"

#include <algorithm>

// Lays out the framed bit map for a grid and takes cells singly or in runs.
void TakenMap::reset(int width, int height)
{
    // The frame's columns and whatever rounds the row up to whole bytes.
    stride = (std::size_t(width) + 2 + 7) / 8 * 8;
    rows = Divisor(std::uint32_t(stride));
    const std::size_t framed = stride * (std::size_t(height) + 2);
    bytes.assign(framed / 8, 0);
    for (std::size_t x = 0; x < stride; ++x) {
        take(x);
        take(framed - 1 - x);
    }
    for (int y = 0; y < height; ++y) {
        take(at(-1, y));
        take(at(width, y));
    }
}

void TakenMap::takeRun(std::size_t p, std::size_t n)
{
    // Single bits up to a byte boundary, then whole bytes, then the rest: p 5, n 20 takes 5 to 7,
    // bytes 1 and 2, then bit 24.
    for (; n > 0 && (p & 7) != 0; --n)
        take(p++);
    std::fill_n(bytes.begin() + std::ptrdiff_t(p >> 3), n >> 3, std::uint8_t(0xFF));
    p += n & ~std::size_t(7);
    for (n &= 7; n > 0; --n)
        take(p++);
}
