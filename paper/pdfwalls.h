// SPDX-License-Identifier: MIT
#pragma once
#include "pagerule.h"

#include <QList>
#include <QPolygonF>
#include <QRectF>

class GridDrawing;
class QIODevice;
class Tavolix;
class WallSides;

// The walls of one maze page as a PDF content stream of their own: the
// polylines of the maze's runs, between whole cell corners, in the pen's
// order (PenOrder). A PDF reader stroking plain integer lines is what makes a
// large maze's file small and quick to write; the rest of the page stays
// Qt's. The streams are written a piece at a time.
//
// Readers stroke a path whole: one path of a million runs costs poppler
// hundreds of megabytes and Ghostscript time that grows faster than the
// walls. So the walls are many strokes of at most strokeRuns runs each; in
// the pen's order each stroke covers walls near one another, and every
// reader's cost grows with the walls.
class PdfWalls {
public:
    // zlib's level for the walls, chosen by the paper benchmark: on a 1000 x
    // 1000 maze level 1 writes the two pages in two thirds of level 2's time
    // for 3 % more bytes, well inside the file size wanted.
    static constexpr int compressionLevel = 1;
    // The most runs one stroke holds.
    static constexpr int strokeRuns = 1024;

    // Writes the stream for the walls of a finished maze (the runs of
    // WallRuns) on a page laid out as the layout says, in PDF default user
    // space (points, origin at the bottom left of a page pageHeight points
    // high). Wrapped in q/Q so that what
    // follows it starts from the initial graphics state. The marks of the
    // ends that touch no boundary (MazePage::endMarks) follow the walls.
    // False when a write failed.
    static bool writeWalls(const Tavolix &maze, const PageLayout &layout, double pageHeight, QIODevice &out);
    static bool writeWalls(const WallSides &sides, const PageLayout &layout, double pageHeight, QIODevice &out);
    // Writes the answer line of an answer page (MazePage::answerLine) in red,
    // as the page painter draws it, in the same space and wrapped the same
    // way, and the marks again over it.
    static bool writeAnswer(const QPolygonF &line, const PageLayout &layout, double pageHeight, QIODevice &out,
                            const QList<QRectF> &marks = {});

    // The same two streams for a maze on any grid: its wall strokes
    // (GridDrawing::wallStrokes) with the marks of its ends after them, and
    // its answer in the layout's style with the marks again over it. The
    // numbers are cell units to a thousandth: the grids' corners and arcs
    // are not whole.
    static bool writeWalls(const GridDrawing &drawing, const PageLayout &layout, double pageHeight, QIODevice &out);
    static bool writeAnswer(const GridDrawing &drawing, const PageLayout &layout, double pageHeight,
                            QIODevice &out);
};
