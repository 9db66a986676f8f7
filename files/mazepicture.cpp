// SPDX-License-Identifier: MIT
// The picture of a finished maze: 5 pixels a cell plus one for the frame,
// walls one pixel thick in black on white, the answer and the two openings
// in red when asked for. Cell (x, y) owns the interior (5x+1 .. 5x+4,
// 5y+1 .. 5y+4), the right wall column 5x+5 and the bottom wall row 5y+5.
// Outside cells are blank: a wall runs only where an inside cell meets
// another cell or the grid's edge, and a corner pixel is black when any of
// its four cells is inside. The entrance and the exit open their boundary
// wall (see MazeEnds); one that touches no boundary gets a black square of
// 2 x 2 pixels in the middle of its interior, which the answer reaches.
#include "mazepicture.h"

#include "allocationfailure.h"
#include "bmp4writer.h"
#include "fileerror.h"
#include "mazeends.h"
#include "tavolix.h"

#include <QImage>

#include <cstring>

namespace {
constexpr uchar white = MazePicture::white, black = MazePicture::black, red = MazePicture::red;

// The wall between two cells, either of which may be outside or beyond the grid.
uchar wallColour(bool inside, bool otherInside, bool open, bool answer, bool withAnswer)
{
    if (inside && otherInside)
        return open ? (withAnswer && answer ? red : white) : black;
    return inside || otherInside ? black : white;
}

void drawEnd(QImage &picture, const MazeEnd &end, uchar opening)
{
    if (!end.found())
        return;
    const int left = 5 * end.x, top = 5 * end.y;
    switch (end.side) {
    case DIR_LEFT:
    case DIR_RIGHT: {
        const int column = left + (end.side == DIR_LEFT ? 0 : 5);
        for (int r = 1; r <= 4; ++r)
            picture.scanLine(top + r)[column] = opening;
        break;
    }
    case DIR_UP:
    case DIR_DOWN:
        std::memset(picture.scanLine(top + (end.side == DIR_UP ? 0 : 5)) + left + 1, opening, 4);
        break;
    default:
        for (int r = 2; r <= 3; ++r)
            picture.scanLine(top + r)[left + 2] = picture.scanLine(top + r)[left + 3] = black;
    }
}

}

QImage MazePicture::draw(const Tavolix &maze, bool withAnswer)
{
    const int W = maze.width, H = maze.height;
    QImage picture(5 * W + 1, 5 * H + 1, QImage::Format_Indexed8);
    if (picture.isNull())
        throw AllocationFailure();
    picture.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 0, 0)});
    const auto inside = [&](int x, int y) { return MazeEnds::isInside(maze, x, y); };

    // The frame's top line: along every inside cell of the first row.
    uchar *top = picture.scanLine(0);
    top[0] = inside(0, 0) ? black : white;
    for (int x = 0; x < W; ++x) {
        const bool in = inside(x, 0);
        std::memset(top + 5 * x + 1, in ? black : white, 4);
        top[5 * x + 5] = in || inside(x + 1, 0) ? black : white;
    }

    const std::size_t rowLength = std::size_t(picture.width());
    for (int y = 0; y < H; ++y) {
        // Every pixel row of a cell row's interiors is the same; so is its wall row.
        uchar *interiors = picture.scanLine(5 * y + 1);
        uchar *wall = picture.scanLine(5 * y + 5);
        interiors[0] = inside(0, y) ? black : white;
        wall[0] = inside(0, y) || inside(0, y + 1) ? black : white;
        for (int x = 0; x < W; ++x) {
            const CellWord w = maze.cellAt(x, y);
            const bool in = !(w & OUTSIDE), rightIn = inside(x + 1, y), downIn = inside(x, y + 1);
            const uchar interior = (in && withAnswer && (w & ANS_MASK)) ? red : white;
            const uchar right = wallColour(in, rightIn, w & OPEN_RIGHT, w & ANS_RIGHT, withAnswer);
            const uchar bottom = wallColour(in, downIn, w & OPEN_DOWN, w & ANS_DOWN, withAnswer);
            uchar *cell = interiors + 5 * x + 1;
            cell[0] = cell[1] = cell[2] = cell[3] = interior;
            cell[4] = right;
            uchar *below = wall + 5 * x + 1;
            below[0] = below[1] = below[2] = below[3] = bottom;
            below[4] = in || rightIn || downIn || inside(x + 1, y + 1) ? black : white;
        }
        for (int r = 2; r <= 4; ++r)
            std::memcpy(picture.scanLine(5 * y + r), interiors, rowLength);
    }

    const uchar opening = withAnswer ? red : white;
    drawEnd(picture, MazeEnds::entrance(maze), opening);
    drawEnd(picture, MazeEnds::exit(maze), opening);
    return picture;
}

bool Tavolix::exportPicture(const std::string &path, bool withAnswer)
{
    FileError::clear();
    if (state != msDone) {
        FileError::set("only a finished maze can be written as a picture");
        return false;
    }
    // An allocation failure here leaves for the caller: no file is written.
    const QImage picture = MazePicture::draw(*this, withAnswer);
    std::string error;
    if (!Bmp4Writer::write(picture, path, error)) {
        FileError::set(error);
        return false;
    }
    return true;
}
