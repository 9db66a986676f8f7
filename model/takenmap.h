// SPDX-License-Identifier: MIT
#pragma once
#include "divisor.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// One bit per cell, set when the growing has taken the cell in: the MARK bits
// of the grid in an eighth of a cell word's room, with a frame of set bits
// all round, so that the free neighbours of a cell need no edge test. A
// 1000 x 1000 grid's map is 126 KB and stays in the processor's second-level
// cache where the 2 MB of words would not. Bit p is bit p % 8 of byte p / 8.
class TakenMap {
public:
    // A map for the grid with every cell free and the frame taken.
    void reset(int width, int height);
    // The position of cell (x, y) in the framed map.
    std::size_t at(int x, int y) const { return std::size_t(y + 1) * stride + std::size_t(x + 1); }
    // The column and row of the cell at position p.
    void cellAt(std::size_t p, int &x, int &y) const
    {
        const std::uint32_t row = rows.quotient(std::uint32_t(p));
        y = int(row) - 1;
        x = int(std::uint32_t(p) - row * std::uint32_t(stride)) - 1;
    }
    void take(std::size_t p) { bytes[p >> 3] |= std::uint8_t(1u << (p & 7)); }
    // Takes the n cells from position p on, along a row.
    void takeRun(std::size_t p, std::size_t n);
    bool taken(std::size_t p) const { return (bytes[p >> 3] >> (p & 7)) & 1; }
    // Fetches the bytes holding the cell at p and its four neighbours into the caches.
    void prefetch(std::size_t p) const
    {
        __builtin_prefetch(&bytes[(p - stride) >> 3]);
        __builtin_prefetch(&bytes[p >> 3]);
        __builtin_prefetch(&bytes[(p + stride) >> 3]);
    }
    // The growing's direction mask of free neighbours: 1 left, 2 right, 4 up, 8 down.
    // It runs for every cell grown and every cell tried or dropped. A row is
    // a whole number of bytes long, so the cells above and below share the
    // cell's bit position in their bytes; the row of three bits around the
    // cell is one read of three bytes.
    int freeMask(std::size_t p) const
    {
        const std::uint8_t *b = bytes.data() + (p >> 3);
        const unsigned s = unsigned(p & 7);
        const unsigned row = (unsigned(b[-1]) | unsigned(b[0]) << 8 | unsigned(b[1]) << 16) >> (s + 7);
        const std::size_t rowBytes = stride / 8;
        const unsigned up = unsigned(b[-std::ptrdiff_t(rowBytes)]) >> s;
        const unsigned down = unsigned(b[rowBytes]) >> s;
        // Taken left, up, right, down as bits 0 to 3, and the free directions they leave.
        static constexpr std::uint8_t freeOf[16] = {15, 14, 11, 10, 13, 12, 9, 8, 7, 6, 3, 2, 5, 4, 1, 0};
        return freeOf[(row & 5) | ((up & 1) << 1) | ((down & 1) << 3)];
    }

private:
    std::vector<std::uint8_t> bytes;
    std::size_t stride = 0; // bits from a cell to the one below: whole bytes
    Divisor rows;
};
