// SPDX-License-Identifier: MIT
#include "pdftext.h"

#include <QIODevice>
#include <QPainterPath>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {
// Builds the text of a PDF content stream and passes it to a device in pieces. begin() saves the
// graphics state and sets the clip and the transform, points and paths follow in the caller's own
// units, and end() restores the state, passes on the rest and tells whether the writes succeeded.
// The calls share one text buffer and one ok flag.
constexpr double pointsPerMm = 72 / 25.4;
}

PdfText::PdfText(QIODevice &out) : out(out)
{
    text.reserve(pieceSize + 64);
}

void PdfText::begin(double unitMm, const PageLayout &layout, double pageHeight)
{
    const double scale = unitMm * pointsPerMm;
    text += "q\n";
    // Written before the transform, so the clip is in points. PDF measures from the bottom of the
    // page, so the rectangle starts at its lower edge.
    if (!layout.clip.isEmpty()) {
        char clip[128];
        text.append(clip, std::snprintf(clip, sizeof clip, "%.4f %.4f %.4f %.4f re W n\n",
                                        layout.clip.left() * pointsPerMm,
                                        pageHeight - layout.clip.bottom() * pointsPerMm,
                                        layout.clip.width() * pointsPerMm, layout.clip.height() * pointsPerMm));
    }
    char head[128];
    // The negative scale makes y grow downwards. With the maze's top at 10 mm on a page 842 points
    // high, the origin lies at 842 - 28.346 = 813.654.
    const int length = std::snprintf(head, sizeof head, "%.6f 0 0 %.6f %.6f %.6f cm\n", scale, -scale,
                                     layout.maze.left() * pointsPerMm, pageHeight - layout.maze.top() * pointsPerMm);
    text.append(head, length);
}

void PdfText::number(int value)
{
    char buffer[16];
    text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer);
}

void PdfText::decimal(double value)
{
    // Rounded to three decimals first, so that -0.00001 is written 0.
    const double rounded = std::round(value * 1e3) / 1e3;
    char buffer[32];
    char *end = std::to_chars(buffer, buffer + sizeof buffer, rounded == 0 ? 0.0 : rounded,
                              std::chars_format::fixed, 3)
                    .ptr;
    // The point stops this loop at the latest: 2.500 becomes 2.5, and 4.000 becomes "4." and then
    // 4.
    while (end[-1] == '0')
        --end;
    if (end[-1] == '.')
        --end;
    text.append(buffer, end - buffer);
}

void PdfText::point(int x, int y, const char *op)
{
    number(x);
    text += ' ';
    number(y);
    text += op;
    passWhenFull();
}

void PdfText::point(QPointF p, const char *op)
{
    decimal(p.x());
    text += ' ';
    decimal(p.y());
    text += op;
    passWhenFull();
}

void PdfText::path(const QPainterPath &path, const char *op)
{
    QPointF subpathStart;
    for (int k = 0; k < path.elementCount(); ++k) {
        const QPainterPath::Element e = path.elementAt(k);
        if (e.isMoveTo()) {
            subpathStart = e;
            point(e, " m\n");
        } else if (e.isLineTo()) {
            point(e, " l\n");
        } else {
            // A curve takes three elements, two control points and its end, so k skips the two
            // read ahead.
            point(e, " ");
            point(path.elementAt(k + 1), " ");
            point(path.elementAt(k + 2), " c\n");
            k += 2;
        }
        // A subpath that returns to its start is closed, so that a stroke joins there instead of
        // ending in two caps.
        const bool subpathEnds = k + 1 == path.elementCount() || path.elementAt(k + 1).isMoveTo();
        if (subpathEnds && !e.isMoveTo() && QPointF(path.elementAt(k)) == subpathStart)
            text += "h\n";
    }
    text += op;
}

bool PdfText::end()
{
    text += "Q\n";
    pass();
    return ok;
}

void PdfText::passWhenFull()
{
    if (text.size() >= pieceSize)
        pass();
}

void PdfText::pass()
{
    // A short write counts as a failure. After one nothing more is written, but the text is still
    // cleared, so it does not pile up.
    ok = ok && out.write(text) == text.size();
    text.clear();
}
