// SPDX-License-Identifier: MIT
#pragma once
#include <QImage>
#include <QRect>

// Lines one pixel wide, smoothed, blended straight into a 32-bit picture's
// rows in one colour: a board's walls and outlines at the zooms where their
// pen is a pixel wide, where a million of them one by one through QPainter
// cost nearly half a microsecond each. Each pixel a line crosses takes the
// part of the one-pixel band across the line's major axis that falls in it
// (of its column for a line more across than down, of its row otherwise),
// shortened at the line's ends, or drawn on past them by a cap. A line laid
// `times` times is as dark as that many such lines over each other.
class ThinLines {
public:
    // Nothing outside `clip` (picture pixels) is touched.
    ThinLines(QImage &picture, QRgb colour, QRect clip);
    // From (x0, y0) to (x1, y1) in picture pixels, their area's corners on
    // whole numbers (the pixel (i, j) spans i to i + 1 across), drawn on
    // capFrom pixels before its start and capTo past its end.
    void line(double x0, double y0, double x1, double y1, int times = 1, double capFrom = 0, double capTo = 0);
    // The clip's first and last rows.
    int top() const { return topRow; }
    int bottom() const { return bottomRow; }

private:
    // Coverage in 256ths.
    void blend(int x, int y, int coverage, int times);

    uchar *bits;
    qsizetype stride;
    int left, topRow, right, bottomRow; // the clip, edges included
    int red, green, blue;
};
