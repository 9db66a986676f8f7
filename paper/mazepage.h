#pragma once
#include "pagerule.h"

#include <QFont>
#include <QPolygonF>
#include <QString>

class QPainter;
class Tavolix;

// One printed page of a finished maze, drawn through QPainter, so that the
// printer, the PDF and the SVG all show the same page.
class MazePage {
public:
    // Walls are a fifth of a cell thick, the answer line two fifths.
    static constexpr double wallWidth = 0.2;
    static constexpr double answerWidth = 0.4;

    // Paints the page: the title line when the layout has one, the walls,
    // and on an answer page the answer in red. The painter's coordinates
    // must be millimetres from the page's top-left corner. The walls are the
    // polylines of WallRuns::chains(), except on a PDF, where each grid line's
    // runs are dashed lines that draw the same walls in fewer bytes.
    static void paint(QPainter &painter, const Tavolix &maze, const PageLayout &layout, bool answer,
                      const QString &title);
    // Paints the title line alone, when the layout has one.
    static void paintTitle(QPainter &painter, const PageLayout &layout, const QString &title);

    // Scales a painter on a printer or PDF writer, whose origin is the
    // paper's corner, to millimetres.
    static void toMillimetres(QPainter &painter);

    // The answer through the centres of its cells, a point at each turn,
    // from half a cell outside the entrance to half a cell outside the exit;
    // empty when the maze has no answer.
    static QPolygonF answerLine(const Tavolix &maze);

    // The program's font ("ＭＳ Ｐゴシック" or its stand-ins) at a pixel size.
    static QFont titleFont(int pixelSize);
    // Maps "ＭＳ Ｐゴシック" onto the Japanese fonts the set-up installs.
    static void installFontSubstitutes();
};
