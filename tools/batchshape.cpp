// SPDX-License-Identifier: MIT
#include "batchshape.h"

#include "pictureshape.h"
#include "tavolix.h"
#include "textshape.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

int BatchShape::readMask(const BatchOptions &options, const PictureShape &picture, const TextShape &text,
                         ShapeMask &mask, std::ostream &err)
{
    std::string reason;
    if (!options.shapeText.empty()) {
        mask = text(options.shapeText, options.font, reason);
        if (!mask.empty())
            return 0;
        err << "tavolix-batch: cannot draw --shape-text: " << reason << "\n";
        return 2;
    }
    const QString path = QString::fromStdString(options.shape);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "tavolix-batch: cannot read " << options.shape << ": cannot open: " << file.errorString().toStdString()
            << "\n";
        return 1;
    }
    file.close();
    mask = picture(options.shape, reason);
    if (!mask.empty())
        return 0;
    // A file that does not decode could not be read; a picture that does,
    // and leaves no cell inside, is a wrong shape. Only a refused picture
    // pays for the second decode.
    QImageReader reader(path);
    QImage decoded;
    if (!reader.read(&decoded)) {
        err << "tavolix-batch: cannot read " << options.shape << ": " << reader.errorString().toStdString() << "\n";
        return 1;
    }
    err << "tavolix-batch: --shape " << options.shape << " gives no shape: " << reason << "\n";
    return 2;
}

namespace {
std::string cellName(std::int64_t x, std::int64_t y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

// Moves an end's bit to cell `at`. Written to the words here rather than with
// setEntrance and setExit, which refuse the cell where the other end is now:
// swapping the two ends has to pass through that.
void placeEnd(Tavolix &maze, std::size_t at, CellWord bit)
{
    const std::size_t n = std::size_t(maze.width) * std::size_t(maze.height);
    for (std::size_t i = 0; i < n; ++i)
        maze.cells[i] &= CellWord(~bit);
    maze.cells[at] |= bit;
}

int placeEnds(Tavolix &maze, const BatchOptions &options, std::ostream &err)
{
    struct End {
        const char *option;
        const BatchOptions::Cell &cell;
    };
    const End ends[] = {{"--entrance ", options.entrance}, {"--exit ", options.exit}};
    for (const End &end : ends) {
        if (!end.cell.given)
            continue;
        const std::string named = end.option + cellName(end.cell.x, end.cell.y);
        if (end.cell.x >= maze.width || end.cell.y >= maze.height) {
            err << "tavolix-batch: " << named << " is off the " << maze.width << " x " << maze.height
                << " grid (columns 0 to " << maze.width - 1 << ", rows 0 to " << maze.height - 1 << ")\n";
            return 2;
        }
        if (maze.isOutside(int(end.cell.x), int(end.cell.y))) {
            err << "tavolix-batch: " << named << " is a cell outside the shape\n";
            return 2;
        }
    }
    // With one end given the other stays where it is, which may be that cell.
    int entranceX, entranceY, exitX, exitY;
    maze.entranceCell(entranceX, entranceY);
    maze.exitCell(exitX, exitY);
    const BatchOptions::Cell &entrance = options.entrance, &exit = options.exit;
    if (entrance.given && !exit.given && entrance.x == exitX && entrance.y == exitY) {
        err << "tavolix-batch: --entrance " << cellName(entrance.x, entrance.y)
            << " is the cell the maze is left by; give --exit another cell\n";
        return 2;
    }
    if (exit.given && !entrance.given && exit.x == entranceX && exit.y == entranceY) {
        err << "tavolix-batch: --exit " << cellName(exit.x, exit.y)
            << " is the cell the maze is entered by; give --entrance another cell\n";
        return 2;
    }
    const auto index = [&](const BatchOptions::Cell &cell) {
        return std::size_t(cell.y) * std::size_t(maze.width) + std::size_t(cell.x);
    };
    if (entrance.given)
        placeEnd(maze, index(entrance), ENTRANCE);
    if (exit.given)
        placeEnd(maze, index(exit), EXIT);
    return 0;
}
}

int BatchShape::cut(Tavolix &maze, const BatchOptions &options, std::ostream &err)
{
    // A blank grid with no shape and its default ends needs no look.
    if (options.roads.empty() && !options.wantsShapeSource() && !options.entrance.given && !options.exit.given)
        return 0;
    if (options.wantsShapeSource()) {
        ShapeMask mask;
        const int status = readMask(
            options,
            [&](const std::string &path, std::string &reason) {
                return shapeFromPicture(path, maze.width, maze.height, reason);
            },
            [&](const std::string &text, const std::string &font, std::string &reason) {
                return shapeFromText(text, font, maze.width, maze.height, reason);
            },
            mask, err);
        if (status)
            return status;
        for (int y = 0; y < maze.height; ++y)
            for (int x = 0; x < maze.width; ++x)
                maze.setOutside(x, y, !mask[std::size_t(y) * std::size_t(maze.width) + std::size_t(x)]);
    }
    // A text's letters are always joined, as in the program: a name grows as one maze.
    if (options.join || !options.shapeText.empty())
        maze.joinParts();
    // No inside cell is told before any end is found outside.
    if (maze.insideCount() > 0) {
        if (const int status = placeEnds(maze, options, err))
            return status;
    }
    const ShapeCheck check = maze.checkShape();
    switch (check.problem) {
    case ShapeCheck::Ok:
        return 0;
    case ShapeCheck::NoInside:
        break;
    case ShapeCheck::ExitOnEntrance: {
        // Both ends marked on one cell by the --roads file.
        int x, y;
        maze.entranceCell(x, y);
        err << "tavolix-batch: the entrance and the exit are both the cell " << cellName(x, y)
            << "; give --entrance or --exit another cell\n";
        return 2;
    }
    case ShapeCheck::Parts:
        err << "tavolix-batch: the shape falls into " << check.parts << " parts; --join joins them\n";
        return 1;
    }
    err << "tavolix-batch: the shape has no inside cell\n";
    return 2;
}
