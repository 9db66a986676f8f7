// SPDX-License-Identifier: MIT
#pragma once
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

// Lines one pixel wide, smoothed, blended straight into a 32-bit picture's
// rows in one colour: a board's walls and outlines at the zooms where their
// pen is a pixel wide, where a million of them one by one through QPainter
// cost nearly half a microsecond each. Each pixel a line crosses takes the
// part of the one-pixel band across the line's major axis that falls in it
// (of its column for a line more across than down, of its row otherwise),
// shortened at the line's ends, or drawn on past them by a cap. A line laid
// `times` times is as dark as that many such lines over each other.
class ThinLines {
public:
    // Nothing outside `clip` (picture pixels) is touched.
    ThinLines(QImage &picture, QRgb colour, QRect clip);
    // From (x0, y0) to (x1, y1) in picture pixels, their area's corners on
    // whole numbers (the pixel (i, j) spans i to i + 1 across), drawn on
    // capFrom pixels before its start and capTo past its end.
    void line(double x0, double y0, double x1, double y1, int times = 1, double capFrom = 0, double capTo = 0);
    // The pixel (x, y) keeping `keep` 256ths of its own colour, the rest
    // turned to the lines' colour.
    void darken(int x, int y, int keep)
    {
        if (x >= left && x <= right && y >= topRow && y <= bottomRow)
            darkenInside(x, y, keep);
    }
    // The same for a pixel known to be inside the clip.
    void darkenInside(int x, int y, int keep)
    {
        // Red and blue side by side in one word, green in another.
        QRgb &p = reinterpret_cast<QRgb *>(bits + std::ptrdiff_t(y) * stride)[x];
        const std::uint32_t was = p, give = std::uint32_t(256 - keep), k = std::uint32_t(keep);
        const std::uint32_t redBlue = ((was & 0xff00ffu) * k + toRedBlue * give) >> 8 & 0xff00ffu;
        const std::uint32_t onlyGreen = ((was & 0xff00u) * k + toGreen * give) >> 8 & 0xff00u;
        p = 0xff000000u | redBlue | onlyGreen;
    }
    // Whether the pixels from (x0, y0) to (x1, y1), edges included, are all inside the clip.
    bool inside(int x0, int y0, int x1, int y1) const
    {
        return x0 >= left && x1 <= right && y0 >= topRow && y1 <= bottomRow;
    }
    // What is left of a pixel's own colour under a line covering `coverage`
    // 256ths of it laid `times` times, in 256ths.
    static int keepOf(int coverage, int times)
    {
        const int once = 256 - std::min(coverage, 256);
        int keep = once;
        for (int k = 1; k < times; ++k)
            keep = keep * once >> 8;
        return keep;
    }
    // The pixels the line above covers: cover(x, y, coverage in 256ths)
    // for each, a pixel at most once.
    template <class Cover>
    static void walk(double x0, double y0, double x1, double y1, double capFrom, double capTo, Cover &&cover);
    // The clip's first and last rows.
    int top() const { return topRow; }
    int bottom() const { return bottomRow; }

private:
    uchar *bits;
    qsizetype stride;
    int left, topRow, right, bottomRow; // the clip, edges included
    std::uint32_t toRedBlue, toGreen; // the lines' colour, as the pixels are mixed
};

namespace thinlines {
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

template <class Cover>
void ThinLines::walk(double x0, double y0, double x1, double y1, double capFrom, double capTo, Cover &&cover)
{
    if (capFrom != 0 || capTo != 0) {
        const double dx = x1 - x0, dy = y1 - y0, length = std::sqrt(dx * dx + dy * dy);
        if (length > 0) {
            const double ux = dx / length, uy = dy / length;
            x0 -= ux * capFrom;
            y0 -= uy * capFrom;
            x1 += ux * capTo;
            y1 += uy * capTo;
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
    const int first = thinlines::floorOf(a0), last = thinlines::ceilOf(a1) - 1;
    for (int i = first; i <= last; ++i) {
        const double from = std::max(a0, double(i)), to = std::min(a1, i + 1.0);
        const double along = to - from;
        if (along <= 0)
            continue;
        const double b = b0 + ((from + to) / 2 - a0) * slope - 0.5;
        const int r = thinlines::floorOf(b);
        const int whole = int(along * 256 + 0.5), lower = int(along * (b - r) * 256 + 0.5);
        if (steep) {
            cover(r, i, whole - lower);
            cover(r + 1, i, lower);
        } else {
            cover(i, r, whole - lower);
            cover(i, r + 1, lower);
        }
    }
}
