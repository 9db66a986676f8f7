// SPDX-License-Identifier: MIT
#include "tavolix.h"

#include "linepath.h"

// A road between two neighbouring cells is kept as two bits, one in each cell's word facing the
// other, and both are set or cleared together so that the two words agree. Drawing a line comes
// down to one such edit per step of the walk. Edits count only in msEdit, and a step that would
// leave the grid or touch an outside cell changes nothing.
void Tavolix::setRoad(int x, int y, int dir, bool on)
{
    if (state != msEdit)
        return;
    if (x < 0 || x >= width || y < 0 || y >= height)
        return;
    int nx = x, ny = y;
    CellWord bit = 0, back = 0;
    switch (dir) {
    case ROAD_TO_LEFT:
        if (x <= 0)
            return;
        nx = x - 1, bit = ROAD_LEFT, back = ROAD_RIGHT;
        break;
    case ROAD_TO_RIGHT:
        if (x >= width - 1)
            return;
        nx = x + 1, bit = ROAD_RIGHT, back = ROAD_LEFT;
        break;
    case ROAD_TO_UP:
        if (y <= 0)
            return;
        ny = y - 1, bit = ROAD_UP, back = ROAD_DOWN;
        break;
    case ROAD_TO_DOWN:
        if (y >= height - 1)
            return;
        ny = y + 1, bit = ROAD_DOWN, back = ROAD_UP;
        break;
    default:
        return;
    }
    // Roads run only between cells of the maze.
    if ((word(x, y) | word(nx, ny)) & OUTSIDE)
        return;
    if (on) {
        editedWord(x, y) |= bit;
        editedWord(nx, ny) |= back;
    } else {
        editedWord(x, y) &= CellWord(~bit);
        editedWord(nx, ny) &= CellWord(~back);
    }
    viewsDrawCell(x, y);
    viewsDrawCell(nx, ny);
    // Also when nothing changed: erasing where there was no road still counts as an edit.
    saved = false;
}

void Tavolix::drawRoadLine(int x0, int y0, int x1, int y1, bool on)
{
    if (state != msEdit)
        return;
    // A step that setRoad turns down does not end the walk: the steps after it are still drawn.
    walkLine(x0, y0, x1, y1, [this, on](int x, int y, int code) { setRoad(x, y, code, on); });
}
