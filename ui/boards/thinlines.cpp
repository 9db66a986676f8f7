// SPDX-License-Identifier: MIT
#include "boards/thinlines.h"

#include <algorithm>
#include <cmath>
#include <utility>

ThinLines::ThinLines(QImage &picture, QRgb colour, QRect clipTo)
    : bits(picture.bits()), stride(picture.bytesPerLine()), red(qRed(colour)), green(qGreen(colour)),
      blue(qBlue(colour))
{
    const QRect clip = clipTo & picture.rect();
    left = clip.left();
    topRow = clip.top();
    right = clip.right();
    bottomRow = clip.bottom();
}

namespace {
// std::floor and std::ceil are calls into the maths library on the
// processors without SSE 4.1 that the build is for.
inline int floorOf(double v)
{
    const int i = int(v);
    return i - (v < i);
}
inline int ceilOf(double v)
{
    const int i = int(v);
    return i + (v > i);
}
}

inline void ThinLines::blend(int x, int y, int coverage, int times)
{
    if (coverage <= 0 || x < left || x > right || y < topRow || y > bottomRow)
        return;
    // What is left of the picture's own colour: (1 - coverage) once for each time laid.
    const int once = 256 - std::min(coverage, 256);
    int keep = once;
    for (int k = 1; k < times; ++k)
        keep = keep * once >> 8;
    QRgb &p = reinterpret_cast<QRgb *>(bits + std::ptrdiff_t(y) * stride)[x];
    const auto mix = [keep](int was, int to) { return to + (((was - to) * keep) >> 8); };
    p = qRgb(mix(qRed(p), red), mix(qGreen(p), green), mix(qBlue(p), blue));
}

void ThinLines::line(double x0, double y0, double x1, double y1, int times, double capFrom, double capTo)
{
    if (capFrom != 0 || capTo != 0) {
        const double dx = x1 - x0, dy = y1 - y0, length = std::sqrt(dx * dx + dy * dy);
        if (length > 0) {
            x0 -= dx / length * capFrom;
            y0 -= dy / length * capFrom;
            x1 += dx / length * capTo;
            y1 += dy / length * capTo;
        }
    }
    const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
    // Walked along the major axis, called a here and b the minor one.
    double a0 = x0, b0 = y0, a1 = x1, b1 = y1;
    if (steep) {
        std::swap(a0, b0);
        std::swap(a1, b1);
    }
    if (a0 > a1) {
        std::swap(a0, a1);
        std::swap(b0, b1);
    }
    const double slope = a1 > a0 ? (b1 - b0) / (a1 - a0) : 0;
    const int first = floorOf(a0), last = ceilOf(a1) - 1;
    for (int i = first; i <= last; ++i) {
        const double from = std::max(a0, double(i)), to = std::min(a1, i + 1.0);
        const double along = to - from;
        if (along <= 0)
            continue;
        const double b = b0 + ((from + to) / 2 - a0) * slope - 0.5;
        const int r = floorOf(b);
        const int whole = int(along * 256 + 0.5), lower = int(along * (b - r) * 256 + 0.5);
        if (steep) {
            blend(r, i, whole - lower, times);
            blend(r + 1, i, lower, times);
        } else {
            blend(i, r, whole - lower, times);
            blend(i, r + 1, lower, times);
        }
    }
}
