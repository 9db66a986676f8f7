// SPDX-License-Identifier: MIT
#pragma once
#include <QPoint>
#include <QPointF>

#include <cstddef>
#include <vector>

// Polylines between whole grid corners, all their points in one list:
// polyline k runs from points[starts[k]] to points[starts[k + 1] - 1].
struct Polylines {
    std::vector<QPoint> points;
    std::vector<std::size_t> starts{0};

    int count() const { return int(starts.size()) - 1; }
    QPoint first(int k) const { return points[starts[std::size_t(k)]]; }
    QPoint last(int k) const { return points[starts[std::size_t(k) + 1] - 1]; }
};

// The order in which a pen draws polylines, for plotters and cutters and
// for readers that stroke a page in the order it is written: from where the
// pen is, the polyline with the nearest free end next, turned round when its
// last point is the nearer, so that the pen travels little while lifted.
class PenOrder {
public:
    static Polylines order(const Polylines &lines, QPoint pen = QPoint(0, 0));
    // The same order for paths known by their ends, firsts[k] and lasts[k]
    // of path k, anywhere in the plane: the paths' indexes in the order
    // drawn, ~k for path k drawn from its last point back to its first.
    static std::vector<int> order(const std::vector<QPointF> &firsts, const std::vector<QPointF> &lasts,
                                  QPointF pen = QPointF(0, 0));
    // The length drawn, and the length travelled with the pen up between
    // one polyline's end and the next one's start, in grid units.
    static double drawnLength(const Polylines &lines);
    static double travel(const Polylines &lines);
};
