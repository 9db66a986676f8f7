// SPDX-License-Identifier: MIT
#include "mazeends.h"

#include <cstddef>

// Takes the first side in order whose neighbour is not inside, be it an outside cell or beyond the
// grid. When all four neighbours are inside, side keeps its initial value.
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
    const std::size_t count = std::size_t(maze.width) * std::size_t(maze.height);
    std::size_t first = count;
    for (std::size_t i = 0; i < count; ++i) {
        const CellWord w = maze.cells[i];
        if (w & OUTSIDE)
            continue;
        if (first == count)
            first = i;
        // The first inside cell is only the fallback: a later ENTRANCE cell replaces it, and the
        // lowest index wins among several.
        if (w & ENTRANCE) {
            first = i;
            break;
        }
    }
    if (first == count)
        return MazeEnd();
    // Cells lie row by row, so in a grid 10 wide index 23 is cell (3, 2).
    return opening(maze, int(first % std::size_t(maze.width)), int(first / std::size_t(maze.width)), order);
}

MazeEnd MazeEnds::exit(const Tavolix &maze)
{
    static constexpr int order[4] = {DIR_RIGHT, DIR_DOWN, DIR_LEFT, DIR_UP};
    const std::size_t count = std::size_t(maze.width) * std::size_t(maze.height);
    std::size_t last = count;
    // Testing before decrementing lets the unsigned index visit 0 and then stop; among several
    // EXIT cells the highest index wins.
    for (std::size_t i = count; i-- > 0;) {
        const CellWord w = maze.cells[i];
        if (w & OUTSIDE)
            continue;
        if (last == count)
            last = i;
        if (w & EXIT) {
            last = i;
            break;
        }
    }
    if (last == count)
        return MazeEnd();
    return opening(maze, int(last % std::size_t(maze.width)), int(last / std::size_t(maze.width)), order);
}
