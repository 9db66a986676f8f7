// SPDX-License-Identifier: MIT
#include "fifo.h"

Fifo::Fifo() : readIndex(0), writeIndex(0)
{
    appendBlock();
}

Fifo::~Fifo()
{
    releaseBlocks();
}

void Fifo::clear()
{
    releaseBlocks();
    // With every block gone the indexes say "full and spent", so a failed
    // append below leaves a queue whose next push tries again for a block.
    readIndex = writeIndex = FifoData::SLOTS;
    appendBlock();
    readIndex = writeIndex = 0;
}

void Fifo::appendBlock()
{
    FifoData *block = new FifoData;
    block->prev = prev;
    block->next = this;
    prev->next = block;
    prev = block;
    if (next == block) // the ring was empty (a clear that could not get its block)
        readIndex = 0;
}

void Fifo::releaseBlocks()
{
    while (next != this)
        delete head();
}
