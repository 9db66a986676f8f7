// SPDX-License-Identifier: MIT
#include "cellindexstack.h"

#include "allocationfailure.h"

// Enlarges the stack's block on request, never shrinking it, and throws before capacity changes
// when memory cannot be had.
void CellIndexStack::reserve(std::size_t wanted)
{
    if (wanted <= capacity)
        return;
    if (wanted > SIZE_MAX / sizeof(std::uint32_t) || !block.reserve(wanted * sizeof(std::uint32_t), count * sizeof(std::uint32_t)))
        throw AllocationFailure();
    capacity = block.size() / sizeof(std::uint32_t);
}
