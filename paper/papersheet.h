// SPDX-License-Identifier: MIT
#pragma once
#include "pagerule.h"

#include <QPageSize>
#include <QSizeF>
#include <QString>

#include <optional>

// A sheet of paper of a book: its size in exact points (portrait), the margin
// kept clear on every side, and whether it is measured in millimetres (the
// ISO and JIS papers, a size given in mm) or in inches (the US papers, the
// print-on-demand trims, a size given in in), which decides the bleed.
class PaperSheet {
public:
    static constexpr double pointsPerInch = 72.0;
    static constexpr double pointsPerMm = 72.0 / 25.4;
    // The most and least of a side given as WxHin or WxHmm, millimetres.
    static constexpr double smallestSide = 50.0;
    static constexpr double largestSide = 1300.0;

    QString shown;           // in messages: "Letter", "A4", "6 x 9 in"
    double width = 0;        // points, the short side
    double height = 0;       // points, the long side
    double margin = 0;       // points
    bool metric = true;

    // The six presets of the size dialog, as the page rule knows them (Auto: A4).
    static PaperSheet of(Paper paper);
    // "letter", "legal", "tabloid", the presets' names ("a3" ... "postcard"),
    // and "WxHin" or "WxHmm" with W and H decimal numbers of at least
    // smallestSide and at most largestSide millimetres ("6x9in", "210x297mm");
    // either side may be the long one. Empty for any other text.
    static std::optional<PaperSheet> named(const QString &name);
    // What --paper accepts, for messages.
    static const char *acceptedNames();

    // The sheet as it lies, in points.
    QSizeF pointsAs(Orientation orientation) const;
    // The page size that Qt's printer and PDF writer take for the sheet,
    // portrait, in the sheet's own unit so that nothing is rounded.
    QPageSize pageSize() const;
    // The bleed beyond the trim on every side, points: 0.125 in, or 3 mm on a metric sheet.
    double bleed() const;
};
