// SPDX-License-Identifier: MIT
#pragma once
#include "modelgrid.h"
#include "gridrecord.h"
#include "wallchains.h"

#include <QList>
#include <QPainterPath>
#include <QRectF>

#include <vector>

class QPainter;

// The drawing of a maze on any grid, in cell units from the grid's
// geometry: walls only where there is no passage, the boundary (the grid's
// edge and every side towards an outside cell) with the entrance and the
// exit open, and the answer as a line through the cells' centres, along the
// ring where a step goes round a circle. The page, the PDF, the SVG and the
// picture all draw this.
//
// An end opens on the boundary side that lies farthest from the middle of
// the grid (ties: the entrance the leftmost, then the topmost, the exit the
// rightmost, then the lowest); an end with no boundary side is marked by a
// square in its middle instead.
class GridDrawing {
public:
    GridDrawing(const GridGeometry &geometry, const GridRecord &record);

    // The index into the cell's sides (GridGeometry::sides) of the end's
    // opening, -1 for a mark.
    int entranceSide() const { return entranceOpening; }
    int exitSide() const { return exitOpening; }

    // The most sides one stroke of the walls holds.
    static constexpr std::size_t strokeSides = 1024;

    QPainterPath walls() const;
    // The walls cut into strokes of at most strokeSides sides, which paint() draws.
    std::vector<QPainterPath> wallStrokes() const;
    // From half a cell beyond the entrance's opening to half a cell beyond
    // the exit's (from and to the middle of a marked end); empty without an answer.
    QPainterPath answer() const;
    QList<QRectF> marks() const;
    // Half a cell beyond the end's opening (the answer's end), in cell
    // units, and the direction out of the maze there; false for an end
    // marked inside or none.
    bool beyondOpening(bool exit, QPointF &beyond, QPointF &outward) const;

    // Paints walls, the answer when asked, and the marks over it, in cell units.
    void paint(QPainter &painter, bool withAnswer) const;

private:
    bool boundary(std::uint32_t cell, const GridSide &side) const;
    // The sides that are walls, joined into chains.
    WallChains wallChains() const;
    int opening(std::uint32_t cell, bool exit) const;

    const GridGeometry &geometry;
    const GridRecord &record;
    int entranceOpening = -1, exitOpening = -1;
};
