// SPDX-License-Identifier: MIT
#pragma once
#include "modelgrid.h"
#include "gridrecord.h"
#include "pagerule.h"

#include <QString>

#include <string>

class GridDrawing;
class QPainter;

// A printed page of a maze on any grid: laid out by the page rule on the
// grid's extent, with the title line as on every page, and the grid drawn
// by GridDrawing.
class GridPage {
public:
    static PageLayout layout(const GridGeometry &geometry, Paper paper, Orientation orientation, bool withTitle,
                             PaperScale scale = PaperScale::Fit, bool withNameLine = false);
    // The painter in millimetres from the page's corner.
    static void paint(QPainter &painter, const GridGeometry &geometry, const GridRecord &record,
                      const PageLayout &layout, bool answer, const QString &title);
    // スタート and ゴール beside the drawing's openings, in millimetres on the page.
    static void paintEndLabels(QPainter &painter, const GridDrawing &drawing, const PageLayout &layout);
    // Why the grid cannot be printed at true size, one millimetre a cell
    // unit, on the paper ("at 1 mm a cell a circle maze of 100 rings (200 x
    // 200 mm) does not fit ..."); empty when it can.
    static std::string trueSizeRefusal(const GridGeometry &geometry, Paper paper, Orientation orientation);
    // The page as an SVG at its size in millimetres; false with a reason,
    // which at true size may be the refusal above.
    static bool writeSvg(const std::string &path, const GridRecord &record, Paper paper, Orientation orientation,
                         bool answer, const QString &title, std::string &error,
                         PaperScale scale = PaperScale::Fit, bool withNameLine = false);
};
