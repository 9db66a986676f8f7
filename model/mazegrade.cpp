// SPDX-License-Identifier: MIT
#include "mazegrade.h"

#include <algorithm>
#include <cmath>
#include <iterator>

bool MazeGrade::alwaysEasiest(const MazeMeasures &m)
{
    return m.answerCells <= m.shortestCells || 2 * m.wallCells > m.answerCells || m.decisions == 0;
}

double MazeGrade::score(const MazeMeasures &m)
{
    // Detour counts in doublings, capped at 1: an answer twice the shortest or longer adds the
    // full half.
    return (m.luredShare() + std::min(1.0, std::log2(m.detour()))) / 2;
}

double MazeGrade::threshold(double insideCells, int grade)
{
    // Grades 2 to 5 become indexes 0 to 3; grade 1 reads grade 2's threshold.
    const int t = std::clamp(grade, easiest + 1, hardest) - 2;
    const Anchor *first = std::begin(anchors), *last = std::end(anchors) - 1;
    if (insideCells <= first->insideCells)
        return first->threshold[t];
    if (insideCells >= last->insideCells)
        return last->threshold[t];
    const Anchor *hi = first + 1;
    // Sizes past the last anchor have returned above, so this stops inside the table.
    while (hi->insideCells < insideCells)
        ++hi;
    const Anchor *lo = hi - 1;
    // 200 cells lie halfway from 100 to 400, so grade 2 starts at 0.21.
    const double f = std::log(insideCells / lo->insideCells) / std::log(hi->insideCells / lo->insideCells);
    return lo->threshold[t] + f * (hi->threshold[t] - lo->threshold[t]);
}

int MazeGrade::of(const MazeMeasures &m)
{
    // Tested first, as zero answer cells would pass for the easiest grade.
    if (m.answerCells == 0)
        return 0;
    if (alwaysEasiest(m))
        return easiest;
    const double s = score(m);
    int grade = easiest;
    while (grade < hardest && s >= threshold(double(m.insideCells), grade + 1))
        ++grade;
    return grade;
}
