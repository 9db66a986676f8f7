#include "takenmap.h"

#include <algorithm>

void TakenMap::reset(int width, int height)
{
    stride = std::size_t(width) + 2;
    const std::size_t framed = stride * (std::size_t(height) + 2);
    bits.assign((framed + 63) / 64, 0);
    for (std::size_t x = 0; x < stride; ++x) {
        take(x);
        take(framed - 1 - x);
    }
    for (int y = 0; y < height; ++y) {
        take(at(-1, y));
        take(at(width, y));
    }
}
