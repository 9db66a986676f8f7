// SPDX-License-Identifier: MIT
#pragma once
// The finished maze that the picture and paper benchmarks write: 1000 x 1000,
// grown and solved from seed 1, made once per program.
#include "mazerandom.h"
#include "tavolix.h"

inline Tavolix &finishedMaze()
{
    static Tavolix maze;
    if (maze.state != msDone) {
        maze.setSize(1000, 1000, false);
        maze.startGeneration();
        mazeRandom::seed(1);
        while (maze.step()) {
        }
    }
    return maze;
}
