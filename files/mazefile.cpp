// The maze file: the user's roads as a BMP picture of 2 x 2 pixels a cell.
// Pixel (2x+1, 2y) is the road to the right of cell (x, y), pixel (2x, 2y+1)
// the road below it; pixel (2x, 2y) shows whether the cell has any road and
// (2x+1, 2y+1) is always white. Reading looks at the road pixels only.
#include "tavolix.h"

#include "bmp4writer.h"
#include "fileerror.h"
#include "roadpicture.h"

#include <QImage>

#include <exception>
#include <new>
#include <vector>

namespace {
constexpr uchar black = 0, white = 1;

QImage roadPicture(const Tavolix &maze)
{
    QImage picture(2 * maze.width, 2 * maze.height, QImage::Format_Indexed8);
    if (picture.isNull())
        return picture;
    picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < maze.height; ++y) {
        uchar *cellRow = picture.scanLine(2 * y);
        uchar *downRow = picture.scanLine(2 * y + 1);
        for (int x = 0; x < maze.width; ++x) {
            const CellWord w = maze.cellAt(x, y);
            cellRow[2 * x] = (w & ROAD_MASK) ? black : white;
            cellRow[2 * x + 1] = (w & ROAD_RIGHT) ? black : white;
            downRow[2 * x] = (w & ROAD_DOWN) ? black : white;
            downRow[2 * x + 1] = white;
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
        if (!picture.load(path)) {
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
                // roadRow[x]: pixel (2x+1, 2y), the road right of cell (x, y);
                // downRow[x]: pixel (2x, 2y+1), the road below it.
                std::vector<std::uint8_t> roadRow(std::size_t(w) + 1); // an odd last column adds one
                std::vector<std::uint8_t> downRow(std::size_t(w) + 1);
                for (int y = 0; y < h; ++y) {
                    picture.darkEveryOther(2 * y, 1, roadRow.data());
                    CellWord *row = cells + std::size_t(y) * std::size_t(w);
                    for (int x = 0; x + 1 < w; ++x) {
                        if (roadRow[std::size_t(x)]) {
                            row[x] |= ROAD_RIGHT;
                            row[x + 1] |= ROAD_LEFT;
                        }
                    }
                    if (y + 1 < h) {
                        picture.darkEveryOther(2 * y + 1, 0, downRow.data());
                        for (int x = 0; x < w; ++x) {
                            if (downRow[std::size_t(x)]) {
                                row[x] |= ROAD_DOWN;
                                row[std::size_t(x) + std::size_t(w)] |= ROAD_UP;
                            }
                        }
                    }
                }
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
    saved = true;
    return true;
}
