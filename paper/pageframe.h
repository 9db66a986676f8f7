// SPDX-License-Identifier: MIT
#pragma once
#include "papersheet.h"

#include <QByteArray>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>

// One page of a book as a print shop takes it: the sheet trimmed to its
// size, with a bleed around it when asked, and margins that leave a gutter
// on the bound side. Facing pages mirror each other: page 1, 3, ... lies on
// the right and is bound on its left, page 2, 4, ... on its right.
class PageFrame {
public:
    // The gutter added to the inside margin for a book of so many pages, in
    // inches, as print-on-demand services publish it: up to 150 pages 0.375,
    // to 300 0.5, to 500 0.625, to 700 0.75, beyond 0.875.
    static double gutterInches(int pages);

    // Page `page` (from 1) of a book of `pages`, with or without a bleed and
    // a gutter.
    PageFrame(const PaperSheet &sheet, Orientation orientation, bool bleed, bool gutter, int page, int pages);

    // The whole page as written, the bleed included, in exact points.
    QSizeF pagePoints() const { return page; }
    // The trimmed page and the room for mazes inside its margins, in
    // millimetres from the written page's top-left corner.
    QRectF trimMm() const;
    QRectF liveMm() const;
    double marginMm() const { return margin / PaperSheet::pointsPerMm; }

    // The page as Qt's printer and PDF writer take it: its size, turned, no margins.
    QPageLayout deviceLayout() const;
    // The page boxes for the page's dictionary in a PDF whose writer made
    // the page writtenHeight points high (Qt's page sizes are whole points):
    // the media box at the exact size, its top where the writer's is, the
    // trim box and, with a bleed, the bleed box. "/MediaBox [0 0.11 595.2756 842]\n/TrimBox [...]\n".
    QByteArray boxes(double writtenHeight) const;

private:
    PaperSheet sheet;
    Orientation orientation;
    QSizeF page;         // points
    double bleed = 0;    // points
    double margin = 0;   // points
    double inside = 0;   // points: the margin and the gutter
    bool boundLeft = true;
};
