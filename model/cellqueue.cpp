// SPDX-License-Identifier: MIT
#include "cellqueue.h"

void CellQueue::grow()
{
    const std::size_t bigger = capacity ? capacity * 2 : 1024;
    std::unique_ptr<CellEntry[]> fresh(new CellEntry[bigger]);
    // The waiting entries move to the front of the new ring, oldest first.
    const std::size_t waiting = tail - head;
    for (std::size_t i = 0; i < waiting; ++i)
        fresh[i] = ring[(head + i) & (capacity - 1)];
    ring = std::move(fresh);
    capacity = bigger;
    head = 0;
    tail = waiting;
}
