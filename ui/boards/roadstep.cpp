// SPDX-License-Identifier: MIT
#include "boards/roadstep.h"

#include "tavolix.h"

RoadStep::RoadStep(Words words, const QString &text) : changed(std::move(words))
{
    setText(text);
}

void RoadStep::undo()
{
    theMaze.applyChanges(*changed, false);
}

void RoadStep::redo()
{
    if (made) {
        made = false;
        return;
    }
    theMaze.applyChanges(*changed, true);
}

std::size_t RoadStep::bytes() const
{
    // Estimates for a 64-bit build: QUndoCommand's private part (two texts,
    // a list of children, an id and a flag, with the allocator's header) and
    // the shared block's two counters.
    constexpr std::size_t privatePart = 96, sharedBlock = 16;
    return sizeof(RoadStep) + privatePart + sharedBlock + sizeof(CellChanges) +
           changed->capacity() * sizeof(CellChange);
}
