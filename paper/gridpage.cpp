// SPDX-License-Identifier: MIT
#include "gridpage.h"

#include "griddrawing.h"
#include "mazepage.h"
#include "svgpage.h"

#include <QPainter>

PageLayout GridPage::layout(const GridGeometry &geometry, Paper paper, Orientation orientation, bool withTitle,
                            PaperScale scale)
{
    return PageRule::layoutExtent(geometry.extentX(), geometry.extentY(), paper, orientation, withTitle, scale);
}

void GridPage::paint(QPainter &painter, const GridGeometry &geometry, const GridRecord &record,
                     const PageLayout &layout, bool answer, const QString &title)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    MazePage::paintTitle(painter, layout, title);
    painter.translate(layout.maze.topLeft());
    painter.scale(layout.cell, layout.cell);
    GridDrawing(geometry, record).paint(painter, answer);
    painter.restore();
}

bool GridPage::writeSvg(const std::string &path, const GridRecord &record, Paper paper, Orientation orientation,
                        bool answer, const QString &title, std::string &error)
{
    const GridTopology topology(record.spec);
    const GridGeometry geometry(topology);
    const PageLayout page = layout(geometry, paper, orientation, !title.isEmpty());
    return SvgPage::write(
        path, page, title, [&](QPainter &painter) { paint(painter, geometry, record, page, answer, title); }, error);
}
