// SPDX-License-Identifier: MIT
#include "penorder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Ends are kept in square buckets of this many grid units, searched in rings
// around the pen until no nearer end can lie further out.
constexpr int bucketSide = 8;

double distance(QPoint a, QPoint b)
{
    return std::hypot(double(a.x() - b.x()), double(a.y() - b.y()));
}

class EndBuckets {
public:
    explicit EndBuckets(const Polylines &lines) : lines(lines)
    {
        int right = 0, bottom = 0;
        for (const QPoint &p : lines.points) {
            right = std::max(right, p.x());
            bottom = std::max(bottom, p.y());
            left = std::min(left, p.x());
            top = std::min(top, p.y());
        }
        columns = (right - left) / bucketSide + 1;
        rows = (bottom - top) / bucketSide + 1;
        buckets.resize(std::size_t(columns) * rows);
        // End 2k is polyline k's first point, 2k + 1 its last.
        for (int k = 0; k < lines.count(); ++k) {
            bucketOf(lines.first(k)).push_back(2 * k);
            bucketOf(lines.last(k)).push_back(2 * k + 1);
        }
        taken.assign(std::size_t(lines.count()), 0);
    }

    // The nearest end of a polyline not yet taken, which is then taken; -1 when none is left.
    int takeNearest(QPoint pen)
    {
        const int cx = std::clamp((pen.x() - left) / bucketSide, 0, columns - 1);
        const int cy = std::clamp((pen.y() - top) / bucketSide, 0, rows - 1);
        int best = -1;
        // Squared, in whole grid units.
        long long bestDistance = std::numeric_limits<long long>::max();
        const int most = std::max(columns, rows);
        for (int ring = 0; ring <= most; ++ring) {
            // Every end in this ring or beyond lies at least this far away.
            const long long nearest = (ring - 1LL) * bucketSide;
            if (best >= 0 && ring > 1 && nearest * nearest > bestDistance)
                break;
            const auto look = [&](int bx, int by) {
                if (bx < 0 || by < 0 || bx >= columns || by >= rows)
                    return;
                std::vector<int> &ends = buckets[std::size_t(by) * columns + bx];
                for (std::size_t e = 0; e < ends.size();) {
                    const int end = ends[e];
                    if (taken[std::size_t(end / 2)]) { // gone with its other end
                        ends[e] = ends.back();
                        ends.pop_back();
                        continue;
                    }
                    const QPoint at = end % 2 ? lines.last(end / 2) : lines.first(end / 2);
                    const long long dx = at.x() - pen.x(), dy = at.y() - pen.y();
                    const long long d = dx * dx + dy * dy;
                    if (d < bestDistance || (d == bestDistance && end < best)) {
                        bestDistance = d;
                        best = end;
                    }
                    ++e;
                }
            };
            if (ring == 0) {
                look(cx, cy);
                continue;
            }
            for (int d = -ring; d <= ring; ++d) {
                look(cx + d, cy - ring);
                look(cx + d, cy + ring);
            }
            for (int d = -ring + 1; d <= ring - 1; ++d) {
                look(cx - ring, cy + d);
                look(cx + ring, cy + d);
            }
        }
        if (best >= 0)
            taken[std::size_t(best / 2)] = 1;
        return best;
    }

private:
    std::vector<int> &bucketOf(QPoint p)
    {
        return buckets[std::size_t((p.y() - top) / bucketSide) * columns + (p.x() - left) / bucketSide];
    }

    const Polylines &lines;
    int left = 0, top = 0, columns = 1, rows = 1;
    std::vector<std::vector<int>> buckets;
    std::vector<char> taken;
};
}

Polylines PenOrder::order(const Polylines &lines, QPoint pen)
{
    Polylines ordered;
    ordered.points.reserve(lines.points.size());
    ordered.starts.reserve(lines.starts.size());
    EndBuckets ends(lines);
    for (int end; (end = ends.takeNearest(pen)) >= 0;) {
        const int k = end / 2;
        const auto from = lines.points.begin() + std::ptrdiff_t(lines.starts[std::size_t(k)]);
        const auto to = lines.points.begin() + std::ptrdiff_t(lines.starts[std::size_t(k) + 1]);
        if (end % 2)
            ordered.points.insert(ordered.points.end(), std::make_reverse_iterator(to), std::make_reverse_iterator(from));
        else
            ordered.points.insert(ordered.points.end(), from, to);
        ordered.starts.push_back(ordered.points.size());
        pen = ordered.points.back();
    }
    return ordered;
}

double PenOrder::drawnLength(const Polylines &lines)
{
    double length = 0;
    for (int k = 0; k < lines.count(); ++k)
        for (std::size_t p = lines.starts[std::size_t(k)] + 1; p < lines.starts[std::size_t(k) + 1]; ++p)
            length += distance(lines.points[p - 1], lines.points[p]);
    return length;
}

double PenOrder::travel(const Polylines &lines)
{
    double length = 0;
    for (int k = 1; k < lines.count(); ++k)
        length += distance(lines.last(k - 1), lines.first(k));
    return length;
}
