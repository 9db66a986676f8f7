#include "takenmap.h"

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
