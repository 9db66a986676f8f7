// SPDX-License-Identifier: MIT
#include "svgpage.h"

#include "checkedoutput.h"
#include "mazepage.h"
#include "savetarget.h"
#include "tavolix.h"

#include <QPainter>
#include <QSvgGenerator>

#include <cmath>

namespace {
// Ten device pixels a millimetre: whole pixels for every paper, whose sides
// are whole millimetres, so the size written in millimetres is exact.
constexpr int svgResolution = 254;
constexpr double pixelsPerMm = svgResolution / 25.4;
}

bool SvgPage::write(const std::string &path, const Tavolix &maze, Paper paper, Orientation orientation, bool answer,
                    const QString &title, std::string &error, PaperScale scale, bool withNameLine)
{
    const PageLayout layout =
        PageRule::layout(maze.width, maze.height, paper, orientation, !title.isEmpty(), scale, withNameLine);
    if (!layout.fits) {
        error = PageRule::trueSizeRefusal(maze.width, maze.height, paper, orientation);
        return false;
    }
    return write(path, layout, title,
                 [&](QPainter &painter) { MazePage::paint(painter, maze, layout, answer, title); }, error);
}

bool SvgPage::write(const std::string &path, const PageLayout &layout, const QString &title,
                    const std::function<void(QPainter &)> &paint, std::string &error)
{
    SaveTarget file(path);
    if (!file.open(error))
        return false;
    CheckedOutput output(file.device());
    {
        QSvgGenerator svg;
        svg.setOutputDevice(&output);
        svg.setResolution(svgResolution);
        svg.setSize(QSize(int(std::lround(layout.page.width() * pixelsPerMm)),
                          int(std::lround(layout.page.height() * pixelsPerMm))));
        // The drawing's own units are millimetres.
        svg.setViewBox(QRectF(QPointF(0, 0), layout.page));
        // Qt writes the title into its <title> element as given; the drawn
        // text it escapes itself.
        svg.setTitle(title.toHtmlEscaped());
        QPainter painter;
        if (!painter.begin(&svg)) {
            error = "cannot start the SVG";
            return false;
        }
        paint(painter);
        painter.end();
    }
    if (output.failed()) {
        error = output.error();
        return false;
    }
    return file.commit(error);
}
