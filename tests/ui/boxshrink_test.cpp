// SPDX-License-Identifier: MIT
// The board shown smaller than its picture: every shown pixel the box-filter
// average of the picture pixels under it, and a repaint of part of the
// picture bringing exactly its part of the shown board up to date.
#include "boards/boxshrink.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// Thin black walls every few pixels across a pattern of colours: what a
// board at 2 px a cell looks like to the filter, and what shows a wrong weight.
QImage fixture(int w, int h, std::uint32_t seed)
{
    QImage image(w, h, QImage::Format_RGB32);
    std::uint32_t s = seed;
    for (int y = 0; y < h; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            s = s * 1664525u + 1013904223u;
            const bool wall = x % 3 == 0 || y % 4 == 1;
            row[x] = wall ? qRgb(0, 0, 0) : qRgb(int(s >> 24), int(s >> 16 & 255), 255);
        }
    }
    return image;
}

// The filter as it is defined, in doubles, pixel by pixel.
QRgb expected(const QImage &picture, double scale, int sx, int sy)
{
    const double inv = 1 / scale;
    const double x0 = sx * inv, x1 = std::min((sx + 1) * inv, double(picture.width()));
    const double y0 = sy * inv, y1 = std::min((sy + 1) * inv, double(picture.height()));
    double r = 0, g = 0, b = 0;
    for (int y = int(std::floor(y0)); y < y1; ++y) {
        const double wy = std::min(y1, y + 1.0) - std::max(y0, double(y));
        for (int x = int(std::floor(x0)); x < x1; ++x) {
            const double w = wy * (std::min(x1, x + 1.0) - std::max(x0, double(x))) / ((x1 - x0) * (y1 - y0));
            const QRgb c = picture.pixel(x, y);
            r += w * qRed(c);
            g += w * qGreen(c);
            b += w * qBlue(c);
        }
    }
    return qRgb(int(r + 0.5), int(g + 0.5), int(b + 0.5));
}

QImage shownFor(const QImage &picture, double scale)
{
    QImage shown(int(std::ceil(picture.width() * scale)), int(std::ceil(picture.height() * scale)),
                 QImage::Format_RGB32);
    shown.fill(Qt::white);
    return shown;
}

TEST(BoxShrink, EveryShownPixelIsTheAverageOfThePicturePixelsUnderIt)
{
    const QImage picture = fixture(347, 211, 7);
    for (const double scale : {0.999, 0.58, 0.5, 0.37, 0.1}) {
        SCOPED_TRACE(scale);
        QImage shown = shownFor(picture, scale);
        BoxShrink::into(picture, scale, picture.rect(), shown);
        int worst = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb got = shown.pixel(x, y), want = expected(picture, scale, x, y);
                worst = std::max({worst, std::abs(qRed(got) - qRed(want)), std::abs(qGreen(got) - qGreen(want)),
                                  std::abs(qBlue(got) - qBlue(want))});
            }
        // Single-precision sums may round a half the other way.
        EXPECT_LE(worst, 1);
    }
}

TEST(BoxShrink, APartRepaintedGivesTheWholeBoardsPixels)
{
    const QImage before = fixture(300, 200, 1);
    struct Case {
        double scale;
        QRect area;
    };
    const Case cases[] = {
        {0.58, QRect(37, 41, 9, 5)}, {0.37, QRect(0, 0, 4, 4)}, {0.5, QRect(291, 190, 9, 10)},
        {0.999, QRect(100, 7, 1, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scale);
        QImage after = before;
        const QImage patch = fixture(c.area.width(), c.area.height(), 99);
        for (int y = 0; y < c.area.height(); ++y)
            for (int x = 0; x < c.area.width(); ++x)
                after.setPixel(c.area.x() + x, c.area.y() + y, patch.pixel(x, y));
        QImage shown = shownFor(before, c.scale), whole = shownFor(after, c.scale);
        BoxShrink::into(before, c.scale, before.rect(), shown);
        BoxShrink::into(after, c.scale, c.area, shown);
        BoxShrink::into(after, c.scale, after.rect(), whole);
        EXPECT_EQ(shown, whole);
    }
}

}
