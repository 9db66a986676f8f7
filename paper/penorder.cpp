// SPDX-License-Identifier: MIT
#include "penorder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Ends are kept in square buckets of this many grid units, searched in rings
// around the pen until no nearer end can lie further out.
constexpr double bucketSide = 8;

double distance(QPoint a, QPoint b)
{
    return std::hypot(double(a.x() - b.x()), double(a.y() - b.y()));
}

class EndBuckets {
public:
    EndBuckets(const std::vector<QPointF> &firsts, const std::vector<QPointF> &lasts) : firsts(firsts), lasts(lasts)
    {
        double right = 0, bottom = 0;
        for (const std::vector<QPointF> *ends : {&firsts, &lasts})
            for (const QPointF &p : *ends) {
                right = std::max(right, p.x());
                bottom = std::max(bottom, p.y());
                left = std::min(left, p.x());
                top = std::min(top, p.y());
            }
        columns = int((right - left) / bucketSide) + 1;
        rows = int((bottom - top) / bucketSide) + 1;
        buckets.resize(std::size_t(columns) * rows);
        // End 2k is polyline k's first point, 2k + 1 its last.
        for (std::size_t k = 0; k < firsts.size(); ++k) {
            bucketOf(firsts[k]).push_back(int(2 * k));
            bucketOf(lasts[k]).push_back(int(2 * k + 1));
        }
        taken.assign(firsts.size(), 0);
    }

    // The nearest end of a polyline not yet taken, which is then taken; -1 when none is left.
    int takeNearest(QPointF pen)
    {
        const int cx = std::clamp(int(std::floor((pen.x() - left) / bucketSide)), 0, columns - 1);
        const int cy = std::clamp(int(std::floor((pen.y() - top) / bucketSide)), 0, rows - 1);
        int best = -1;
        // Squared; between whole grid corners exact.
        double bestDistance = std::numeric_limits<double>::max();
        const int most = std::max(columns, rows);
        for (int ring = 0; ring <= most; ++ring) {
            // Every end in this ring or beyond lies at least this far away.
            const double nearest = (ring - 1) * bucketSide;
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
                    const QPointF at = end % 2 ? lasts[std::size_t(end / 2)] : firsts[std::size_t(end / 2)];
                    const double dx = at.x() - pen.x(), dy = at.y() - pen.y();
                    const double d = dx * dx + dy * dy;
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
    std::vector<int> &bucketOf(QPointF p)
    {
        return buckets[std::size_t((p.y() - top) / bucketSide) * columns + std::size_t((p.x() - left) / bucketSide)];
    }

    const std::vector<QPointF> &firsts, &lasts;
    double left = 0, top = 0;
    int columns = 1, rows = 1;
    std::vector<std::vector<int>> buckets;
    std::vector<char> taken;
};
}

std::vector<int> PenOrder::order(const std::vector<QPointF> &firsts, const std::vector<QPointF> &lasts, QPointF pen)
{
    std::vector<int> walked;
    walked.reserve(firsts.size());
    EndBuckets ends(firsts, lasts);
    for (int end; (end = ends.takeNearest(pen)) >= 0;) {
        const std::size_t k = std::size_t(end / 2);
        walked.push_back(end % 2 ? ~int(k) : int(k));
        pen = end % 2 ? firsts[k] : lasts[k];
    }
    return walked;
}

Polylines PenOrder::order(const Polylines &lines, QPoint pen)
{
    std::vector<QPointF> firsts, lasts;
    firsts.reserve(std::size_t(lines.count()));
    lasts.reserve(std::size_t(lines.count()));
    for (int k = 0; k < lines.count(); ++k) {
        firsts.emplace_back(lines.first(k));
        lasts.emplace_back(lines.last(k));
    }
    Polylines ordered;
    ordered.points.reserve(lines.points.size());
    ordered.starts.reserve(lines.starts.size());
    for (const int walked : order(firsts, lasts, pen)) {
        const int k = walked < 0 ? ~walked : walked;
        const auto from = lines.points.begin() + std::ptrdiff_t(lines.starts[std::size_t(k)]);
        const auto to = lines.points.begin() + std::ptrdiff_t(lines.starts[std::size_t(k) + 1]);
        if (walked < 0)
            ordered.points.insert(ordered.points.end(), std::make_reverse_iterator(to), std::make_reverse_iterator(from));
        else
            ordered.points.insert(ordered.points.end(), from, to);
        ordered.starts.push_back(ordered.points.size());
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
