// SPDX-License-Identifier: MIT
#include "boards/thinstamps.h"

// Turns lines into dots that each hold how much of the pixel's colour is kept, merging dots on one
// pixel, and replays a finished stamp's dots at an offset.
void ThinStamps::Recorder::line(double x0, double y0, double x1, double y1, int times, double capFrom, double capTo)
{
    ThinLines::walk(x0, y0, x1, y1, capFrom, capTo, [&](int x, int y, int coverage) {
        if (coverage <= 0)
            return;
        const int keep = ThinLines::keepOf(coverage, times);
        // Starts at this recorder's first dot, because the vector also holds the outline's earlier
        // stamps.
        for (std::size_t i = first; i < dots.size(); ++i)
            if (dots[i].x == x && dots[i].y == y) {
                // Keeps count in 256ths: 128 over 128 leaves 64.
                dots[i].keep = dots[i].keep * keep >> 8;
                return;
            }
        dots.push_back({x, y, keep});
    });
}

void ThinStamps::lay(ThinLines &lines, const Stamp &stamp, int dx, int dy)
{
    if (lines.inside(stamp.left + dx, stamp.top + dy, stamp.right + dx, stamp.bottom + dy)) {
        for (const Dot *d = stamp.from; d != stamp.to; ++d)
            lines.darkenInside(d->x + dx, d->y + dy, d->keep);
        return;
    }
    for (const Dot *d = stamp.from; d != stamp.to; ++d)
        lines.darken(d->x + dx, d->y + dy, d->keep);
}
