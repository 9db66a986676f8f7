// SPDX-License-Identifier: MIT
#pragma once
#include "pagerule.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <string>

// One maze split over columns x rows sheets of one paper, as a poster. Each
// sheet prints inside its margins; neighbouring sheets share an overlap of
// overlapMm, printed on both, so that one can be trimmed along its marks
// and laid over the other. The tiled area is what the sheets cover
// together; the maze is centred on it, at 1 mm a cell or as large as it holds.
class PosterPlan {
public:
    static constexpr double overlapMm = 10.0;
    static constexpr int mostSheets = 10; // a side

    // "CxR", C and R whole numbers from 1 to mostSheets, not both 1.
    struct Tiles {
        int columns = 1, rows = 1;
        bool several() const { return columns * rows > 1; }
        int count() const { return columns * rows; }
    };
    static std::optional<Tiles> tilesNamed(const QString &text);

    // The plan for a width x height grid. Auto paper is A4; an Auto
    // orientation is the one that prints the maze larger (portrait when
    // both do the same).
    PosterPlan(int width, int height, Paper paper, Orientation orientation, PaperScale scale, Tiles tiles);

    Paper paper() const { return sheet; }
    Orientation orientation() const { return turned; }
    Tiles tiles() const { return given; }
    QSizeF page() const { return pageSize; }
    double margin() const { return edge; }
    // The tiled area, and the maze on it, in millimetres from its top-left corner.
    QSizeF area() const { return covered; }
    QRectF maze() const { return mazeRect; }
    double cell() const { return cellMm; }
    // False at true size when even the tiled area cannot hold the maze.
    bool fits() const { return held; }
    // Where sheet (column, row), from 0, begins on the tiled area.
    QPointF sheetOrigin(int column, int row) const;
    // Sheet (column, row) as a page: the maze moved to where the sheet shows
    // it and clipped to the sheet's margins, its pens as every page's.
    PageLayout sheetLayout(int column, int row) const;

    // Why the maze cannot be printed at true size on these sheets: "at 1 mm
    // a cell a 1000 x 1000 maze does not fit 2 x 2 sheets of portrait A4
    // (10 mm overlaps), which have room for 330 x 504 cells"; empty when it can.
    std::string trueSizeRefusal() const;

private:
    void lay(Orientation orientation);

    int W, H;
    Paper sheet;
    Orientation turned = Orientation::Portrait;
    PaperScale scale;
    Tiles given;
    QSizeF pageSize, covered;
    double edge = 0;
    QRectF mazeRect;
    double cellMm = 0;
    bool held = true;
};
