// SPDX-License-Identifier: MIT
#pragma once
#include "cellentry.h"

#include <cstdint>

// A link of a circular doubly linked list; a new link is a ring of its own
// and a destroyed one unlinks itself.
class FifoRing {
public:
    FifoRing() : next(this), prev(this) {}
    ~FifoRing()
    {
        next->prev = prev;
        prev->next = next;
    }
    FifoRing(const FifoRing &) = delete;
    FifoRing &operator=(const FifoRing &) = delete;

    FifoRing *next;
    FifoRing *prev;
};

// One block of ten queue slots, filled and read from slot 0 upward.
class FifoData : public FifoRing {
public:
    static constexpr std::int32_t SLOTS = 10;
    CellEntry entries[SLOTS];
};

// First-in, first-out queue of cell entries in blocks of ten. The queue's own
// link is the sentinel: its next is the head block (read from), its prev the
// tail block (written to). A spent head block is released by the next pop
// that finds a block behind it. A block that cannot be obtained throws
// std::bad_alloc with the queue unchanged.
class Fifo : public FifoRing {
public:
    Fifo();
    ~Fifo();

    void clear();
    void push(std::int32_t x, std::int32_t y, std::int32_t dir, std::int32_t run)
    {
        if (writeIndex >= FifoData::SLOTS) {
            appendBlock();
            writeIndex = 0;
        }
        tail()->entries[writeIndex] = CellEntry{x, y, dir, run};
        ++writeIndex;
    }
    bool pop(std::int32_t &x, std::int32_t &y, std::int32_t &dir, std::int32_t &run)
    {
        if (next == prev && readIndex >= writeIndex)
            return false;
        if (readIndex >= FifoData::SLOTS) {
            delete head();
            readIndex = 0;
        }
        const CellEntry &e = head()->entries[readIndex];
        x = e.x;
        y = e.y;
        dir = e.dir;
        run = e.run;
        ++readIndex;
        return true;
    }
    bool empty() const { return next == prev && readIndex >= writeIndex; }

    std::int32_t readIndex;
    std::int32_t writeIndex;

private:
    FifoData *head() const { return static_cast<FifoData *>(next); }
    FifoData *tail() const { return static_cast<FifoData *>(prev); }
    void appendBlock();
    void releaseBlocks();
};
