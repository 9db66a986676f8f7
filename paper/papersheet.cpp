// SPDX-License-Identifier: MIT
#include "papersheet.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace {
// Turns a preset or a typed size into a sheet measured in points, and gives that sheet back in the
// forms that painting and Qt's printing take. A preset has its size and margin from PageRule; a
// typed size is parsed, checked against the limits and given a margin by its short side. Sheets
// are kept in portrait, and an orientation is applied only when a size is asked for.
constexpr double inch = PaperSheet::pointsPerInch;

// Margins of the papers in inches and of sizes given in mm: those of the
// presets of about the same size, so that a maze prints as large there.
double inchMargin(double shortSidePoints)
{
    // A 6 x 9 in sheet has a short side of 432 points and gets 36; a 4 x 6 in one gets 18.
    return (shortSidePoints >= 5 * inch ? 0.5 : 0.25) * inch;
}
double mmMargin(double shortSidePoints)
{
    // A short side of 210 mm gets a margin of 15 mm, one of 297 mm gets 20 and one of 100 mm gets
    // 10.
    const double mm = shortSidePoints / PaperSheet::pointsPerMm;
    return (mm >= 257 ? 20 : mm >= 148 ? 15 : 10) * PaperSheet::pointsPerMm;
}

QString number(double value)
{
    // Six significant digits without trailing zeros: "6.0" is shown as 6. Only the shown text is
    // rounded, not the size.
    return QString::number(value, 'g', 6);
}
}

PaperSheet PaperSheet::of(Paper paper)
{
    const QSizeF mm = PageRule::paperSize(paper);
    PaperSheet sheet;
    sheet.shown = QString::fromLatin1(PageRule::paperShown(paper));
    sheet.width = mm.width() * pointsPerMm;
    sheet.height = mm.height() * pointsPerMm;
    sheet.margin = PageRule::margin(paper) * pointsPerMm;
    sheet.metric = !PageRule::inInches(paper);
    return sheet;
}

std::optional<PaperSheet> PaperSheet::named(const QString &name)
{
    // Auto is no sheet of its own, so it is passed over here.
    if (const std::optional<Paper> preset = PageRule::paperNamed(name); preset && *preset != Paper::Auto)
        return of(*preset);
    for (Paper paper : {Paper::Letter, Paper::Legal, Paper::Tabloid})
        if (name == QString::fromLatin1(PageRule::paperShown(paper)).toLower())
            return of(paper);
    // No sign or space is taken, and the unit must be in lower case.
    static const QRegularExpression custom(
        QStringLiteral("^(\\d{1,4}(?:\\.\\d{1,4})?)[xX](\\d{1,4}(?:\\.\\d{1,4})?)(in|mm)$"));
    const QRegularExpressionMatch m = custom.match(name);
    if (!m.hasMatch())
        return std::nullopt;
    const bool mm = m.captured(3) == QLatin1String("mm");
    const double unit = mm ? pointsPerMm : inch;
    const double a = m.captured(1).toDouble() * unit, b = m.captured(2).toDouble() * unit;
    // The small tolerance lets a side exactly at a limit pass in spite of rounding. 2in is 50.8 mm
    // and passes, 1.9in is 48.26 mm and does not.
    for (double side : {a, b})
        if (side < smallestSide * pointsPerMm - 1e-9 || side > largestSide * pointsPerMm + 1e-9)
            return std::nullopt;
    PaperSheet sheet;
    sheet.shown = number(m.captured(1).toDouble()) + QStringLiteral(" x ") + number(m.captured(2).toDouble()) +
                  (mm ? QStringLiteral(" mm") : QStringLiteral(" in"));
    // 9x6in gives the same sheet as 6x9in, though shown keeps the order typed.
    sheet.width = std::min(a, b);
    sheet.height = std::max(a, b);
    sheet.metric = mm;
    sheet.margin = mm ? mmMargin(sheet.width) : inchMargin(sheet.width);
    return sheet;
}

const char *PaperSheet::acceptedNames()
{
    return "auto, letter, legal, tabloid, a3, b4, a4, b5, a5, postcard, WxHin or WxHmm (each side 50 to 1300 mm)";
}

QSizeF PaperSheet::pointsAs(Orientation orientation) const
{
    return orientation == Orientation::Landscape ? QSizeF(height, width) : QSizeF(width, height);
}

QPageSize PaperSheet::pageSize() const
{
    // Exact, so that Qt does not take a size it knows near this one instead.
    if (metric)
        return QPageSize(QSizeF(width / pointsPerMm, height / pointsPerMm), QPageSize::Millimeter, shown,
                         QPageSize::ExactMatch);
    return QPageSize(QSizeF(width / inch, height / inch), QPageSize::Inch, shown, QPageSize::ExactMatch);
}

double PaperSheet::bleed() const
{
    return metric ? 3 * pointsPerMm : 0.125 * inch;
}
