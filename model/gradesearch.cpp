// SPDX-License-Identifier: MIT
#include "gradesearch.h"

#include "mazegrade.h"

#include <algorithm>
#include <cstdlib>

// Tries one seed after another through the caller's attempt, keeps the grade that misses least,
// and ends with the reported seed as the last one grown. growingsFor supplies a bound for run:
// 10,000 cells give 2,000 growings, and a count of 0 is divided as 1, then clamped to 5,000.
int GradeSearch::growingsFor(std::int64_t cells)
{
    constexpr std::int64_t cellsInAll = 20'000'000;
    return int(std::clamp<std::int64_t>(cellsInAll / std::max<std::int64_t>(cells, 1), 200, 5000));
}

GradeSearch::Result GradeSearch::run(int wanted, std::uint32_t first, const Attempt &attempt, int growings,
                                     std::chrono::steady_clock::duration within)
{
    const auto start = std::chrono::steady_clock::now();
    Result best;
    int bestMiss = -1;
    std::uint32_t last = 0;
    int made = 0;
    for (int k = 0; k < growings; ++k) {
        if (k > 0 && std::chrono::steady_clock::now() - start >= within)
            break;
        last = seedOf(first, k);
        const MazeMeasures m = attempt(last);
        ++made;
        const int grade = MazeGrade::of(m);
        const int miss = std::abs(grade - wanted);
        // The strict comparison keeps the earliest of equal misses; -1 means nothing is graded
        // yet.
        if (bestMiss < 0 || miss < bestMiss) {
            best.seed = last;
            best.grade = grade;
            best.measures = m;
            bestMiss = miss;
        }
        if (miss == 0)
            break;
    }
    best.tries = made;
    // tries is already stored, so this repeat counts in growings alone.
    if (best.seed != last)
        attempt(best.seed), ++made;
    best.growings = made;
    best.found = bestMiss == 0;
    return best;
}
