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
};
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
    const int wide = x1 - x0;
    // One picture row filtered along itself, three channels a shown pixel;
    // and the shown row being summed from such rows.
    std::vector<float> along(std::size_t(wide) * 3), sum(std::size_t(wide) * 3);
    int alongRow = -1;
    const auto filterRow = [&](int row) {
        const QRgb *in = reinterpret_cast<const QRgb *>(picture.constScanLine(row));
        for (int x = 0; x < wide; ++x) {
            const QRgb *p = in + columns.first[std::size_t(x)];
            const float *w = columns.weights.data() + columns.offset[std::size_t(x)];
            float r = 0, g = 0, b = 0;
            for (int i = 0, n = columns.count[std::size_t(x)]; i < n; ++i) {
                r += w[i] * float(qRed(p[i]));
                g += w[i] * float(qGreen(p[i]));
                b += w[i] * float(qBlue(p[i]));
            }
            along[std::size_t(x) * 3] = r;
            along[std::size_t(x) * 3 + 1] = g;
            along[std::size_t(x) * 3 + 2] = b;
        }
        alongRow = row;
    };
    for (int y = 0; y < y1 - y0; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        const float *w = rows.weights.data() + rows.offset[std::size_t(y)];
        for (int j = 0, n = rows.count[std::size_t(y)]; j < n; ++j) {
            // A picture row on the border of two shown rows is filtered once.
            if (rows.first[std::size_t(y)] + j != alongRow)
                filterRow(rows.first[std::size_t(y)] + j);
            for (std::size_t k = 0; k < sum.size(); ++k)
                sum[k] += w[j] * along[k];
        }
        QRgb *out = reinterpret_cast<QRgb *>(shown.scanLine(y0 + y)) + x0;
        for (int x = 0; x < wide; ++x)
            out[x] = qRgb(int(sum[std::size_t(x) * 3] + 0.5f), int(sum[std::size_t(x) * 3 + 1] + 0.5f),
                          int(sum[std::size_t(x) * 3 + 2] + 0.5f));
    }
}
