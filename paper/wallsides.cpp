// SPDX-License-Identifier: MIT
#include "wallsides.h"

WallSides::WallSides(const Tavolix &maze)
    : cells(maze.cells), W(maze.width), H(maze.height), wholeRow(std::size_t(H)), beyond(std::size_t(W), OUTSIDE)
{
    // Each row's words ORed together, which the compiler does many at a time.
    CellWord shaped = 0;
    for (int y = 0; y < H; ++y) {
        const CellWord *row = cells + std::size_t(y) * W;
        CellWord all = 0;
        for (int x = 0; x < W; ++x)
            all |= row[x];
        wholeRow[std::size_t(y)] = !(all & OUTSIDE);
        shaped |= all;
    }
    if (!(shaped & SHAPE_MASK) && W > 0 && H > 0) {
        // No shape and no end chosen: MazeEnds' first and last cells, found
        // without looking through every word for an ENTRANCE or EXIT bit.
        ends[0] = {0, 0, DIR_LEFT};
        ends[1] = {W - 1, H - 1, DIR_RIGHT};
    } else {
        ends[0] = MazeEnds::entrance(maze);
        ends[1] = MazeEnds::exit(maze);
    }
    for (int k = 0; k < 2; ++k) {
        const MazeEnd &end = ends[k];
        switch (end.side) {
        case DIR_LEFT:
        case DIR_RIGHT:
            verticalGaps[k] = {end.x + (end.side == DIR_RIGHT), end.y};
            break;
        case DIR_UP:
        case DIR_DOWN:
            horizontalGaps[k] = {end.y + (end.side == DIR_DOWN), end.x};
            break;
        default:
            break; // not found, or marked inside: no opening
        }
    }
}

WallSides::HorizontalLine WallSides::horizontalLine(int j) const
{
    HorizontalLine line;
    line.above = j > 0 ? cells + std::size_t(j - 1) * W : beyond.data();
    line.below = j < H ? cells + std::size_t(j) * W : beyond.data();
    line.whole = j > 0 && j < H && wholeRow[std::size_t(j - 1)] && wholeRow[std::size_t(j)];
    for (int k = 0; k < 2; ++k)
        line.gaps[k] = horizontalGaps[k].line == j ? horizontalGaps[k].along : -1;
    return line;
}

WallSides::RowSides WallSides::rowSides(int y) const
{
    RowSides sides;
    sides.row = cells + std::size_t(y) * W;
    sides.W = W;
    sides.whole = wholeRow[std::size_t(y)];
    for (int k = 0; k < 2; ++k)
        sides.gaps[k] = verticalGaps[k].along == y ? verticalGaps[k].line : -1;
    return sides;
}
