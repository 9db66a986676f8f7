// SPDX-License-Identifier: MIT
#pragma once
#include "pagerule.h"

#include <QString>

#include <optional>

// The thickness of a book's walls. By default a fifth of a cell, as on
// every page, but never under floorPoints: thinner lines do not survive a
// print shop. A width given in points or millimetres is taken as it is.
class WallPen {
public:
    static constexpr double floorPoints = 0.25;

    // "0.5pt", "0.2mm", "1pt": a decimal number above 0 and at most 10 mm,
    // then pt or mm; the width in points, or empty for any other text.
    static std::optional<double> pointsNamed(const QString &text);
    // The walls' width in cells on a page of cellMm millimetres a cell: the
    // given width, else a fifth of a cell raised to the floor.
    static double wallCells(double cellMm, std::optional<double> givenPoints);
    // The answer's width in cells: two fifths of a cell, and never thinner
    // than the walls.
    static double answerCells(double wallCells);
    // Sets both pens of a laid out page.
    static void set(PageLayout &layout, std::optional<double> givenPoints = std::nullopt);
};
