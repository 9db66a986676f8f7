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
    const double m = std::max(capFrom, capTo) + 2;
    const bool within = std::min(x0, x1) - m >= left && std::max(x0, x1) + m <= right &&
                        std::min(y0, y1) - m >= topRow && std::max(y0, y1) + m <= bottomRow;
    if (within && times <= 2) {
        // Laid once, or twice over (a side two cells share).
        if (times == 1)
            layInside<1>(x0, y0, x1, y1, capFrom, capTo);
        else
            layInside<2>(x0, y0, x1, y1, capFrom, capTo);
        return;
    }
    walk(x0, y0, x1, y1, capFrom, capTo, [&](int x, int y, int coverage) {
        if (coverage > 0)
            darken(x, y, keepOf(coverage, times));
    });
}

// The walk with the two pixels of each stretch reached from a pointer, the
// line's whole box known to be inside the clip: the most lines of a board
// are laid here.
template <int Times>
void ThinLines::layInside(double x0, double y0, double x1, double y1, double capFrom, double capTo)
{
    const qsizetype wide = stride / qsizetype(sizeof(QRgb));
    QRgb *const origin = reinterpret_cast<QRgb *>(bits);
    walkColumns(x0, y0, x1, y1, capFrom, capTo, [&](bool steep, int i, int r, int along, int lower) {
        // A step along the line and one across it, in pixels of the picture.
        const qsizetype step = steep ? wide : 1, across = steep ? 1 : wide;
        QRgb *const p = origin + i * step + r * across;
        mix(p[0], keepOf(along - lower, Times));
        mix(p[across], keepOf(lower, Times));
    });
}
