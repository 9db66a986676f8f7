// SPDX-License-Identifier: MIT
#pragma once
#include "cellentry.h"

#include <cstddef>
#include <memory>

// The growing's first-in, first-out queue of cell entries: a ring whose
// storage doubles when it is full and is kept from one generation to the
// next, so that a growing allocates nothing once the ring has reached the
// largest number of cells that ever waited at once. A ring that cannot grow
// throws std::bad_alloc and is unchanged.
class CellQueue {
public:
    void clear() { head = tail = 0; }
    void push(const CellEntry &e)
    {
        if (tail - head == capacity)
            grow();
        ring[tail++ & (capacity - 1)] = e;
    }
    // Leaves `e` untouched and returns false when the queue is empty.
    bool pop(CellEntry &e)
    {
        if (head == tail)
            return false;
        e = ring[head++ & (capacity - 1)];
        return true;
    }
    bool empty() const { return head == tail; }
    // The entry `ahead` places behind the next one to pop, or null when fewer wait.
    const CellEntry *peek(std::size_t ahead) const
    {
        return ahead < tail - head ? &ring[(head + ahead) & (capacity - 1)] : nullptr;
    }
    std::size_t size() const { return tail - head; }

private:
    void grow();

    std::unique_ptr<CellEntry[]> ring;
    std::size_t capacity = 0; // 0 or a power of two
    // Entries pushed and popped since the last clear; both only grow, and the
    // slot of entry n is n modulo the capacity.
    std::size_t head = 0;
    std::size_t tail = 0;
};
