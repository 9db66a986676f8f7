// SPDX-License-Identifier: MIT
#pragma once
#include <stdexcept>

// Raised when the grid or the position stack cannot get its memory.
class AllocationFailure : public std::runtime_error {
public:
    AllocationFailure() : std::runtime_error("メモリ割り当てに失敗") {}
};
