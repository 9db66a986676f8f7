// SPDX-License-Identifier: MIT
#pragma once
#include "tavolix.h"

// Where a maze is entered and left, as every drawing of it shows: the cell
// and the side of its boundary wall that opens, or no side, when the cell
// touches no boundary and is drawn with a mark inside instead.
//
// The cells are the model's effective ends (Tavolix::entranceCell and
// exitCell): the first inside cell in reading order with ENTRANCE, else the
// first inside cell; the last inside cell with EXIT, else the last inside
// cell. A boundary side is one beyond which lies the grid's edge or an
// outside cell.
// The entrance opens on its first boundary side in the order left, top,
// right, bottom; the exit in the order right, bottom, left, top. On a whole
// rectangle that is the left of the top-left cell and the right of the
// bottom-right cell.
struct MazeEnd {
    int x = -1, y = -1;
    int side = 0; // DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN, or 0 for a mark inside
    bool found() const { return x >= 0; }
};

class MazeEnds {
public:
    static bool isInside(const Tavolix &maze, int x, int y)
    {
        return x >= 0 && y >= 0 && x < maze.width && y < maze.height && !(maze.cellAt(x, y) & OUTSIDE);
    }
    // Not found when no cell is inside.
    static MazeEnd entrance(const Tavolix &maze);
    static MazeEnd exit(const Tavolix &maze);

private:
    static MazeEnd opening(const Tavolix &maze, int x, int y, const int (&order)[4]);
};
