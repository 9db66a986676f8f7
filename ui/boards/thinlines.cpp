// SPDX-License-Identifier: MIT
#include "boards/thinlines.h"

ThinLines::ThinLines(QImage &picture, QRgb colour, QRect clipTo)
    : bits(picture.bits()), stride(picture.bytesPerLine()), toRedBlue(colour & 0xff00ffu), toGreen(colour & 0xff00u)
{
    const QRect clip = clipTo & picture.rect();
    left = clip.left();
    topRow = clip.top();
    right = clip.right();
    bottomRow = clip.bottom();
}

void ThinLines::line(double x0, double y0, double x1, double y1, int times, double capFrom, double capTo)
{
    // A line whose every pixel is inside the clip (its caps are at most a
    // pixel, and the walk reaches a pixel beyond the line across it) is laid
    // without looking at the clip for each; a share of nothing keeps the
    // pixel as it was.
    const double cap = std::max(capFrom, capTo) + 2;
    const int left = thinlines::floorOf(std::min(x0, x1) - cap), right = thinlines::ceilOf(std::max(x0, x1) + cap);
    const int top = thinlines::floorOf(std::min(y0, y1) - cap), bottom = thinlines::ceilOf(std::max(y0, y1) + cap);
    if (inside(left, top, right, bottom) && times <= 2) {
        // Laid once, or twice over (a side two cells share).
        if (times == 1)
            walk(x0, y0, x1, y1, capFrom, capTo, [&](int x, int y, int coverage) { darkenInside(x, y, 256 - coverage); });
        else
            walk(x0, y0, x1, y1, capFrom, capTo, [&](int x, int y, int coverage) {
                const int once = 256 - coverage;
                darkenInside(x, y, once * once >> 8);
            });
        return;
    }
    walk(x0, y0, x1, y1, capFrom, capTo, [&](int x, int y, int coverage) {
        if (coverage > 0)
            darken(x, y, keepOf(coverage, times));
    });
}
