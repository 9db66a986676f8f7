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
    walk(x0, y0, x1, y1, capFrom, capTo, [&](int x, int y, int coverage) {
        if (coverage > 0)
            darken(x, y, keepOf(coverage, times));
    });
}
