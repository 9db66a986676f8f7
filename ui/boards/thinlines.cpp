// SPDX-License-Identifier: MIT
#include "boards/thinlines.h"

#include <cstdlib>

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

// The walk above written out, the same sums, with the pixels reached from a
// pointer moved along the line: the most lines of a board are laid here.
template <int Times>
void ThinLines::layInside(double x0, double y0, double x1, double y1, double capFrom, double capTo)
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
    const auto fixed = [](double v) { return std::int64_t(thinlines::floorOf(v * 256 + 0.5)); };
    std::int64_t a0 = fixed(x0), b0 = fixed(y0), a1 = fixed(x1), b1 = fixed(y1);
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
    constexpr int shift = 25;
    constexpr std::int64_t mask = (std::int64_t(1) << shift) - 1, half = std::int64_t(1) << (shift - 1);
    const std::int64_t slope = std::int64_t(double(b1 - b0) * 65536.0 / double(a1 - a0));
    const std::int64_t base = (b0 << 17) - 2 * a0 * slope - (std::int64_t(128) << 17);
    const int first = int(a0 >> 8), last = int((a1 + 255) >> 8) - 1;
    // A step along the line and one across it, in pixels of the picture.
    const qsizetype wide = stride / qsizetype(sizeof(QRgb));
    const qsizetype along = steep ? wide : 1, across = steep ? 1 : wide;
    QRgb *const origin = reinterpret_cast<QRgb *>(bits);
    const std::uint32_t redBlue = toRedBlue, green = toGreen;
    const auto blend = [redBlue, green](QRgb &p, int coverage) {
        int keep = 256 - coverage;
        if constexpr (Times == 2)
            keep = keep * keep >> 8;
        const std::uint32_t was = p, k = std::uint32_t(keep), give = std::uint32_t(256 - keep);
        p = 0xff000000u | (((was & 0xff00ffu) * k + redBlue * give) >> 8 & 0xff00ffu) |
            (((was & 0xff00u) * k + green * give) >> 8 & 0xff00u);
    };
    const auto column = [&](int i, std::int64_t from, std::int64_t to, std::int64_t b) {
        const int length = int(to - from);
        const int r = int(b >> shift);
        const int lower = int((length * (b & mask) + half) >> shift);
        QRgb *const p = origin + i * along + r * across;
        blend(p[0], length - lower);
        blend(p[across], lower);
    };
    if (first == last) {
        column(first, a0, a1, base + (a0 + a1) * slope);
        return;
    }
    const std::int64_t firstEnd = std::int64_t(first + 1) << 8, lastStart = std::int64_t(last) << 8;
    column(first, a0, firstEnd, base + (a0 + firstEnd) * slope);
    std::int64_t b = base + (2 * firstEnd + 256) * slope;
    const std::int64_t step = 512 * slope;
    for (int i = first + 1; i < last; ++i, b += step)
        column(i, std::int64_t(i) << 8, std::int64_t(i + 1) << 8, b);
    column(last, lastStart, a1, base + (lastStart + a1) * slope);
}
