// SPDX-License-Identifier: MIT
#pragma once

// The ranges that the program's commands accept, named once for the windows
// and tavolix-batch alike. (The model itself takes any grid of 6 cells a side
// or more; these are the commands' own bounds.)
namespace mazeLimits {

// Cells a side: the size command and tavolix-batch's --size.
constexpr int minSide = 10;
constexpr int maxSide = 1000;

// The generation options: how long corridors run straight, and the chance in
// tenths that a straight run ends at an obstacle.
constexpr int minStraightness = 1;
constexpr int maxStraightness = 21;
constexpr int minWallStop = 0;
constexpr int maxWallStop = 10;

} // namespace mazeLimits
