// SPDX-License-Identifier: MIT
#pragma once
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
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
    void darkenInside(int x, int y, int keep) { mix(reinterpret_cast<QRgb *>(bits + std::ptrdiff_t(y) * stride)[x], keep); }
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
    // The pixel keeping `keep` 256ths of its own colour, the rest turned to
    // the lines' colour: red and blue side by side in one word, green in another.
    void mix(QRgb &p, int keep) const
    {
        const std::uint32_t was = p, give = std::uint32_t(256 - keep), k = std::uint32_t(keep);
        const std::uint32_t redBlue = ((was & 0xff00ffu) * k + toRedBlue * give) >> 8 & 0xff00ffu;
        const std::uint32_t onlyGreen = ((was & 0xff00u) * k + toGreen * give) >> 8 & 0xff00u;
        p = 0xff000000u | redBlue | onlyGreen;
    }
    // The walk of walk() by the pixels' stretches along the major axis:
    // column(steep, i, r, along, lower) for each, where the stretch of
    // `along` 256ths in column (or row, when steep) i lies `lower` 256ths on
    // row (column) r + 1 and the rest on r.
    template <class Column>
    static void walkColumns(double x0, double y0, double x1, double y1, double capFrom, double capTo,
                            Column &&column);
    // line() for a line known to be inside the clip, laid once or twice.
    template <int Times>
    void layInside(double x0, double y0, double x1, double y1, double capFrom, double capTo);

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
    walkColumns(x0, y0, x1, y1, capFrom, capTo, [&](bool steep, int i, int r, int along, int lower) {
        if (steep) {
            cover(r, i, along - lower);
            cover(r + 1, i, lower);
        } else {
            cover(i, r, along - lower);
            cover(i, r + 1, lower);
        }
    });
}

template <class Column>
void ThinLines::walkColumns(double x0, double y0, double x1, double y1, double capFrom, double capTo, Column &&column)
{
    if (capFrom != 0 || capTo != 0) {
        const double dx = x1 - x0, dy = y1 - y0, length = std::sqrt(dx * dx + dy * dy);
        if (length > 0) {
            const double per = 1 / length;
            x0 -= dx * per * capFrom;
            y0 -= dy * per * capFrom;
            x1 += dx * per * capTo;
            y1 += dy * per * capTo;
        }
    }
    // In 256ths of a pixel from here on, in whole numbers: a line moved by
    // whole pixels covers the same shares of the pixels moved.
    const auto fixed = [](double v) { return thinlines::floorOf(v * 256 + 0.5); };
    std::int64_t a0 = fixed(x0), b0 = fixed(y0), a1 = fixed(x1), b1 = fixed(y1);
    // Walked along the major axis, called a here and b the minor one.
    const bool steep = std::abs(b1 - b0) > std::abs(a1 - a0);
    if (steep) {
        std::swap(a0, b0);
        std::swap(a1, b1);
    }
    if (a0 > a1) {
        std::swap(a0, a1);
        std::swap(b0, b1);
    }
    if (a0 == a1)
        return;
    // The minor coordinate at the middle of each pixel's stretch of the
    // line, half a pixel up, in 2^-25ths of a pixel: base + (from + to) slope.
    constexpr int shift = 25;
    const std::int64_t slope = std::int64_t(double(b1 - b0) * 65536.0 / double(a1 - a0));
    const std::int64_t base = (b0 << 17) - 2 * a0 * slope - (std::int64_t(128) << 17);
    const int first = int(a0 >> 8), last = int((a1 + 255) >> 8) - 1;
    // Each pixel's stretch has some length (from < to on every one of them).
    const auto stretch = [&](int i, std::int64_t from, std::int64_t to, std::int64_t b) {
        const int along = int(to - from);
        const int lower = int((along * (b & ((std::int64_t(1) << shift) - 1)) + (std::int64_t(1) << (shift - 1))) >> shift);
        column(steep, i, int(b >> shift), along, lower);
    };
    if (first == last) {
        stretch(first, a0, a1, base + (a0 + a1) * slope);
        return;
    }
    const std::int64_t firstEnd = std::int64_t(first + 1) << 8, lastStart = std::int64_t(last) << 8;
    stretch(first, a0, firstEnd, base + (a0 + firstEnd) * slope);
    // The whole pixels between, the minor coordinate moving on by a pixel's slope.
    std::int64_t b = base + (2 * firstEnd + 256) * slope;
    const std::int64_t step = 512 * slope;
    for (int i = first + 1; i < last; ++i, b += step)
        stretch(i, std::int64_t(i) << 8, std::int64_t(i + 1) << 8, b);
    stretch(last, lastStart, a1, base + (lastStart + a1) * slope);
}
