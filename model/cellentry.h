// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

// One cell with two integers for the algorithm that stores it.
struct CellEntry {
    std::int32_t x;
    std::int32_t y;
    std::int32_t dir;
    std::int32_t run;
};
