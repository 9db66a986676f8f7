// SPDX-License-Identifier: MIT
#include "gridpage.h"

#include "endlabels.h"
#include "griddrawing.h"
#include "mazepage.h"
#include "svgpage.h"

#include <QPainter>

// Lays a grid maze out on paper, paints that page in millimetres and writes it as an SVG. The
// layout made first carries the cell size and the maze's corner, and painting turns the drawing's
// cell units into millimetres with them. Painting and labelling must therefore get the same
// layout, and writeSvg passes one layout through both.
PageLayout GridPage::layout(const GridGeometry &geometry, Paper paper, Orientation orientation, bool withTitle,
                            PaperScale scale, bool withNameLine)
{
    return PageRule::layoutExtent(geometry.extentX(), geometry.extentY(), paper, orientation, withTitle, scale,
                                  withNameLine);
}

void GridPage::paint(QPainter &painter, const GridGeometry &geometry, const GridRecord &record,
                     const PageLayout &layout, bool answer, const QString &title)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    MazePage::paintTitle(painter, MazePage::wordsOf(layout, answer), title);
    // The inner save confines the cell units to the drawing; the outer one also gives the caller
    // back its render hints.
    painter.save();
    painter.translate(layout.maze.topLeft());
    painter.scale(layout.cell, layout.cell);
    // The drawing keeps references to the geometry and the record, so both must outlive it.
    const GridDrawing drawing(geometry, record);
    drawing.paint(painter, answer);
    painter.restore();
    // Back in millimetres here: the labels scale by the cell themselves.
    paintEndLabels(painter, drawing, layout);
    painter.restore();
}

void GridPage::paintEndLabels(QPainter &painter, const GridDrawing &drawing, const PageLayout &layout)
{
    for (const bool exit : {false, true}) {
        QPointF beyond, outward;
        // An end marked inside has no opening and gets no word.
        if (drawing.beyondOpening(exit, beyond, outward)) {
            // The point is scaled and shifted, the direction is not: with 5 mm cells and the maze
            // at (20, 30), (3.5, -0.5) lands at (37.5, 27.5).
            EndLabels::paint(painter, EndLabels::place(exit ? EndLabels::goalText() : EndLabels::startText(),
                                                       layout.maze.topLeft() + beyond * layout.cell, outward,
                                                       EndLabels::lettersFor(layout.cell), layout.page, layout.maze));
        }
    }
}

std::string GridPage::trueSizeRefusal(const GridGeometry &geometry, Paper paper, Orientation orientation)
{
    const GridSpec &spec = geometry.topology().spec();
    const std::string maze = spec.kind == GridKind::Circle
                                 ? "circle maze of " + std::to_string(spec.rings) + " rings"
                                 : std::string(gridKindName(spec.kind)) + " " + std::to_string(spec.width) + " x " +
                                       std::to_string(spec.height) + " maze";
    return PageRule::trueSizeRefusalExtent(geometry.extentX(), geometry.extentY(), maze, paper, orientation);
}

bool GridPage::writeSvg(const std::string &path, const GridRecord &record, Paper paper, Orientation orientation,
                        bool answer, const QString &title, std::string &error, PaperScale scale,
                        bool withNameLine)
{
    const GridTopology topology(record.spec);
    const GridGeometry geometry(topology);
    const PageLayout page = layout(geometry, paper, orientation, !title.isEmpty(), scale, withNameLine);
    // Checked before the write, so a refused page leaves the path untouched.
    if (!page.fits) {
        error = trueSizeRefusal(geometry, paper, orientation);
        return false;
    }
    return SvgPage::write(
        path, page, title, [&](QPainter &painter) { paint(painter, geometry, record, page, answer, title); }, error);
}
