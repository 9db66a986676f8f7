// SPDX-License-Identifier: MIT
#pragma once
#include "pagerule.h"

#include <QFont>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QString>

class QPainter;
class Tavolix;
struct MazeEnd;

// One printed page of a finished maze, drawn through QPainter, so that the
// printer, the PDF and the SVG all show the same page.
class MazePage {
public:
    // Walls are a fifth of a cell thick, the answer line two fifths.
    static constexpr double wallWidth = 0.2;
    static constexpr double answerWidth = 0.4;
    // An entrance or exit that touches no boundary has no wall to open and is
    // marked by a square in the walls' colour in its middle, half as wide as
    // the room between its walls: two fifths of a cell, as the picture
    // export's 2 of the 4 pixels inside a cell.
    static constexpr double markSize = 0.4;

    // Paints the page: the title line when the layout has one, the walls,
    // on an answer page the answer in red, and the marks of the ends over it.
    // The painter's coordinates must be millimetres from the page's top-left
    // corner. The walls are the polylines of WallRuns::chains(), in the
    // pen's order; on a PDF engine (a printer's under CUPS) cut into the
    // bounded strokes of the PDF book's own walls.
    static void paint(QPainter &painter, const Tavolix &maze, const PageLayout &layout, bool answer,
                      const QString &title);
    // スタート and ゴール beside the ends' openings (see EndLabels), within
    // the layout's clip, clear of the page's other words (paintTitle's
    // boxes); nothing beside an end marked inside.
    static void paintEndLabels(QPainter &painter, const PageLayout &layout, const MazeEnd &entrance,
                               const MazeEnd &exit, const QList<QRectF> &words = {});
    // Their boxes, in millimetres on the page.
    static QList<QRectF> endLabelBoxes(const PageLayout &layout, const MazeEnd &entrance, const MazeEnd &exit,
                                       const QList<QRectF> &words = {});
    // Paints the title line alone, when the layout has one, and the name
    // line when it has one; the boxes their texts take, in millimetres.
    static QList<QRectF> paintTitle(QPainter &painter, const PageLayout &layout, const QString &title);
    // The layout of an answer page's words: without the name line, whose room it keeps.
    static PageLayout wordsOf(const PageLayout &layout, bool answer);
    // The name line's words: "名前 ______  日付 ______" in the pages' language.
    static QString nameLineText();

    // Scales a painter on a printer or PDF writer, whose origin is the
    // paper's corner, to millimetres.
    static void toMillimetres(QPainter &painter);

    // The answer through the centres of its cells, a point at each turn,
    // from half a cell beyond the entrance's opening to half a cell beyond
    // the exit's (see MazeEnds), or from and to the middle of an end marked
    // inside; empty when the maze has no answer.
    static QPolygonF answerLine(const Tavolix &maze);
    // The same, with the maze's ends found already.
    static QPolygonF answerLine(const Tavolix &maze, const MazeEnd &entrance, const MazeEnd &exit);
    // The marks of the ends that touch no boundary, in cells; none on a
    // whole rectangle.
    static QList<QRectF> endMarks(const MazeEnd &entrance, const MazeEnd &exit);
    static QList<QRectF> endMarks(const Tavolix &maze);

    // The program's font ("ＭＳ Ｐゴシック" or its stand-ins) at a pixel size.
    static QFont titleFont(int pixelSize);
    // Maps "ＭＳ Ｐゴシック" onto the Japanese fonts the set-up installs.
    static void installFontSubstitutes();
};
