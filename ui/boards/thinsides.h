// SPDX-License-Identifier: MIT
#pragma once
#include "modelgrid.h"
#include "wallchains.h"

#include <QPointF>

#include <algorithm>
#include <cmath>

// A cell's side laid as thin lines, on ThinLines or on anything that takes
// lines as it does (a ThinStamps::Recorder).
class ThinSides {
public:
    // The side, in cell units (`origin` the pixel of the units' origin,
    // `scale` pixels a unit), drawn on `cap` pixels past its ends: an arc as
    // chords that stray from it by at most a twentieth of a pixel.
    template <class Lines>
    static void lay(Lines &lines, QPointF origin, int scale, const GridSide &side, int times, double cap)
    {
        const auto pixel = [&](GridPoint p) { return origin + QPointF(p.x, p.y) * scale; };
        QPointF from = pixel(side.from);
        if (!side.arc) {
            const QPointF to = pixel(side.to);
            lines.line(from.x(), from.y(), to.x(), to.y(), times, cap, cap);
            return;
        }
        const double turn = WallChains::sweep(side), radius = side.radius * scale;
        // A chord strays from its arc by radius (1 - cos(turn / 2)), never
        // more than radius turn² / 8: the short arcs, nearly all of them, are
        // one chord without working the step out.
        int pieces = 1;
        if (turn * turn * radius > 0.4) {
            const double step = radius > 0.05 ? 2 * std::acos(1 - 0.05 / radius) : std::abs(turn);
            pieces = std::max(1, int(std::ceil(std::abs(turn) / step)));
        }
        if (pieces == 1) {
            const QPointF to = pixel(side.to);
            lines.line(from.x(), from.y(), to.x(), to.y(), times, cap, cap);
            return;
        }
        for (int k = 1; k <= pieces; ++k) {
            const double a = side.angleFrom + turn * k / pieces;
            const QPointF to = k == pieces ? pixel(side.to)
                                           : pixel({side.centre.x + side.radius * std::sin(a),
                                                    side.centre.y - side.radius * std::cos(a)});
            lines.line(from.x(), from.y(), to.x(), to.y(), times, k == 1 ? cap : 0, k == pieces ? cap : 0);
            from = to;
        }
    }
};
