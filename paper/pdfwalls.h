#pragma once
#include "pagerule.h"

#include <QByteArray>

class WallRuns;

// The walls of one maze page as a PDF content stream of their own, already
// compressed: every maximal run a line between whole cell corners, stroked
// once. A PDF reader stroking plain integer lines is what makes a large maze's
// file small and quick to write; the rest of the page stays Qt's.
class PdfWalls {
public:
    // zlib's level for the walls, chosen by the paper benchmark: on a 1000 x
    // 1000 maze level 1 writes the two pages in two thirds of level 2's time
    // for 3 % more bytes, well inside the file size wanted.
    static constexpr int compressionLevel = 1;

    // The stream for the runs on a page laid out as the layout says, in PDF
    // default user space (points, origin at the bottom left of a page
    // pageHeight points high). Wrapped in q/Q so that what follows it starts
    // from the initial graphics state.
    static QByteArray plainStream(const WallRuns &runs, const PageLayout &layout, double pageHeight);

    // The stream as FlateDecode data; empty when zlib fails.
    static QByteArray compress(const QByteArray &plain);
    // Whether compressed data holds exactly plain.
    static bool holds(const QByteArray &compressed, const QByteArray &plain);
};
