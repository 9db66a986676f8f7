// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

// What makes a finished maze easy or hard, read from its tree of passages
// after the answer search. Counts are in cells.
struct MazeMeasures {
    // The answer, entrance and exit included, and the fewest cells any path
    // through inside cells from entrance to exit could have.
    std::int64_t answerCells = 0;
    std::int64_t shortestCells = 0;
    // Answer cells where a passage leaves the answer, and how many such
    // passages (the wrong turns) there are in all.
    std::int64_t decisions = 0;
    std::int64_t wrongTurns = 0;
    // Inside cells with one passage, the entrance and exit not counted.
    std::int64_t deadEnds = 0;
    // Inside cells off the answer, and the most cells from the answer to the
    // far end of one side branch.
    std::int64_t branchCells = 0;
    std::int64_t deepestBranch = 0;
    // Answer cells beside the shape's outer wall (a side on the grid's edge
    // or towards an outside cell).
    std::int64_t wallCells = 0;
    // The cells a solver walks in vain who, at each fork of the answer,
    // tries the ways in the order they head for the exit and walks each
    // wrong one to its ends and back.
    std::int64_t luredCells = 0;
    std::int64_t insideCells = 0;

    // answerCells / shortestCells, 1 for a maze whose answer is the shortest possible.
    double detour() const { return shortestCells > 0 ? double(answerCells) / double(shortestCells) : 1.0; }
    double wallShare() const { return answerCells > 0 ? double(wallCells) / double(answerCells) : 0.0; }
    double luredShare() const { return insideCells > 0 ? double(luredCells) / double(insideCells) : 0.0; }
};
