// SPDX-License-Identifier: MIT
#pragma once
#include "mazemeasures.h"

// The difficulty of a finished maze from 1 (very easy) to 5 (very hard).
//
// A maze whose answer is the shortest possible, runs along the outer wall
// for more than half its cells, or offers no wrong turn at all, is grade 1. Any other maze is scored
//     score = (lured share + min(1, log2 detour)) / 2
// (the share of the inside cells a solver heading for the exit walks in
// vain, and how much longer the answer is than the shortest way), and its
// grade is 1 plus the number of thresholds the score reaches. The thresholds
// depend on the maze's size, as larger mazes wind more: they were measured
// on the mazes of each size in the table (straightness 10, wall stop 1, the
// scores of the mazes above grade 1 cut into fifths) and run straight
// between its sizes along the logarithm of the inside cells, held at the
// ends. docs/difficulty.md has the measurements.
class MazeGrade {
public:
    static constexpr int easiest = 1;
    static constexpr int hardest = 5;

    struct Anchor {
        double insideCells;
        double threshold[4]; // grades 2, 3, 4, 5 from here
    };
    static constexpr Anchor anchors[] = {
        {100, {0.20, 0.33, 0.47, 0.56}},
        {400, {0.22, 0.34, 0.46, 0.59}},
        {2400, {0.31, 0.43, 0.55, 0.64}},
        {43690, {0.56, 0.62, 0.68, 0.77}},
    };

    // The rule's parts, for the docs and the tests.
    static bool alwaysEasiest(const MazeMeasures &m);
    static double score(const MazeMeasures &m);
    static double threshold(double insideCells, int grade);

    // 0 for a maze with no answer.
    static int of(const MazeMeasures &m);
};
