// SPDX-License-Identifier: MIT
#pragma once
#include "cellentry.h"

#include <cstdint>

// A growable stack of cell entries in one contiguous block that grows by
// 1000 entries at a time and never shrinks. Constructing one reseeds the
// process-wide random generator with the current time.
class Stack3 {
public:
    static constexpr std::int32_t GROWTH = 1000;

    Stack3();
    ~Stack3();
    Stack3(const Stack3 &) = delete;
    Stack3 &operator=(const Stack3 &) = delete;

    void reset() { count = 0; }
    // Throws AllocationFailure when the block cannot be enlarged; the stack is then unchanged.
    void push(std::int32_t x, std::int32_t y, std::int32_t dir, std::int32_t run)
    {
        if (count >= capacity)
            grow();
        entries[count] = CellEntry{x, y, dir, run};
        ++count;
    }
    // Both leave the out-references untouched and return false when the stack is empty.
    bool pop(std::int32_t &x, std::int32_t &y, std::int32_t &dir, std::int32_t &run);
    bool pickRandom(std::int32_t &x, std::int32_t &y, std::int32_t &dir, std::int32_t &run) const;

    std::int32_t capacity;
    std::int32_t count;
    CellEntry *entries;

private:
    void grow();
};
