// The picture of a finished maze: 5 pixels a cell plus one for the frame,
// walls one pixel thick in black on white, the answer and the two openings
// in red when asked for. Cell (x, y) owns the interior (5x+1 .. 5x+4,
// 5y+1 .. 5y+4), the right wall column 5x+5 and the bottom wall row 5y+5,
// whose shared corner pixel is always black.
#include "tavolix.h"

#include "allocationfailure.h"
#include "bmp4writer.h"
#include "fileerror.h"

#include <QImage>

#include <cstring>

namespace {
constexpr uchar white = 0, black = 1, red = 2;

QImage mazePicture(const Tavolix &maze, bool withAnswer)
{
    const int W = maze.width, H = maze.height;
    QImage picture(5 * W + 1, 5 * H + 1, QImage::Format_Indexed8);
    if (picture.isNull())
        throw AllocationFailure();
    picture.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 0, 0)});

    const std::size_t rowLength = std::size_t(picture.width());
    std::memset(picture.scanLine(0), black, rowLength);
    for (int y = 0; y < H; ++y) {
        // Every pixel row of a cell row's interiors is the same; so is its wall row.
        uchar *inside = picture.scanLine(5 * y + 1);
        uchar *wall = picture.scanLine(5 * y + 5);
        inside[0] = black;
        wall[0] = black;
        for (int x = 0; x < W; ++x) {
            const CellWord w = maze.cellAt(x, y);
            const uchar interior = (withAnswer && (w & ANS_MASK)) ? red : white;
            uchar right = black, bottom = black;
            if (w & OPEN_RIGHT)
                right = (withAnswer && (w & ANS_RIGHT)) ? red : white;
            if (w & OPEN_DOWN)
                bottom = (withAnswer && (w & ANS_DOWN)) ? red : white;
            uchar *cell = inside + 5 * x + 1;
            cell[0] = cell[1] = cell[2] = cell[3] = interior;
            cell[4] = right;
            uchar *below = wall + 5 * x + 1;
            below[0] = below[1] = below[2] = below[3] = bottom;
            below[4] = black;
        }
        for (int r = 2; r <= 4; ++r)
            std::memcpy(picture.scanLine(5 * y + r), inside, rowLength);
    }

    const uchar opening = withAnswer ? red : white;
    for (int r = 1; r <= 4; ++r) {
        picture.scanLine(r)[0] = opening;                 // the entrance, left of cell (0, 0)
        picture.scanLine(5 * H - 4 + r - 1)[5 * W] = opening; // the exit, right of the last cell
    }
    return picture;
}
}

bool Tavolix::exportPicture(const std::string &path, bool withAnswer)
{
    FileError::clear();
    if (state != msDone) {
        FileError::set("only a finished maze can be written as a picture");
        return false;
    }
    // An allocation failure here leaves for the caller: no file is written.
    const QImage picture = mazePicture(*this, withAnswer);
    std::string error;
    if (!Bmp4Writer::write(picture, path, error)) {
        FileError::set(error);
        return false;
    }
    return true;
}
