// SPDX-License-Identifier: MIT
#include "posterplan.h"

#include "wallpen.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

// Works out how one maze is spread over several sheets. The constructor settles the orientation by
// calling lay, which derives the page size, the tiled area, the cell and the maze's rectangle from
// the grid and the tiles. The sheet methods then only read that state: sheetOrigin gives a sheet's
// place on the tiled area and sheetLayout moves the maze by it. A maze too large at true size
// still gets a plan, with held false, and trueSizeRefusal puts the reason in words.
std::optional<PosterPlan::Tiles> PosterPlan::tilesNamed(const QString &text)
{
    // Two digits at most keep toInt in range; 12x3 passes here and is refused by the limit below.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})x(\\d{1,2})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const Tiles tiles{m.captured(1).toInt(), m.captured(2).toInt()};
    if (tiles.columns < 1 || tiles.rows < 1 || tiles.columns > mostSheets || tiles.rows > mostSheets ||
        !tiles.several())
        return std::nullopt;
    return tiles;
}

// A side of at least 1 keeps lay from dividing by zero.
PosterPlan::PosterPlan(int width, int height, Paper paper, Orientation orientation, PaperScale scale, Tiles tiles)
    : W(std::max(width, 1)), H(std::max(height, 1)), sheet(paper == Paper::Auto ? Paper::A4 : paper), scale(scale),
      given(tiles)
{
    if (orientation != Orientation::Auto) {
        lay(orientation);
        return;
    }
    lay(Orientation::Landscape);
    const double landscapeCell = held ? cellMm : 0;
    const bool landscapeHolds = held;
    lay(Orientation::Portrait);
    // At true size the cell is the same either way: the way that holds it
    // wins, and where neither does, the way of the maze, as on one page.
    const bool landscapeBetter = scale == PaperScale::True
                                     ? (landscapeHolds && !held) || (!landscapeHolds && !held && W > H)
                                     : landscapeCell > cellMm + 1e-9;
    // The members hold the portrait plan by now, so a tie keeps it and only a better landscape is
    // laid again.
    if (landscapeBetter)
        lay(Orientation::Landscape);
}

void PosterPlan::lay(Orientation orientation)
{
    turned = orientation;
    const QSizeF portrait = PageRule::paperSize(sheet);
    pageSize = orientation == Orientation::Landscape ? portrait.transposed() : portrait;
    edge = PageRule::margin(sheet);
    // Each sheet after the first adds its printed width less the overlap.
    const double printedWidth = pageSize.width() - 2 * edge, printedHeight = pageSize.height() - 2 * edge;
    // Two columns that print 170 mm each cover 2 * 170 - 10 = 330 mm.
    covered = QSizeF(given.columns * printedWidth - (given.columns - 1) * overlapMm,
                     given.rows * printedHeight - (given.rows - 1) * overlapMm);
    // The tighter side decides: 100 x 100 cells on 330 x 504 mm get min(3.3, 5.04) = 3.3 mm.
    cellMm = std::min(covered.width() / W, covered.height() / H);
    held = true;
    if (scale == PaperScale::True) {
        cellMm = 1.0;
        held = W <= covered.width() && H <= covered.height();
    }
    const double mazeWidth = cellMm * W, mazeHeight = cellMm * H;
    mazeRect = QRectF((covered.width() - mazeWidth) / 2, (covered.height() - mazeHeight) / 2, mazeWidth, mazeHeight);
}

QPointF PosterPlan::sheetOrigin(int column, int row) const
{
    // With 170 mm printed, column 1 begins at 160, so the 10 mm up to 170 are on both sheets.
    return QPointF(column * (pageSize.width() - 2 * edge - overlapMm), row * (pageSize.height() - 2 * edge - overlapMm));
}

PageLayout PosterPlan::sheetLayout(int column, int row) const
{
    PageLayout layout;
    layout.paper = sheet;
    layout.orientation = turned;
    layout.page = pageSize;
    layout.cell = cellMm;
    layout.fits = held;
    // The sheet's origin on the tiled area lands on the corner of its margins; the clip cuts away
    // what belongs to other sheets.
    layout.maze = mazeRect.translated(QPointF(edge, edge) - sheetOrigin(column, row));
    layout.clip = QRectF(edge, edge, pageSize.width() - 2 * edge, pageSize.height() - 2 * edge);
    WallPen::set(layout);
    return layout;
}

std::string PosterPlan::trueSizeRefusal() const
{
    if (held)
        return std::string();
    // The small addition keeps a room of 329.9999999999 from being shown as 329.
    const auto cells = [](double w, double h) {
        return std::to_string(int(std::floor(w + 1e-9))) + " x " + std::to_string(int(std::floor(h + 1e-9)));
    };
    return "at 1 mm a cell a " + cells(W, H) + " maze does not fit " + cells(given.columns, given.rows) +
           " sheets of " + (turned == Orientation::Landscape ? "landscape " : "portrait ") +
           PageRule::paperShown(sheet) + " (" + std::to_string(int(overlapMm)) +
           " mm overlaps), which have room for " + cells(covered.width(), covered.height()) + " cells";
}
