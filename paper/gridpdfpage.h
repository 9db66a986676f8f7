// SPDX-License-Identifier: MIT
#pragma once
#include "pagerule.h"

#include <QString>

#include <string>

class GridDrawing;
class PdfBook;
class QIODevice;
struct GridRecord;

// A page of a maze on any grid in a PDF book, as a square maze's page is:
// its walls a content stream of our own (GridDrawing's strokes, in the pen's
// order, at least WallPen's floor thick), the page's boxes at the paper's
// exact size with a trim box, and the title, the answer, the marks and the
// words painted by Qt's writer over the walls.
class GridPdfPage {
public:
    // Adds the page; false with the reason, the page rule's refusal at true
    // size when the maze does not fit the paper, or why the book failed.
    static bool add(PdfBook &book, const GridRecord &record, Paper paper, Orientation orientation, bool answer,
                    const QString &title, PaperScale scale, bool withNameLine, std::string &why);
    // The walls' stream on a page laid out as the layout says, in PDF user
    // space of a page pageHeight points high, wrapped in q/Q; false when a
    // write failed.
    static bool writeWalls(const GridDrawing &drawing, const PageLayout &layout, double pageHeight, QIODevice &out);
};
