// SPDX-License-Identifier: MIT
#pragma once
#include "cellindexstack.h"

#include <cstddef>
#include <cstdint>

// The answer search, written once for the square model's cell words and for
// every grid's slots: a depth-first walk along the passages from the
// entrance to the exit, which never tries the way it came in by. The board
// it walks says which ways lead out of a cell, in the order they are tried,
// and where each leads; the answer is the path the walk holds on reaching
// the exit. In a grown maze that path is the one way between the two,
// whatever the order.
//
// A Board gives:
//   static constexpr unsigned noWay      the way the entrance was entered by
//   unsigned ways(cell, came)            the ways out of cell as bits, bit k
//                                        for way k, less way `came`; the walk
//                                        asks through() of this cell only
//                                        until the next ways()
//   bool through(cell, way, next, back)  false where the way leads to no cell
//                                        the walk may enter; else the cell it
//                                        leads to and that cell's way back
//   void enter(cell)                     the walk has entered cell
//   std::uint32_t leave(cell, came, way) the path's entry for a step
//   void resume(path, top, cell, came, way)
//                                        the step of entry `top`, just taken
//                                        off the path
//   void markAnswer(entry)               sets the answer along one step
//
// The exit itself is never entered: the walk stops on reaching it. True
// when it was reached, with the answer marked from the entrance on.
template <class Board>
bool searchAnswerPath(Board &board, CellIndexStack &path, std::uint32_t from, std::uint32_t to)
{
    path.reset();
    std::uint32_t here = from;
    unsigned came = Board::noWay;
    board.enter(here);
    unsigned untried = board.ways(here, came);
    for (;;) {
        if (untried == 0) {
            std::uint32_t top;
            if (!path.pop(top))
                return false;
            unsigned way;
            board.resume(path, top, here, came, way);
            untried = board.ways(here, came) & (~1u << way);
            continue;
        }
        const unsigned way = unsigned(__builtin_ctz(untried));
        untried &= untried - 1;
        std::uint32_t next;
        unsigned back;
        if (!board.through(here, way, next, back))
            continue;
        path.push(board.leave(here, came, way));
        here = next;
        came = back;
        if (here == to)
            break;
        board.enter(here);
        untried = board.ways(here, came);
    }
    for (std::size_t i = 0; i < path.size(); ++i)
        board.markAnswer(path.at(i));
    return true;
}
