// SPDX-License-Identifier: MIT
#include "bookplan.h"

namespace {
int sheetsFor(int items, int perSheet)
{
    // Rounds up, so a part-filled page counts: 7 items at 3 a page give (7 + 2) / 3 = 3, and 0
    // items give 0.
    return (items + perSheet - 1) / perSheet;
}
}

BookPlan::BookPlan(const Parts &parts) : given(parts)
{
    // Both counts are divisors later on, here and in the page lookups, so neither may stay below
    // 1.
    if (given.perPage < 1)
        given.perPage = 1;
    if (given.answersPerPage < 1)
        given.answersPerPage = 1;
    int next = 1;
    if (given.titlePage)
        ++next;
    if (given.mazePages) {
        firstMaze = next;
        mazeSheets = sheetsFor(given.mazes, given.perPage);
        next += mazeSheets;
    }
    if (given.answerPages) {
        if (given.divider)
            dividerPage = next++;
        firstAnswer = next;
        answerSheets = sheetsFor(given.mazes, given.answersPerPage);
        next += answerSheets;
    }
    // next is the first number not given out, one past the last page.
    pages = next - 1;
    if (given.evenPages && pages % 2 == 1) {
        blank = true;
        ++pages;
    }
}

int BookPlan::mazePage(int k) const
{
    // With firstMaze 2 and perPage 4, maze 5 is on page 2 + 5 / 4 = 3.
    return firstMaze > 0 ? firstMaze + k / given.perPage : 0;
}

int BookPlan::answerPage(int k) const
{
    return firstAnswer > 0 ? firstAnswer + k / given.answersPerPage : 0;
}
