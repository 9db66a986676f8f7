// SPDX-License-Identifier: MIT
#pragma once
#include "boards/thinlines.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// The thin lines of cells whose outlines are one another's moved by whole
// pixels (a row of hexagons, a row's triangles pointing the same way), laid
// once for each outline and choice of its sides into a stamp: the pixels
// the lines cover, each with how much of its own colour it keeps, lines over
// one pixel kept as they would one after the other. The cells are then
// stamped, moved, instead of having each line walked again.
class ThinStamps {
public:
    struct Dot {
        int x, y, keep;
    };
    // A stamp's dots and the box around them, edges included.
    struct Stamp {
        const Dot *from = nullptr, *to = nullptr;
        int left = 0, top = 0, right = -1, bottom = -1;
    };
    // Takes lines as ThinLines::line does, into a stamp.
    class Recorder {
    public:
        explicit Recorder(std::vector<Dot> &into) : dots(into) {}
        void line(double x0, double y0, double x1, double y1, int times, double capFrom, double capTo);

    private:
        std::vector<Dot> &dots;
        std::size_t first = dots.size();
    };

    // The stamp of the outline of `shape` with the sides picked by `choice`
    // (below `choices`), made by make(Recorder &) the first time it is asked for.
    template <class Make>
    Stamp get(std::uint32_t shape, std::uint32_t choice, std::uint32_t choices, Make &&make);
    // The stamp laid moved by (dx, dy) pixels.
    static void lay(ThinLines &lines, const Stamp &stamp, int dx, int dy);

private:
    // The stamps of the outlines asked for last, each its own (a row of
    // triangles takes turns between two).
    struct Outline {
        std::uint32_t shape = ~0u;
        struct Made {
            int begin = -1, end = -1; // in dots, begin -1 when not yet made
            int left = 0, top = 0, right = -1, bottom = -1;
        };
        std::vector<Made> stamps;
        std::vector<Dot> dots;
    };
    static constexpr int kept = 4;
    Outline outlines[kept];
    int next = 0;
};

template <class Make>
ThinStamps::Stamp ThinStamps::get(std::uint32_t shape, std::uint32_t choice, std::uint32_t choices, Make &&make)
{
    Outline *o = nullptr;
    for (Outline &k : outlines)
        if (k.shape == shape && k.stamps.size() == choices)
            o = &k;
    if (!o) {
        o = &outlines[next];
        next = (next + 1) % kept;
        o->shape = shape;
        o->stamps.assign(choices, {});
        o->dots.clear();
    }
    Outline::Made &s = o->stamps[choice];
    if (s.begin < 0) {
        s.begin = int(o->dots.size());
        Recorder recorder(o->dots);
        make(recorder);
        s.end = int(o->dots.size());
        if (s.end > s.begin) {
            s.left = s.right = o->dots[std::size_t(s.begin)].x;
            s.top = s.bottom = o->dots[std::size_t(s.begin)].y;
        }
        for (int i = s.begin; i < s.end; ++i) {
            const Dot &d = o->dots[std::size_t(i)];
            s.left = std::min(s.left, d.x);
            s.right = std::max(s.right, d.x);
            s.top = std::min(s.top, d.y);
            s.bottom = std::max(s.bottom, d.y);
        }
    }
    return {o->dots.data() + s.begin, o->dots.data() + s.end, s.left, s.top, s.right, s.bottom};
}
