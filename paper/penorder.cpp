// SPDX-License-Identifier: MIT
#include "penorder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace {
// Ends are kept in square buckets of this many grid units, searched in rings
// around the pen until no nearer end can lie further out.
constexpr int bucketSide = 8;

// Takes the root because these lengths are summed; the search in EndBuckets only compares
// distances and so stays with squares. From (0, 0) to (3, 4) it gives 5.
double distance(QPoint a, QPoint b)
{
    return std::hypot(double(a.x() - b.x()), double(a.y() - b.y()));
}

// The ends of polylines on whole grid corners, as Polylines holds them.
struct GridEnds {
    using Point = QPoint;
    using Distance = long long; // squared, exact
    // Held by reference, so the polylines must outlive this view. Each needs at least one point,
    // since first and last read one without asking.
    const Polylines &lines;
    std::size_t count() const { return std::size_t(lines.count()); }
    QPoint first(std::size_t k) const { return lines.first(int(k)); }
    QPoint last(std::size_t k) const { return lines.last(int(k)); }
};

// The ends of paths anywhere in the plane.
struct PlaneEnds {
    using Point = QPointF;
    using Distance = double;
    // Both lists must be equally long: count() asks firsts alone.
    const std::vector<QPointF> &firsts, &lasts;
    std::size_t count() const { return firsts.size(); }
    QPointF first(std::size_t k) const { return firsts[k]; }
    QPointF last(std::size_t k) const { return lasts[k]; }
};

// Finds the nearest free end without looking at all of them. Both ends of a polyline are filed in
// a grid of buckets over the ends' bounding box. Taking one end marks the whole polyline, and its
// entries leave a bucket only when a later search passes through it.
template <typename Ends>
class EndBuckets {
    using Point = typename Ends::Point;
    using Distance = typename Ends::Distance;
    using Coordinate = decltype(Point().x());

public:
    explicit EndBuckets(const Ends &ends) : ends(ends)
    {
        // All four sides of the box start at 0, left and top by their initialisers, so the box
        // holds the origin and an empty input still gets one bucket.
        Coordinate right = 0, bottom = 0;
        for (std::size_t k = 0; k < ends.count(); ++k)
            for (const Point &p : {ends.first(k), ends.last(k)}) {
                right = std::max(right, p.x());
                bottom = std::max(bottom, p.y());
                left = std::min(left, p.x());
                top = std::min(top, p.y());
            }
        // The count is the highest index plus one: for coordinates from 0 to 17 that index is 17 /
        // 8 = 2, which makes 3 columns.
        columns = cellOf(right, left) + 1;
        rows = cellOf(bottom, top) + 1;
        buckets.resize(std::size_t(columns) * rows);
        // End 2k is polyline k's first point, 2k + 1 its last.
        for (std::size_t k = 0; k < ends.count(); ++k) {
            bucketOf(ends.first(k)).push_back(int(2 * k));
            bucketOf(ends.last(k)).push_back(int(2 * k + 1));
        }
        taken.assign(ends.count(), 0);
    }

    // The nearest end of a polyline not yet taken, which is then taken; -1 when none is left.
    int takeNearest(Point pen)
    {
        // A pen outside the box searches from the edge bucket nearest it. The ring bound still
        // holds, because an end is at least as far from the pen as from the point of the box
        // nearest the pen.
        const int cx = std::clamp(cellOf(pen.x(), left), 0, columns - 1);
        const int cy = std::clamp(cellOf(pen.y(), top), 0, rows - 1);
        int best = -1;
        Distance bestDistance = std::numeric_limits<Distance>::max();
        const int most = std::max(columns, rows);
        for (int ring = 0; ring <= most; ++ring) {
            // Every end in this ring or beyond lies at least this far away.
            const Distance nearest = Distance(ring - 1) * bucketSide;
            // Ring 3 lies at least 2 * 8 = 16 units away, so a best end at squared distance 255
            // ends the search there and one at 300 does not. At ring 1 the bound is still 0, as
            // the pen may stand at its bucket's edge.
            if (best >= 0 && ring > 1 && nearest * nearest > bestDistance)
                break;
            const auto look = [&](int bx, int by) {
                if (bx < 0 || by < 0 || bx >= columns || by >= rows)
                    return;
                std::vector<int> &inBucket = buckets[std::size_t(by) * columns + bx];
                for (std::size_t e = 0; e < inBucket.size();) {
                    const int end = inBucket[e];
                    if (taken[std::size_t(end / 2)]) { // gone with its other end
                        // The last entry fills the gap and e stays where it is, so the moved entry
                        // is looked at next.
                        inBucket[e] = inBucket.back();
                        inBucket.pop_back();
                        continue;
                    }
                    const Point at = end % 2 ? ends.last(std::size_t(end / 2)) : ends.first(std::size_t(end / 2));
                    const Distance dx = Distance(at.x()) - pen.x(), dy = Distance(at.y()) - pen.y();
                    const Distance d = dx * dx + dy * dy;
                    // Among equally near ends the lowest number wins, so the result does not
                    // depend on the order that removals leave in a bucket. A closed polyline, with
                    // both ends at one point, is therefore drawn forwards.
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
            // The corners belong to the rows above, so no bucket is searched twice: ring 1 is 6
            // buckets there and 2 here.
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
    // The bucket, along one axis, of a coordinate from the lowest one.
    static int cellOf(Coordinate at, Coordinate from)
    {
        if constexpr (std::is_integral_v<Coordinate>)
            return (at - from) / bucketSide;
        else
            return int(std::floor((at - from) / bucketSide));
    }
    std::vector<int> &bucketOf(Point p)
    {
        return buckets[std::size_t(cellOf(p.y(), top)) * columns + std::size_t(cellOf(p.x(), left))];
    }

    const Ends &ends;
    Coordinate left = 0, top = 0;
    int columns = 1, rows = 1;
    std::vector<std::vector<int>> buckets;
    std::vector<char> taken;
};

// The order of the ends' paths from the pen: k, or ~k for path k turned round.
template <typename Ends>
std::vector<int> walkFrom(const Ends &ends, typename Ends::Point pen)
{
    std::vector<int> walked;
    walked.reserve(ends.count());
    EndBuckets<Ends> buckets(ends);
    for (int end; (end = buckets.takeNearest(pen)) >= 0;) {
        const std::size_t k = std::size_t(end / 2);
        // The complement, not the negative, marks a turned path, because path 0 needs a turned
        // form too: ~0 is -1.
        walked.push_back(end % 2 ? ~int(k) : int(k));
        pen = end % 2 ? ends.first(k) : ends.last(k);
    }
    return walked;
}
}

std::vector<int> PenOrder::order(const std::vector<QPointF> &firsts, const std::vector<QPointF> &lasts, QPointF pen)
{
    return walkFrom(PlaneEnds{firsts, lasts}, pen);
}

Polylines PenOrder::order(const Polylines &lines, QPoint pen)
{
    Polylines ordered;
    ordered.points.reserve(lines.points.size());
    ordered.starts.reserve(lines.starts.size());
    for (const int walked : walkFrom(GridEnds{lines}, pen)) {
        const int k = walked < 0 ? ~walked : walked;
        const auto from = lines.points.begin() + std::ptrdiff_t(lines.starts[std::size_t(k)]);
        const auto to = lines.points.begin() + std::ptrdiff_t(lines.starts[std::size_t(k) + 1]);
        // Reversing the iterators swaps their roles: the copy starts at the point before to and
        // ends with the one at from.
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
    // Starts at the second polyline, so the way from the pen's first position is not counted; none
    // or one polyline gives 0.
    for (int k = 1; k < lines.count(); ++k)
        length += distance(lines.last(k - 1), lines.first(k));
    return length;
}
