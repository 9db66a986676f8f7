// SPDX-License-Identifier: MIT
// Thin lines land on the pixels they cross, each taking its share of the
// line, and a line laid well inside the clip (the quick way) darkens the
// same pixels by the same amounts as one laid near the clip's edge, where
// every pixel is looked at.
#include "boards/thinlines.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>

namespace {

const QRgb ink = qRgb(0, 0, 0);

QImage blank(int w, int h)
{
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(qRgb(255, 255, 255));
    return picture;
}

// How much of the ink a pixel took, 0 to 255.
int inked(const QImage &picture, int x, int y) { return 255 - qRed(picture.pixel(x, y)); }

TEST(ThinLines, ALineAlongAPixelRowOrColumnInksThatRowOrColumnWhole)
{
    struct Case {
        const char *name;
        double x0, y0, x1, y1;
        QRect inkedWhole; // every pixel here fully inked, every other one untouched
    };
    const Case cases[] = {
        {"across row 5", 2, 5.5, 10, 5.5, QRect(2, 5, 8, 1)},
        {"across row 5 backwards", 10, 5.5, 2, 5.5, QRect(2, 5, 8, 1)},
        {"down column 7", 7.5, 1, 7.5, 9, QRect(7, 1, 1, 8)},
        {"up column 7", 7.5, 9, 7.5, 1, QRect(7, 1, 1, 8)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage picture = blank(16, 12);
        ThinLines(picture, ink, picture.rect()).line(c.x0, c.y0, c.x1, c.y1);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                EXPECT_EQ(inked(picture, x, y), c.inkedWhole.contains(x, y) ? 255 : 0) << x << "," << y;
    }
}

TEST(ThinLines, ALineBetweenTwoRowsSharesItselfBetweenThem)
{
    // A line a quarter of the way down row 6, a pixel wide: the band from
    // 5.75 to 6.75, a quarter on row 5 and three quarters on row 6.
    QImage picture = blank(12, 10);
    ThinLines(picture, ink, picture.rect()).line(1, 6.25, 9, 6.25);
    for (int x = 1; x < 9; ++x) {
        EXPECT_NEAR(inked(picture, x, 5), 64, 1) << x;
        EXPECT_NEAR(inked(picture, x, 6), 191, 1) << x;
        EXPECT_EQ(inked(picture, x, 4), 0) << x;
        EXPECT_EQ(inked(picture, x, 7), 0) << x;
    }
}

TEST(ThinLines, ALineInsideTheClipIsLaidAsOneAtItsEdge)
{
    // Lines at many angles, lengths and positions, once, twice and three
    // times over, with and without ends drawn on; each laid on a picture
    // whose clip is the whole picture (far from the line: the quick way) and
    // on one whose clip is just the pixels the line reaches (the careful
    // way), with nothing of the line cut off.
    int compared = 0;
    for (int k = 0; k < 180; ++k) {
        const double angle = k * 0.0349 + 0.01, length = 0.3 + (k % 7) * 0.9;
        const double x0 = 20 + (k % 5) * 0.23, y0 = 20 + (k % 3) * 0.37;
        const double x1 = x0 + length * std::cos(angle), y1 = y0 + length * std::sin(angle);
        const int times = 1 + k % 3;
        const double cap = k % 2 ? 0.5 : 0;
        QImage quick = blank(48, 48), careful = blank(48, 48);
        ThinLines(quick, ink, quick.rect()).line(x0, y0, x1, y1, times, cap, cap);
        // Every pixel the line reaches: a pixel across past its ends' columns and rows.
        const QRect tight(QPoint(int(std::floor(std::min(x0, x1) - cap)) - 1, int(std::floor(std::min(y0, y1) - cap)) - 1),
                          QPoint(int(std::ceil(std::max(x0, x1) + cap)) + 1, int(std::ceil(std::max(y0, y1) + cap)) + 1));
        ThinLines(careful, ink, tight).line(x0, y0, x1, y1, times, cap, cap);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                ASSERT_EQ(quick.pixel(x, y), careful.pixel(x, y)) << "line " << k << " at " << x << "," << y;
                compared += inked(quick, x, y) > 0;
            }
    }
    EXPECT_GT(compared, 180);
}

} // namespace
