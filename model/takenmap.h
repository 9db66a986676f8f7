#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// One bit per cell, set when the growing has taken the cell in: the MARK bits
// of the grid in an eighth of a cell word's room, with a frame of set bits
// all round, so that the free neighbours of a cell are four bit tests with no
// edge test. A 1000 x 1000 grid's map is 126 KB and stays in the processor's
// second-level cache where the 2 MB of words would not.
class TakenMap {
public:
    // A map for the grid with every cell free and the frame taken.
    void reset(int width, int height);
    // The position of cell (x, y) in the framed map.
    std::size_t at(int x, int y) const { return std::size_t(y + 1) * stride + std::size_t(x + 1); }
    void take(std::size_t p) { bits[p >> 6] |= std::uint64_t(1) << (p & 63); }
    bool taken(std::size_t p) const { return (bits[p >> 6] >> (p & 63)) & 1; }
    // Fetches the words holding the cell at p and its four neighbours into the caches.
    void prefetch(std::size_t p) const
    {
        __builtin_prefetch(&bits[(p - stride) >> 6]);
        __builtin_prefetch(&bits[p >> 6]);
        __builtin_prefetch(&bits[(p + stride) >> 6]);
    }
    // The growing's direction mask of free neighbours: 1 left, 2 right, 4 up, 8 down.
    int freeMask(std::size_t p) const
    {
        return int((!taken(p - 1)) | (!taken(p + 1)) << 1 | (!taken(p - stride)) << 2 | (!taken(p + stride)) << 3);
    }

private:
    std::vector<std::uint64_t> bits;
    std::size_t stride = 0;
};
