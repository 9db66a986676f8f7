// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <memory>

// The growing's first-in, first-out queue of entries: a ring whose storage
// doubles when it is full and is kept from one generation to the next, so
// that a growing allocates nothing once the ring has reached the largest
// number of cells that ever waited at once. A ring that cannot grow throws
// std::bad_alloc and is unchanged.
template <class Entry>
class RingQueue {
public:
    void clear() { head = tail = 0; }
    void push(const Entry &e)
    {
        if (tail - head == capacity)
            grow();
        ring[tail++ & (capacity - 1)] = e;
    }
    // Leaves `e` untouched and returns false when the queue is empty.
    bool pop(Entry &e)
    {
        if (head == tail)
            return false;
        e = ring[head++ & (capacity - 1)];
        return true;
    }
    bool empty() const { return head == tail; }
    // The entry `ahead` places behind the next one to pop, or null when fewer wait.
    const Entry *peek(std::size_t ahead) const
    {
        return ahead < tail - head ? &ring[(head + ahead) & (capacity - 1)] : nullptr;
    }
    std::size_t size() const { return tail - head; }

private:
    void grow()
    {
        const std::size_t bigger = capacity ? capacity * 2 : 1024;
        std::unique_ptr<Entry[]> fresh(new Entry[bigger]);
        // The waiting entries move to the front of the new ring, oldest first.
        const std::size_t waiting = tail - head;
        for (std::size_t i = 0; i < waiting; ++i)
            fresh[i] = ring[(head + i) & (capacity - 1)];
        ring = std::move(fresh);
        capacity = bigger;
        head = 0;
        tail = waiting;
    }

    std::unique_ptr<Entry[]> ring;
    std::size_t capacity = 0; // 0 or a power of two
    // Entries pushed and popped since the last clear; both only grow, and the
    // slot of entry n is n modulo the capacity.
    std::size_t head = 0;
    std::size_t tail = 0;
};
