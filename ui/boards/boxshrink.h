// SPDX-License-Identifier: MIT
#pragma once
#include <QImage>
#include <QRect>

// A picture shown smaller than itself: each shown pixel the average of the
// picture's pixels under it, weighted by how much of each it covers (a box
// filter), so that walls a pixel thin stay grey lines instead of coming and
// going with the scale. The filter is worked out along the rows, then down
// the columns: each picture row is read once.
class BoxShrink {
public:
    // Brings the pixels of `shown` (the picture's size times scale, below 1)
    // that the picture's `area` covers up to date.
    static void into(const QImage &picture, double scale, const QRect &area, QImage &shown);
};
