// SPDX-License-Identifier: MIT
#include "gridpdfpage.h"

#include "griddrawing.h"
#include "gridpage.h"
#include "gridrecord.h"
#include "pagesequence.h"
#include "pdfbook.h"
#include "pdftext.h"
#include "wallpen.h"

#include <QPainterPath>

#include <cstdio>

bool GridPdfPage::add(PdfBook &book, const GridRecord &record, Paper paper, Orientation orientation, bool answer,
                      const QString &title, PaperScale scale, bool withNameLine, std::string &why)
{
    const GridTopology topology(record.spec);
    const GridGeometry geometry(topology);
    PageLayout layout = GridPage::layout(geometry, paper, orientation, !title.isEmpty(), scale, withNameLine);
    if (!layout.fits) {
        why = GridPage::trueSizeRefusal(geometry, paper, orientation);
        return false;
    }
    // Walls too thin for print grow to the floor; a title or the name line
    // moves them, so each page has its own stream unless two are the same.
    WallPen::set(layout);
    const QPageLayout device = PageSequence::deviceLayout(layout);
    const double pageHeight = PdfBook::writtenHeight(device);
    const GridDrawing drawing(geometry, record);
    PdfBook::Pressed pressed;
    pressed.ok = PdfBook::compress([&](QIODevice &out) { return writeWalls(drawing, layout, pageHeight, out); },
                                   pressed.walls, &pressed.wallsHash);
    const std::optional<PdfBook::Drawn> drawn = book.put(pressed);
    if (!drawn || !book.addSheet(device, {drawn->walls, -1, {}, PdfBook::pageBoxes(layout)}, [&](QPainter &painter) {
            GridPage::paint(painter, geometry, record, layout, answer, title, false);
        })) {
        why = book.error();
        return false;
    }
    return true;
}

bool GridPdfPage::writeWalls(const GridDrawing &drawing, const PageLayout &layout, double pageHeight, QIODevice &out)
{
    PdfText text(out);
    text.begin(layout.cell, layout, pageHeight);
    // The painter's pen: square caps, round joins (an arc's curves meet the
    // next side at a sliver of an angle, where a mitre would shoot out).
    char pen[40];
    std::snprintf(pen, sizeof pen, "%.9g w 2 J 1 j 0 G\n", layout.wall);
    text << pen;
    for (const QPainterPath &stroke : drawing.wallStrokes()) {
        QPointF subpathStart;
        for (int k = 0; k < stroke.elementCount(); ++k) {
            const QPainterPath::Element e = stroke.elementAt(k);
            if (e.isMoveTo()) {
                subpathStart = e;
                text.point(e, " m\n");
            } else if (e.isLineTo()) {
                text.point(e, " l\n");
            } else if (e.isCurveTo()) {
                text.point(e, " ");
                text.point(stroke.elementAt(k + 1), " ");
                text.point(stroke.elementAt(k + 2), " c\n");
                k += 2;
            }
            // A loop ends where it began, joined there rather than capped.
            const bool subpathEnds = k + 1 == stroke.elementCount() || stroke.elementAt(k + 1).isMoveTo();
            if (subpathEnds && !e.isMoveTo() && QPointF(stroke.elementAt(k)) == subpathStart)
                text << "h\n";
        }
        text << "S\n";
    }
    return text.end();
}
