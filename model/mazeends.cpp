// SPDX-License-Identifier: MIT
#include "mazeends.h"

// Finds the cell and open side for both ends of a maze. entrance and exit return a default MazeEnd
// when the maze reports a negative x; otherwise opening takes the first boundary side in their
// order, leaving side 0 if there is none.
MazeEnd MazeEnds::opening(const Tavolix &maze, int x, int y, const int (&order)[4])
{
    MazeEnd end;
    end.x = x;
    end.y = y;
    for (int dir : order) {
        if (!isInside(maze, x + dirDx(dir), y + dirDy(dir))) {
            end.side = dir;
            break;
        }
    }
    return end;
}

MazeEnd MazeEnds::entrance(const Tavolix &maze)
{
    static constexpr int order[4] = {DIR_LEFT, DIR_UP, DIR_RIGHT, DIR_DOWN};
    int x, y;
    maze.entranceCell(x, y);
    return x < 0 ? MazeEnd() : opening(maze, x, y, order);
}

MazeEnd MazeEnds::exit(const Tavolix &maze)
{
    static constexpr int order[4] = {DIR_RIGHT, DIR_DOWN, DIR_LEFT, DIR_UP};
    int x, y;
    maze.exitCell(x, y);
    return x < 0 ? MazeEnd() : opening(maze, x, y, order);
}
