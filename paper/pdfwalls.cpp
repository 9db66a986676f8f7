// SPDX-License-Identifier: MIT
#include "pdfwalls.h"

#include "griddrawing.h"
#include "mazepage.h"
#include "pdftext.h"
#include "tavolix.h"
#include "wallruns.h"
#include "wallsides.h"

#include <QByteArray>
#include <QIODevice>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {
// Fills the marks of the ends, given in cells, in the walls' black; perCell
// is the stream's units a cell. A mark's corners are the only fractions
// among the stream's coordinates, and a maze has two at most.
void writeMarks(PdfText &text, const QList<QRectF> &marks, int perCell)
{
    if (marks.isEmpty())
        return;
    text << "0 g\n";
    for (const QRectF &mark : marks) {
        char square[96];
        std::snprintf(square, sizeof square, "%.1f %.1f %.1f %.1f re f\n", perCell * mark.x(), perCell * mark.y(),
                      perCell * mark.width(), perCell * mark.height());
        text << square;
    }
}

// The stream in cells and the walls' pen: square caps, black, and round
// joins where asked (a square grid's straight runs keep the default mitre).
void beginWalls(PdfText &text, const PageLayout &layout, double pageHeight, bool roundJoins)
{
    text.begin(layout.cell, layout, pageHeight);
    char pen[40];
    std::snprintf(pen, sizeof pen, "%.9g w 2 J%s 0 G\n", layout.wall, roundJoins ? " 1 j" : "");
    text << pen;
}

// The answer's pen in its style, width and halfCell in the stream's units.
void writeAnswerPen(PdfText &text, const PageLayout &layout, double width, double halfCell)
{
    // Red, or black, or black in dashes of half a cell.
    const char *colour = layout.answerStyle == AnswerStyle::Red     ? "1 J 1 j 1 0 0 RG"
                         : layout.answerStyle == AnswerStyle::Black ? "1 J 1 j 0 G"
                                                                    : "0 J 1 j 0 G";
    char pen[96];
    if (layout.answerStyle == AnswerStyle::Dashed)
        std::snprintf(pen, sizeof pen, "%.9g w %s [%.9g %.9g] 0 d\n", width, colour, halfCell, halfCell);
    else
        std::snprintf(pen, sizeof pen, "%.9g w %s\n", width, colour);
    text << pen;
}

// Fills the marks of a grid's ends, in cell units.
void writeGridMarks(PdfText &text, const QList<QRectF> &marks)
{
    if (marks.isEmpty())
        return;
    text << "0 g\n";
    for (const QRectF &mark : marks) {
        for (const double v : {mark.x(), mark.y(), mark.width(), mark.height()}) {
            text.decimal(v);
            text << " ";
        }
        text << "re f\n";
    }
}
}

bool PdfWalls::writeWalls(const GridDrawing &drawing, const PageLayout &layout, double pageHeight, QIODevice &out)
{
    PdfText text(out);
    // Round joins, as the page painter draws the grids' walls.
    beginWalls(text, layout, pageHeight, true);
    for (const QPainterPath &stroke : drawing.wallStrokes())
        text.path(stroke, "S\n");
    writeGridMarks(text, drawing.marks());
    return text.end();
}

bool PdfWalls::writeAnswer(const GridDrawing &drawing, const PageLayout &layout, double pageHeight, QIODevice &out)
{
    PdfText text(out);
    text.begin(layout.cell, layout, pageHeight);
    writeAnswerPen(text, layout, layout.answer, 0.5);
    text.path(drawing.answer(), "S\n");
    writeGridMarks(text, drawing.marks());
    return text.end();
}

bool PdfWalls::writeWalls(const Tavolix &maze, const PageLayout &layout, double pageHeight, QIODevice &out)
{
    return writeWalls(WallSides(maze), layout, pageHeight, out);
}

bool PdfWalls::writeWalls(const WallSides &sides, const PageLayout &layout, double pageHeight, QIODevice &out)
{
    PdfText text(out);
    beginWalls(text, layout, pageHeight, false);
    // The walls' polylines in the pen's order, a point at each end of a run:
    // a stroke ends after strokeRuns runs, and the next one goes on from there.
    const Polylines lines = WallRuns(sides).ordered();
    int inStroke = 0;
    for (int k = 0; k < lines.count(); ++k) {
        const std::size_t begin = lines.starts[std::size_t(k)], end = lines.starts[std::size_t(k) + 1];
        text.point(lines.points[begin].x(), lines.points[begin].y(), " m\n");
        for (std::size_t p = begin + 1; p < end; ++p) {
            text.point(lines.points[p].x(), lines.points[p].y(), " l\n");
            if (++inStroke == strokeRuns) {
                text << "S\n";
                inStroke = 0;
                if (p + 1 < end)
                    text.point(lines.points[p].x(), lines.points[p].y(), " m\n");
            }
        }
    }
    if (inStroke > 0)
        text << "S\n";
    writeMarks(text, MazePage::endMarks(sides.entrance(), sides.exit()), 1);
    return text.end();
}

bool PdfWalls::writeAnswer(const QPolygonF &line, const PageLayout &layout, double pageHeight, QIODevice &out,
                           const QList<QRectF> &marks)
{
    PdfText text(out);
    // Half cells: the line runs through the cells' centres, and so stays in
    // whole numbers.
    text.begin(layout.cell / 2, layout, pageHeight);
    writeAnswerPen(text, layout, 2 * layout.answer, 1);
    // Bounded strokes here too: the next one begins where the last ended,
    // and round caps there cover the same as a round join.
    const auto point = [&](int k, const char *op) {
        text.point(int(std::lround(2 * line[k].x())), int(std::lround(2 * line[k].y())), op);
    };
    int inStroke = 0;
    for (int k = 0; k < line.size(); ++k) {
        if (k == 0) {
            point(k, " m\n");
            continue;
        }
        point(k, " l\n");
        if (++inStroke == strokeRuns && k + 1 < line.size()) {
            text << "S\n";
            point(k, " m\n");
            inStroke = 0;
        }
    }
    text << "S\n";
    // Over the line, which ends in the middle of a marked end.
    writeMarks(text, marks, 2);
    return text.end();
}
