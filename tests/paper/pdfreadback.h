// SPDX-License-Identifier: MIT
#pragma once
// What the book tests read of a PDF: the lines of text on its pages, as
// pdftotext -bbox-layout finds them, its pages' boxes and its pens.
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// A line of text on a page, in points from the page's top-left corner.
struct TextLine {
    QString text;
    QRectF box;
};
using PageLines = QList<QList<TextLine>>;

PageLines textLines(const QString &path);
QStringList textsOf(const QList<TextLine> &lines);

// The box of that name of the last page, as the last version of its page
// object states it.
QString boxText(const QString &path, const char *name);
// The line widths of the walls' and the answers' strokes, in points: the
// width of each "w" times the scale of the "cm" before it, of the streams
// whose pen holds `pen`.
QList<double> strokeWidths(const QString &path, const char *pen);
