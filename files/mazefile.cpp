// SPDX-License-Identifier: MIT
// The maze file: the user's roads as a BMP picture of 2 x 2 pixels a cell.
// Pixel (2x+1, 2y) is the road to the right of cell (x, y), pixel (2x, 2y+1)
// the road below it; pixel (2x, 2y) shows whether the cell has any road and
// (2x+1, 2y+1) is always white. Reading takes the roads from the road pixels
// only; the shape, the entrance and the exit are marks in exact light colours
// over the other pixels (see CellMarks), so a file without them is the
// roads-only file, byte for byte.
#include "tavolix.h"

#include "bmp4writer.h"
#include "cellmarks.h"
#include "fileerror.h"
#include "mazepicturereader.h"
#include "roadpicture.h"

#include <QImage>

#include <algorithm>
#include <exception>
#include <new>
#include <vector>

namespace {
constexpr uchar black = 0, white = 1, outside = 2, entrance = 3, exit = 4;

QImage roadPicture(const Tavolix &maze)
{
    QImage picture(2 * maze.width, 2 * maze.height, QImage::Format_Indexed8);
    if (picture.isNull())
        return picture;
    picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255), CellMarks::outsideColour,
                           CellMarks::entranceColour, CellMarks::exitColour});
    // A bit is marked only where it makes the end: words that carry one on
    // more than one cell are written as the ends they give, which a file with
    // two marks of one colour would not keep (it reads as no mark).
    int entranceX, entranceY, exitX, exitY;
    maze.entranceCell(entranceX, entranceY);
    maze.exitCell(exitX, exitY);
    for (int y = 0; y < maze.height; ++y) {
        uchar *cellRow = picture.scanLine(2 * y);
        uchar *downRow = picture.scanLine(2 * y + 1);
        for (int x = 0; x < maze.width; ++x) {
            const CellWord w = maze.cellAt(x, y);
            if (w & OUTSIDE) {
                cellRow[2 * x] = cellRow[2 * x + 1] = downRow[2 * x] = downRow[2 * x + 1] = outside;
                continue;
            }
            cellRow[2 * x] = (w & ROAD_MASK) ? black : white;
            cellRow[2 * x + 1] = (w & ROAD_RIGHT) ? black : white;
            downRow[2 * x] = (w & ROAD_DOWN) ? black : white;
            downRow[2 * x + 1] = white;
            const bool isEntrance = (w & ENTRANCE) && x == entranceX && y == entranceY;
            const bool isExit = (w & EXIT) && x == exitX && y == exitY;
            if (isEntrance || isExit)
                cellRow[2 * x] = downRow[2 * x + 1] = isEntrance ? entrance : exit;
        }
    }
    return picture;
}
}

bool Tavolix::loadFile(const std::string &path)
{
    FileError::clear();
    if (state != msEdit) {
        FileError::set("roads can only be loaded while the roads are being edited");
        return false;
    }
    bool loaded = false;
    try {
        RoadPicture picture;
        QByteArray bytes;
        std::string unread;
        if (!RoadPicture::readFile(path, bytes, unread)) {
            FileError::set(unread);
        } else if (MazePictureReader().readBytes(bytes) != MazePictureReader::Kind::notMazePicture) {
            // Its walls would be read as roads, and a save would put them over the picture.
            FileError::set("a picture of a finished maze, not a maze file of roads");
        } else if (!picture.decode(bytes)) {
            FileError::set(picture.error());
        } else if (picture.width() < 12 || picture.height() < 12) {
            FileError::set("picture of " + std::to_string(picture.width()) + " x " +
                           std::to_string(picture.height()) + " pixels is smaller than 12 x 12");
        } else {
            const int w = picture.width() / 2, h = picture.height() / 2;
            setSize(w, h, true);
            if (width != w || height != h) {
                FileError::set("the grid could not take the size " + std::to_string(w) + " x " + std::to_string(h));
            } else {
                // right[x]: pixel (2x+1, 2y), the road right of cell (x, y);
                // down[x]: pixel (2x, 2y+1), the road below it; up[x]: the road
                // above it, the previous row's down. The last column's right
                // pixels and the last row's down pixels are not read.
                std::vector<std::uint8_t> right(std::size_t(w) + 1), down(std::size_t(w) + 1, 0),
                    up(std::size_t(w) + 1, 0);
                for (int y = 0; y < h; ++y) {
                    picture.darkEveryOther(2 * y, 1, right.data());
                    right[std::size_t(w) - 1] = 0;
                    if (y + 1 < h)
                        picture.darkEveryOther(2 * y + 1, 0, down.data());
                    else
                        std::fill(down.begin(), down.end(), std::uint8_t(0));
                    CellWord *row = cells + std::size_t(y) * std::size_t(w);
                    row[0] |= CellWord(right[0] * ROAD_RIGHT | down[0] * ROAD_DOWN | up[0] * ROAD_UP);
                    for (std::size_t x = 1; x < std::size_t(w); ++x)
                        row[x] |= CellWord(right[x] * ROAD_RIGHT | right[x - 1] * ROAD_LEFT | down[x] * ROAD_DOWN |
                                           up[x] * ROAD_UP);
                    up.swap(down);
                }
                CellMarks::apply(picture, cells, w, h);
                loaded = true;
            }
        }
    } catch (const std::exception &e) {
        // Allocation failures while resizing the grid or holding the picture.
        FileError::set(std::string("not enough memory: ") + e.what());
        loaded = false;
    }
    viewsDrawBoard();
    return loaded;
}

bool Tavolix::saveFile(const std::string &path)
{
    FileError::clear();
    // Such a file opens as a grid with no shape at all.
    if (insideCount() == 0) {
        FileError::set("every cell is outside the maze; there is no maze to keep");
        return false;
    }
    std::string error;
    bool written = false;
    try {
        const QImage picture = roadPicture(*this);
        if (picture.isNull())
            error = "not enough memory for the picture";
        else
            written = Bmp4Writer::write(picture, path, error);
    } catch (const std::bad_alloc &) {
        error = "not enough memory for the picture";
    }
    if (!written) {
        FileError::set(error);
        return false;
    }
    return true;
}
