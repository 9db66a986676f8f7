// SPDX-License-Identifier: MIT
// A stamp of thin lines laid moved darkens the pixels the lines themselves
// would, moved as far, to within the rounding of lines over one pixel, and
// keeps to the clip as they do.
#include "boards/thinstamps.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct Line {
    double x0, y0, x1, y1;
    int times;
    double cap;
};

struct StampCase {
    const char *name;
    std::vector<Line> lines;
    QSize cut; // a clip that cuts through the lines
};

// A hexagon's lower sides at 2 pixels a unit, capped, one laid twice; a
// steep line and a flat one crossing; one a fraction of a pixel long.
const StampCase cases[] = {
    {"hexagon sides", {{11, 10.577, 11, 11.732, 2, 0.5}, {11, 11.732, 10, 12.309, 1, 0.5}, {10, 12.309, 9, 11.732, 2, 0.5}},
     {10, 12}},
    {"crossing", {{3.2, 2.1, 3.9, 8.4, 1, 0}, {0.5, 5.3, 7.7, 4.6, 2, 0.5}}, {4, 5}},
    {"short", {{4.3, 4.4, 4.6, 4.5, 1, 0.5}}, {5, 5}},
};

int channelGap(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

}

TEST(ThinStamps, AStampLaidMovedIsItsLinesMoved)
{
    const QRgb ink = qRgb(20, 40, 200);
    for (const StampCase &k : cases)
        for (const QPoint move : {QPoint(0, 0), QPoint(6, 0), QPoint(13, 9)})
            // The whole picture, and a clip that cuts the moved stamp through.
            for (const QRect clip : {QRect(0, 0, 40, 30), QRect(0, 0, k.cut.width() + move.x(), k.cut.height() + move.y())}) {
                SCOPED_TRACE(testing::Message() << k.name << " moved by " << move.x() << ", " << move.y() << ", clip "
                                                << clip.width() << " x " << clip.height());
                QImage direct(40, 30, QImage::Format_RGB32), stamped(40, 30, QImage::Format_RGB32);
                // A picture not of one colour, as the filled cells leave it.
                for (int y = 0; y < 30; ++y)
                    for (int x = 0; x < 40; ++x)
                        direct.setPixel(x, y, qRgb(255 - x * 3, 250 - y * 5, 128 + x));
                stamped = direct.copy();
                ThinLines straight(direct, ink, clip);
                for (const Line &l : k.lines)
                    straight.line(l.x0 + move.x(), l.y0 + move.y(), l.x1 + move.x(), l.y1 + move.y(), l.times, l.cap,
                                  l.cap);
                ThinStamps stamps;
                const ThinStamps::Stamp stamp = stamps.get(7, 0, 1, [&](ThinStamps::Recorder &recorder) {
                    for (const Line &l : k.lines)
                        recorder.line(l.x0, l.y0, l.x1, l.y1, l.times, l.cap, l.cap);
                });
                ThinLines lines(stamped, ink, clip);
                ThinStamps::lay(lines, stamp, move.x(), move.y());
                int darkened = 0;
                for (int y = 0; y < 30; ++y)
                    for (int x = 0; x < 40; ++x) {
                        ASSERT_LE(channelGap(direct.pixel(x, y), stamped.pixel(x, y)), 1) << "at " << x << ", " << y;
                        darkened += stamped.pixel(x, y) != qRgb(255 - x * 3, 250 - y * 5, 128 + x);
                    }
                EXPECT_GT(darkened, 0);
            }
}

TEST(ThinStamps, AStampIsMadeOnceForEachOutlineAndChoice)
{
    ThinStamps stamps;
    int made = 0;
    const auto make = [&](ThinStamps::Recorder &recorder) {
        ++made;
        recorder.line(1, 1, 5, 2, 1, 0, 0);
    };
    // Two outlines taking turns, as a row of triangles does, each with two choices.
    for (int round = 0; round < 3; ++round)
        for (const std::uint32_t outline : {10u, 11u})
            for (const std::uint32_t choice : {0u, 2u})
                EXPECT_NE(stamps.get(outline, choice, 3, make).from, stamps.get(outline, choice, 3, make).to);
    EXPECT_EQ(made, 4);
}
