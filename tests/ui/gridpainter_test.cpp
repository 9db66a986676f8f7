// SPDX-License-Identifier: MIT
// The hex, triangle and circle boards' pictures: a repaint of some cells
// gives the very pixels the whole board's painting gave them, whether the
// whole board was laid on one thread or in bands on several, at the zooms
// where walls and outlines are a pixel wide and above.
#include "boards/griddocument.h"
#include "boards/gridpainter.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct PictureCase {
    const char *name;
    GridSpec spec;
    bool large;
};
// Small grids are laid on one thread; the large ones (65,536 cells or more)
// in bands, at the small zooms only, where the thin lines are.
const PictureCase cases[] = {
    {"hex 14 x 12", GridSpec::planar(GridKind::Hex, 14, 12), false},
    {"triangle 16 x 12", GridSpec::planar(GridKind::Triangle, 16, 12), false},
    {"circle 6", GridSpec::circle(6), false},
    {"hex 300 x 240", GridSpec::planar(GridKind::Hex, 300, 240), true},
    {"triangle 400 x 200", GridSpec::planar(GridKind::Triangle, 400, 200), true},
    {"circle 150", GridSpec::circle(150), true},
};

// Some cells cut out, a road, and the ends away from the corner, so that
// every colour and line of a board is painted.
void furnish(GridDocument &document)
{
    GridMaze &maze = document.maze();
    const std::uint32_t count = maze.cellCount();
    for (std::uint32_t c = 5; c < count; c += 23)
        maze.setOutside(c, true);
    std::vector<std::uint32_t> path;
    for (std::uint32_t c = count / 3; c < count && path.size() < 40; ++c)
        if (!maze.isOutside(c) && (path.empty() || document.neighbourWalk(path.back(), c, 1).size() == 2))
            path.push_back(c);
    maze.drawRoadPath(path, true);
    for (std::uint32_t c = count / 2; c < count; ++c)
        if (!maze.isOutside(c) && maze.setEntrance(c))
            break;
    for (std::uint32_t c = count - 1; c > 0; --c)
        if (!maze.isOutside(c) && maze.setExit(c))
            break;
}

// The first pixel where two pictures differ, as a message.
::testing::AssertionResult samePixels(const QImage &a, const QImage &b)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                     << b.pixel(x, y) << ", not " << a.pixel(x, y);
    return ::testing::AssertionSuccess();
}

}

TEST(GridPainter, ARepaintOfSomeCellsGivesThePixelsOfTheWholeBoard)
{
    const BoardColours colours = BoardColours::current();
    for (const PictureCase &k : cases) {
        GridDocument document;
        document.setGrid(k.spec);
        furnish(document);
        for (const bool grown : {false, true}) {
            if (grown) {
                ASSERT_TRUE(document.grow(3, [](std::int64_t) {}));
            }
            // 2 to 8: the walls a pixel wide; 12: the walls through QPainter.
            for (const int scale : {2, 5, 12}) {
                if (k.large && scale > GridPainter::thinWallsUpTo)
                    continue;
                SCOPED_TRACE(testing::Message() << k.name << (grown ? ", grown" : ", editing") << ", " << scale
                                                << " px a cell unit");
                const QSize size = GridPainter::pictureSize(document.geometry(), scale);
                QImage whole(size, QImage::Format_RGB32);
                GridPainter::paintAll(whole, document, scale, colours);
                // Cells spread over the board, in one repaint and one at a time.
                std::vector<std::uint32_t> some;
                for (std::uint32_t c = 0; c < document.maze().cellCount(); c += document.maze().cellCount() / 7 + 1)
                    some.push_back(c);
                QImage again = whole;
                const QRect changed = GridPainter::paintCells(again, document, scale, colours, some);
                EXPECT_FALSE(changed.isEmpty());
                EXPECT_TRUE(samePixels(whole, again));
                for (const std::uint32_t c : some)
                    GridPainter::paintCells(again, document, scale, colours, {c});
                EXPECT_TRUE(samePixels(whole, again));
            }
        }
    }
}
