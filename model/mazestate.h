// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

enum MazeState : std::uint8_t {
    msEdit = 0,  // roads may be edited
    msGrow = 1,  // the maze grows one step at a time
    msSolve = 2, // growing is over; the next step searches the answer
    msDone = 3,  // maze and answer complete
};
