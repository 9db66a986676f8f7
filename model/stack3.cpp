// SPDX-License-Identifier: MIT
#include "stack3.h"

#include "allocationfailure.h"
#include "mazerandom.h"

#include <cstdlib>
#include <limits>

// Keeps cell entries in one malloc block, of which the first count slots are live. push calls grow
// when count reaches capacity; pop shortens the live part, while pickRandom reads from it and
// removes nothing.
Stack3::Stack3() : capacity(GROWTH), count(0), entries(nullptr)
{
    entries = static_cast<CellEntry *>(std::malloc(sizeof(CellEntry) * GROWTH));
    if (!entries)
        throw AllocationFailure();
    mazeRandom::seedAfresh();
}

Stack3::~Stack3()
{
    std::free(entries);
}

void Stack3::grow()
{
    // Tested before adding, so the new capacity still fits 32 bits.
    if (capacity > std::numeric_limits<std::int32_t>::max() - GROWTH)
        throw AllocationFailure();
    const std::int64_t newCapacity = std::int64_t(capacity) + GROWTH;
    void *grown = std::realloc(entries, sizeof(CellEntry) * std::size_t(newCapacity));
    if (!grown)
        throw AllocationFailure();
    // Stored only after success: a failed realloc leaves the old block valid and still owned here.
    entries = static_cast<CellEntry *>(grown);
    capacity = static_cast<std::int32_t>(newCapacity);
}

bool Stack3::pop(std::int32_t &x, std::int32_t &y, std::int32_t &dir, std::int32_t &run)
{
    if (count <= 0)
        return false;
    --count;
    const CellEntry &e = entries[count];
    x = e.x;
    y = e.y;
    dir = e.dir;
    run = e.run;
    return true;
}

bool Stack3::pickRandom(std::int32_t &x, std::int32_t &y, std::int32_t &dir, std::int32_t &run) const
{
    if (count <= 0)
        return false;
    // The test above also keeps this modulo from dividing by zero.
    const CellEntry &e = entries[mazeRandom::next() % count];
    x = e.x;
    y = e.y;
    dir = e.dir;
    run = e.run;
    return true;
}
