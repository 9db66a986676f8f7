// SPDX-License-Identifier: MIT
#include "wallsides.h"

WallSides::WallSides(const Tavolix &maze)
    : cells(maze.cells), W(maze.width), H(maze.height), ends{MazeEnds::entrance(maze), MazeEnds::exit(maze)}
{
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
