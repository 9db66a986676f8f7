// SPDX-License-Identifier: MIT
#pragma once
#include "cellword.h"

#include <cstdint>
#include <vector>

// One cell word that an edit changed: its row-major index in the grid and the
// word before and after the edit. Eight bytes, so that a history of edits
// costs eight bytes a changed word and no more.
struct CellChange {
    std::uint32_t index;
    CellWord before;
    CellWord after;

    bool operator==(const CellChange &) const = default;
};
static_assert(sizeof(CellChange) == 8);

// The words one edit changed, each index once.
using CellChanges = std::vector<CellChange>;
