// SPDX-License-Identifier: MIT
#pragma once
#include "pdfbook.h"
#include "posterplan.h"

#include <QList>
#include <QString>

#include <optional>

class PageSequence;
class QPainter;
class Tavolix;

// The sheets of a poster (PosterPlan), row by row from the top left: on each
// its part of the maze, and in its margins the marks to put them together
// and its number. The first sheet carries the title.
//
// The marks: corner marks where the printed part ends (the lines to trim a
// sheet along), ticks where the neighbour's printed part begins (its trimmed
// edge goes there), and a registration target in the middle of each overlap,
// which meets its neighbour's when the two lie right.
class PosterPages {
public:
    // Marks a line a tenth of a millimetre thick, ticks and corner marks
    // this long, targets this wide.
    static constexpr double markPen = 0.1;
    static constexpr double markLength = 5.0;
    static constexpr double targetSize = 4.0;

    // "2/6（1行目、2列目）", in the language of the pages' words.
    static QString sheetLabel(const PosterPlan::Tiles &tiles, int column, int row);
    // Paints the margins' furniture of sheet (column, row), in millimetres.
    static void paintFurniture(QPainter &painter, const PosterPlan &plan, int column, int row, const QString &title);

    // The walls (with the answer when asked) of every sheet written into
    // the book; empty once the book has failed, or when the maze does not fit.
    static std::optional<QList<PdfBook::Drawn>> draw(PdfBook &book, const Tavolix &maze, const PosterPlan &plan,
                                                     bool withAnswer);
    // Adds the sheets of drawn mazes or answers to the book.
    static bool add(PdfBook &book, const QList<PdfBook::Drawn> &drawn, const PosterPlan &plan, bool answer,
                    const QString &title);
    // Paints the sheets onto a printer.
    static bool add(PageSequence &pages, const Tavolix &maze, const PosterPlan &plan, bool answer,
                    const QString &title);
};
