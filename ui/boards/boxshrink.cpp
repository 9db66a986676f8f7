// SPDX-License-Identifier: MIT
#include "boxshrink.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// The source pixels of the shown pixels along one axis and the share each
// has: shown pixel d reads count pixels from first, their weights at offset.
struct Taps {
    std::vector<int> first, count, offset;
    std::vector<float> weights;

    Taps(int from, int to, double inv, int limit)
    {
        for (int d = from; d < to; ++d) {
            const double begin = d * inv, end = std::min((d + 1) * inv, double(limit));
            first.push_back(int(std::floor(begin)));
            offset.push_back(int(weights.size()));
            int n = 0;
            for (int i = first.back(); i < end && i < limit; ++i, ++n)
                weights.push_back(float((std::min(end, i + 1.0) - std::max(begin, double(i))) / (end - begin)));
            count.push_back(n);
        }
    }
    // The same taps, `span` of them for every shown pixel, the missing ones
    // weighing nothing: the loop over them then always runs the same number
    // of times (a count that changes from pixel to pixel is a branch the
    // processor guesses wrong), and adds nothing it would not have.
    int evened(std::vector<int> &from, std::vector<float> &even, int limit) const
    {
        int span = 1;
        for (const int n : count)
            span = std::max(span, n);
        span = std::min(span, limit);
        from.resize(first.size());
        even.assign(first.size() * std::size_t(span), 0.0f);
        for (std::size_t d = 0; d < first.size(); ++d) {
            from[d] = std::max(0, std::min(first[d], limit - span));
            for (int i = 0; i < count[d]; ++i)
                even[d * std::size_t(span) + std::size_t(first[d] - from[d] + i)] =
                    weights[std::size_t(offset[d] + i)];
        }
        return span;
    }
};

// One picture row filtered along itself into three channels a shown pixel.
template <int Span>
[[gnu::always_inline]] inline void filterAlong(const QRgb *in, const int *from, const float *weights, int wide, int span,
                                               float *along)
{
    const int n = Span > 0 ? Span : span;
    for (int x = 0; x < wide; ++x) {
        const QRgb *p = in + from[x];
        const float *w = weights + std::size_t(x) * std::size_t(n);
        float r = 0, g = 0, b = 0;
        for (int i = 0; i < n; ++i) {
            r += w[i] * float(qRed(p[i]));
            g += w[i] * float(qGreen(p[i]));
            b += w[i] * float(qBlue(p[i]));
        }
        along[std::size_t(x) * 3] = r;
        along[std::size_t(x) * 3 + 1] = g;
        along[std::size_t(x) * 3 + 2] = b;
    }
}

// What the pixel loops read and write.
struct Shrink {
    const uchar *bits;
    qsizetype stride;
    const int *from; // the columns' evened taps
    const float *weights;
    int span, wide;
    const Taps *rows;
    int high;
    float *along, *sum; // a picture row filtered, a shown row summed, 3 * wide each
    uchar *out;         // the first shown pixel of the first row
    qsizetype outStride;
};

// The loops, also in the wider instructions of the processors that have them
// (picked when the program starts): the same sums, in half the time or less,
// and without the stalls the older instructions meet on some processors
// after the wider ones were used.
#if defined(__x86_64__) && defined(__GNUC__) && __has_attribute(target_clones)
__attribute__((target_clones("avx2", "default")))
#endif
void shrinkRows(const Shrink &s)
{
    const std::size_t channels = std::size_t(s.wide) * 3;
    int alongRow = -1;
    for (int y = 0; y < s.high; ++y) {
        std::fill(s.sum, s.sum + channels, 0.0f);
        const float *w = s.rows->weights.data() + s.rows->offset[std::size_t(y)];
        for (int j = 0, n = s.rows->count[std::size_t(y)]; j < n; ++j) {
            const int row = s.rows->first[std::size_t(y)] + j;
            // A picture row on the border of two shown rows is filtered once.
            if (row != alongRow) {
                const QRgb *in = reinterpret_cast<const QRgb *>(s.bits + row * s.stride);
                switch (s.span) {
                case 1: filterAlong<1>(in, s.from, s.weights, s.wide, s.span, s.along); break;
                case 2: filterAlong<2>(in, s.from, s.weights, s.wide, s.span, s.along); break;
                case 3: filterAlong<3>(in, s.from, s.weights, s.wide, s.span, s.along); break;
                case 4: filterAlong<4>(in, s.from, s.weights, s.wide, s.span, s.along); break;
                default: filterAlong<0>(in, s.from, s.weights, s.wide, s.span, s.along);
                }
                alongRow = row;
            }
            for (std::size_t k = 0; k < channels; ++k)
                s.sum[k] += w[j] * s.along[k];
        }
        QRgb *out = reinterpret_cast<QRgb *>(s.out + y * s.outStride);
        for (int x = 0; x < s.wide; ++x)
            out[x] = qRgb(int(s.sum[std::size_t(x) * 3] + 0.5f), int(s.sum[std::size_t(x) * 3 + 1] + 0.5f),
                          int(s.sum[std::size_t(x) * 3 + 2] + 0.5f));
    }
}
}

void BoxShrink::into(const QImage &picture, double scale, const QRect &area, QImage &shown)
{
    const int x0 = std::max(0, int(std::floor(area.left() * scale)));
    const int y0 = std::max(0, int(std::floor(area.top() * scale)));
    const int x1 = std::min(shown.width(), int(std::ceil((area.right() + 1) * scale)));
    const int y1 = std::min(shown.height(), int(std::ceil((area.bottom() + 1) * scale)));
    if (x0 >= x1 || y0 >= y1)
        return;
    const double inv = 1.0 / scale;
    const Taps columns(x0, x1, inv, picture.width()), rows(y0, y1, inv, picture.height());
    std::vector<int> from;
    std::vector<float> weights;
    const int span = columns.evened(from, weights, picture.width());
    const int wide = x1 - x0;
    std::vector<float> along(std::size_t(wide) * 3), sum(std::size_t(wide) * 3);
    uchar *const out = shown.bits() + y0 * shown.bytesPerLine() + x0 * qsizetype(sizeof(QRgb));
    shrinkRows({picture.constBits(), picture.bytesPerLine(), from.data(), weights.data(), span, wide, &rows, y1 - y0,
                along.data(), sum.data(), out, shown.bytesPerLine()});
}
