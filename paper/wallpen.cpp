// SPDX-License-Identifier: MIT
#include "wallpen.h"

#include "mazepage.h"
#include "papersheet.h"

#include <QRegularExpression>

#include <algorithm>

std::optional<double> WallPen::pointsNamed(const QString &text)
{
    // One to three digits may stand before the point, so "1000pt" fails here, while ".5pt" passes.
    static const QRegularExpression width(QStringLiteral("^(\\d{1,3}(?:\\.\\d{1,4})?|\\.\\d{1,4})(pt|mm)$"));
    const QRegularExpressionMatch m = width.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const double points = m.captured(1).toDouble() * (m.captured(2) == QLatin1String("mm") ? PaperSheet::pointsPerMm : 1);
    // "0pt" and "999pt" fit the pattern, so both ends of the range are checked here, in points for
    // either unit.
    if (points <= 0 || points > 10 * PaperSheet::pointsPerMm)
        return std::nullopt;
    return points;
}

double WallPen::wallCells(double cellMm, std::optional<double> givenPoints)
{
    const double cellPoints = cellMm * PaperSheet::pointsPerMm;
    if (givenPoints)
        return *givenPoints / cellPoints;
    // The floor wins once a fifth of a cell is under 0.25 points, in cells smaller than 1.25
    // points.
    return std::max(MazePage::wallWidth, floorPoints / cellPoints);
}

double WallPen::answerCells(double wallCells)
{
    return std::max(MazePage::answerWidth, wallCells);
}

void WallPen::set(PageLayout &layout, std::optional<double> givenPoints)
{
    // The wall comes first, since the answer's width is raised to it.
    layout.wall = wallCells(layout.cell, givenPoints);
    layout.answer = answerCells(layout.wall);
}
