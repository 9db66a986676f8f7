// SPDX-License-Identifier: MIT
#pragma once
#include "boards/boardpicture.h"
#include "modelgrid.h"

#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

class GridDocument;

// A board's picture of a grid document at `scale` pixels a cell unit, from
// the grid's geometry: the cells (outside ones slate, the entrance and exit
// in their colours), while editing the cells' outlines faint and the roads
// as lines through the cells' centres, once grown the walls where there is
// no passage and the answer in red. One margin all round, so that the outer
// walls are whole.
class GridPainter {
public:
    static int margin(int scale) { return scale / 2 + 2; }
    // Up to this many pixels a cell unit the walls are a pixel wide, laid
    // straight into the picture's rows (ThinLines), as the outlines always are.
    static constexpr int thinWallsUpTo = 8;
    static QSize pictureSize(const GridGeometry &geometry, int scale);
    // The pixel of a point in cell units, and back.
    static QPointF toPixel(GridPoint p, int scale);
    static GridPoint toCell(QPointF pixel, int scale);

    // Every cell.
    static void paintAll(QImage &picture, const GridDocument &document, int scale, const BoardColours &colours);
    // The part of the whole board's picture whose top left pixel is
    // `origin`, picture-sized: the cells that reach into it.
    static void paintRange(QImage &picture, const GridDocument &document, int scale, const BoardColours &colours,
                           QPoint origin);
    // The given cells, their neighbours painted again where they overlap;
    // returns the pixels changed (of the picture, whose top left pixel is
    // `origin` of the whole board's).
    static QRect paintCells(QImage &picture, const GridDocument &document, int scale, const BoardColours &colours,
                            const std::vector<std::uint32_t> &cells, QPoint origin = {});
    // The pixels the cell's outline covers, its walls' width included.
    static QRect cellRect(const GridGeometry &geometry, std::uint32_t cell, int scale);
};
