#pragma once
#include "pagerule.h"

#include <QPolygonF>

class QIODevice;
class WallRuns;

// The walls of one maze page as a PDF content stream of their own: every
// maximal run a line between whole cell corners. A PDF reader stroking plain
// integer lines is what makes a large maze's file small and quick to write;
// the rest of the page stays Qt's. The streams are written a piece at a time,
// never held whole.
class PdfWalls {
public:
    // zlib's level for the walls, chosen by the paper benchmark: on a 1000 x
    // 1000 maze level 1 writes the two pages in two thirds of level 2's time
    // for 3 % more bytes, well inside the file size wanted.
    static constexpr int compressionLevel = 1;

    // Writes the stream for the runs on a page laid out as the layout says,
    // in PDF default user space (points, origin at the bottom left of a page
    // pageHeight points high). Wrapped in q/Q so that what follows it starts
    // from the initial graphics state. False when a write failed.
    static bool writeWalls(const WallRuns &runs, const PageLayout &layout, double pageHeight, QIODevice &out);
    // Writes the answer line of an answer page (MazePage::answerLine) in red,
    // as the page painter draws it, in the same space and wrapped the same way.
    static bool writeAnswer(const QPolygonF &line, const PageLayout &layout, double pageHeight, QIODevice &out);
};
