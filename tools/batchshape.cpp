// SPDX-License-Identifier: MIT
#include "batchshape.h"

#include "pictureshape.h"
#include "regularfile.h"
#include "tavolix.h"
#include "textshape.h"

#include <QFile>

int BatchShape::readMask(const BatchOptions &options, const PictureSource &picture, const TextSource &text,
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
    QFile file;
    if (!RegularFile::open(options.shape, file, reason)) {
        err << "tavolix-batch: cannot read " << options.shape << ": " << reason << "\n";
        return 1;
    }
    file.close();
    PictureRefusal refusal;
    mask = picture(options.shape, options.shapeInvert, refusal);
    if (!mask.empty())
        return 0;
    // A file that does not decode could not be read; a picture that does,
    // and leaves no cell inside, is a wrong shape.
    if (refusal.unreadable()) {
        err << "tavolix-batch: cannot read " << options.shape << ": " << refusal.english() << "\n";
        return 1;
    }
    err << "tavolix-batch: --shape " << options.shape << " gives no shape: " << refusal.english() << "\n";
    return 2;
}

namespace {
std::string cellName(std::int64_t x, std::int64_t y)
{
    return std::to_string(x) + "," + std::to_string(y);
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
    // With one end given the other stays where it is, which may be that cell;
    // both given are two cells (the options refuse one cell for both), which
    // may be where the other end is now.
    const BatchOptions::Cell &entrance = options.entrance, &exit = options.exit;
    const auto index = [&](const BatchOptions::Cell &cell) {
        return cell.given ? cell.y * std::int64_t(maze.width) + cell.x : Tavolix::keepEnd;
    };
    if (maze.setEnds(index(entrance), index(exit)))
        return 0;
    if (entrance.given) {
        err << "tavolix-batch: --entrance " << cellName(entrance.x, entrance.y)
            << " is the cell the maze is left by; give --exit another cell\n";
    } else {
        err << "tavolix-batch: --exit " << cellName(exit.x, exit.y)
            << " is the cell the maze is entered by; give --entrance another cell\n";
    }
    return 2;
}
}

int BatchShape::cut(Tavolix &maze, const BatchOptions &options, std::ostream &err)
{
    // A blank grid with no shape and its default ends needs no look.
    if (options.roads.empty() && !options.wantsShapeSource() && !options.entrance.given && !options.exit.given)
        return 0;
    if (!options.shapeText.empty()) {
        // Cut as the program cuts it: the letters joined in reading order, a
        // name grows as one maze entered at its first letter and left at its last.
        const TextShape text = TextShape::draw(options.shapeText, options.font, maze.width, maze.height);
        if (text.problem != TextShape::Problem::None) {
            err << "tavolix-batch: cannot draw --shape-text: " << text.reason() << "\n";
            return 2;
        }
        maze.shapeAsLetters(text.inside, text.letters);
    } else if (options.wantsShapeSource()) {
        ShapeMask mask;
        if (const int status = BatchShape::readMask(
                options,
                [&](const std::string &path, bool invert, PictureRefusal &refusal) {
                    return shapeFromPicture(path, maze.width, maze.height, invert, refusal);
                },
                nullptr, mask, err))
            return status;
        for (int y = 0; y < maze.height; ++y)
            for (int x = 0; x < maze.width; ++x)
                maze.setOutside(x, y, !mask[std::size_t(y) * std::size_t(maze.width) + std::size_t(x)]);
    }
    if (options.join)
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
