// SPDX-License-Identifier: MIT
#pragma once
#include "reservedblock.h"

#include <cstddef>
#include <cstdint>

// A stack of cell indexes (y * width + x), four bytes an entry: the growing's
// list of every cell taken in and the answer search's path. A 1000 x 1000
// grid's whole list is 4 MB, a quarter of the same list of CellEntry records,
// so that its random picks stay in the caches far more often. Sized once for
// a grid with reserve, it never moves while it is filled.
class CellIndexStack {
public:
    // Room for `entries` entries, keeping those held. Throws AllocationFailure
    // when the memory cannot be had; the stack is then unchanged.
    void reserve(std::size_t entries);
    void reset() { count = 0; }
    void push(std::uint32_t cell)
    {
        if (count >= capacity)
            reserve(capacity + capacity / 2 + 1024);
        entries()[count++] = cell;
    }
    // Leaves `cell` untouched and returns false when the stack is empty.
    bool pop(std::uint32_t &cell)
    {
        if (count == 0)
            return false;
        cell = entries()[--count];
        return true;
    }
    std::uint32_t at(std::size_t i) const { return entries()[i]; }
    void prefetch(std::size_t i) const { __builtin_prefetch(entries() + i); }
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }

private:
    std::uint32_t *entries() const { return static_cast<std::uint32_t *>(block.data()); }

    ReservedBlock block;
    std::size_t capacity = 0;
    std::size_t count = 0;
};
