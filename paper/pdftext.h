// SPDX-License-Identifier: MIT
#pragma once
#include "pagerule.h"

#include <QByteArray>
#include <QPointF>

class QIODevice;
class QPainterPath;

// The text of a content stream of our own, collected and passed on to its
// device in pieces of some size, so that a stream of any length costs a
// piece of memory.
class PdfText {
public:
    explicit PdfText(QIODevice &out);
    // "q", the layout's clip, and the matrix from the units of the stream's
    // numbers (unitMm millimetres) onto points: y grows downwards in the
    // maze and upwards in the PDF, on a page pageHeight points high.
    void begin(double unitMm, const PageLayout &layout, double pageHeight);
    void number(int value);
    // A number with at most three decimals, as short as it can be written:
    // a thousandth of a cell is far finer than any printer.
    void decimal(double value);
    // "x y" and the operator after it (" m\n").
    void point(int x, int y, const char *op);
    void point(QPointF p, const char *op);
    // The path's lines and curves in decimals, then op ("S\n"); a subpath
    // that ends where it began is closed there (h), joined as Qt's stroker
    // joins it rather than capped.
    void path(const QPainterPath &path, const char *op);
    QByteArray &operator<<(const char *more) { return text += more; }
    // "Q", and the rest passed on; false when a write failed.
    bool end();

private:
    static constexpr qsizetype pieceSize = 1 << 16;
    void passWhenFull();
    void pass();

    QIODevice &out;
    QByteArray text;
    bool ok = true;
};
