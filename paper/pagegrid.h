// SPDX-License-Identifier: MIT
#pragma once
#include "pagerule.h"

#include <QList>
#include <QRectF>
#include <QSize>

// Several drawings on one page: the room inside the margins cut into equal
// places in rows and columns, each a label line over a drawing fitted into
// the rest. A drawing is known only by its extent in cells, so that a
// maze of any grid kind is placed the same way.
class PageGrid {
public:
    // Between two places, millimetres.
    static constexpr double gap = 6.0;
    // A place's label line and its letters: as a title alone on a page,
    // smaller when the places are several.
    static constexpr double soleLine = PageRule::titleLine, soleLetters = PageRule::titleText;
    static constexpr double sharedLine = 7.0, sharedLetters = 4.5;

    // The columns and rows of n places (1, 2, 4, 6 or 9) on a page that is
    // wider than high or not: 2 side by side on a wide page and one above
    // the other on a tall one, 6 as 3 x 2 or 2 x 3, the rest square.
    static QSize arrangement(int n, bool wide);
    // The places of `room` (millimetres), in reading order.
    static QList<QRectF> places(const QRectF &room, int n);
    // A drawing of extentWidth x extentHeight cells in a place: a label line
    // at the top of the place, of letters `letters` high in a line `line`
    // high, and the drawing as large as the rest holds, centred in it; with
    // a name line `nameLine` high (0: none) between the label and the drawing.
    static PageLayout place(const QRectF &where, double extentWidth, double extentHeight, double line,
                            double letters, double nameLine = 0, double nameLetters = 0);
};
