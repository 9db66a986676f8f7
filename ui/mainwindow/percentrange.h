// SPDX-License-Identifier: MIT
// F2's percentage, grownCount * 100 / width / height in integer arithmetic
// (grownCount * 100 / inside cells for a shape),
// and the run of grownCount values that give one percentage, so that the
// generate loop compares instead of dividing after every step.
#pragma once
#include <cstdint>

struct PercentRange {
    std::int64_t low;  // the smallest grownCount that gives the percentage
    std::int64_t high; // the smallest grownCount above it that gives another one

    bool holds(std::int64_t grown) const { return grown >= low && grown < high; }

    // For grownCount >= 0 the two truncating divisions equal one division by
    // width * height, so the percentage p holds for p * cells <= grown * 100 <
    // (p + 1) * cells.
    static PercentRange of(int percent, std::int64_t cells)
    {
        return {(std::int64_t(percent) * cells + 99) / 100, (std::int64_t(percent + 1) * cells + 99) / 100};
    }
};

inline int mazePercent(std::int64_t grown, int width, int height)
{
    return int(grown * 100 / width / height);
}

// The same over a count of cells; for grown >= 0 equal to the above with
// cells = width * height.
inline int mazePercent(std::int64_t grown, std::int64_t cells)
{
    return int(grown * 100 / cells);
}
