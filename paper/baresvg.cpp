// SPDX-License-Identifier: MIT
#include "baresvg.h"

#include "checkedoutput.h"
#include "mazepage.h"
#include "savetarget.h"
#include "tavolix.h"
#include "titlefit.h"
#include "wallruns.h"
#include "wallsides.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <cstdio>

namespace {
// Collects the text and passes it on in pieces.
class Text {
public:
    explicit Text(QIODevice &out) : out(out) {}
    // Writes out what is still held, so the last piece reaches the device only when the object is
    // destroyed.
    ~Text() { pass(); }
    Text &operator<<(const char *more)
    {
        text += more;
        // Passing on at 65536 bytes keeps the text held in memory small however large the maze is.
        if (text.size() >= 1 << 16)
            pass();
        return *this;
    }
    Text &operator<<(const QByteArray &more) { return *this << more.constData(); }
    Text &number(double value)
    {
        char buffer[32];
        // Six significant digits without trailing zeros: 12.5 stays 12.5 and 3.0 becomes 3.
        std::snprintf(buffer, sizeof buffer, "%.6g", value);
        return *this << buffer;
    }
    Text &point(char op, double x, double y)
    {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%c%.6g %.6g", op, x, y);
        return *this << buffer;
    }
    void pass()
    {
        out.write(text);
        text.clear();
    }

private:
    QIODevice &out;
    QByteArray text;
};

// The title's outlines, in millimetres, centred in a line width wide whose
// letters are `letters` high from its top.
QPainterPath titleOutline(const QString &title, double width, double letters)
{
    const TitleFit fit(title, width, letters);
    constexpr double unit = TitleFit::unit;
    const QFontMetricsF metrics(fit.font());
    QPainterPath path;
    // Laid out in the font's units, hence width / unit. addText takes the baseline, so the ascent
    // as y puts the top of the line at 0. The scaling below turns the result into millimetres.
    path.addText((width / unit - metrics.horizontalAdvance(fit.shown())) / 2, metrics.ascent(), fit.font(), fit.shown());
    QTransform toMm;
    toMm.scale(unit, unit);
    return toMm.map(path);
}

void writeOutline(Text &text, const QPainterPath &path)
{
    for (int k = 0; k < path.elementCount(); ++k) {
        const QPainterPath::Element e = path.elementAt(k);
        if (e.isMoveTo()) {
            text.point('M', e.x, e.y);
        } else if (e.isLineTo()) {
            text.point('L', e.x, e.y);
        } else if (e.isCurveTo() && k + 2 < path.elementCount()) {
            // Qt stores a cubic curve as three elements: e is the first control point, the next
            // two are the second control point and the end. The step of 2 below skips those, and
            // the bound above keeps the reads inside the path.
            const QPainterPath::Element c2 = path.elementAt(k + 1), to = path.elementAt(k + 2);
            text.point('C', e.x, e.y) << " ";
            // A space as the letter continues the C command with further coordinates.
            text.point(' ', c2.x, c2.y) << " ";
            text.point(' ', to.x, to.y);
            k += 2;
        }
    }
}
}

bool BareSvg::write(const std::string &path, const Tavolix &maze, Paper paper, Orientation orientation, bool answer,
                    const QString &title, std::string &error, PaperScale scale)
{
    // The layout is settled before the target is opened, so a refused size touches no file.
    const PageLayout layout = PageRule::layout(maze.width, maze.height, paper, orientation, false, scale);
    if (!layout.fits) {
        error = PageRule::trueSizeRefusal(maze.width, maze.height, paper, orientation);
        return false;
    }
    // Room around the grid for the answer, which goes on half a cell beyond
    // the openings: the maze's drawing and its answer's are the same size
    // and lie one over the other.
    const double rim = layout.cell * (0.5 + std::max(layout.wall, layout.answer) / 2);
    const double titleLine = title.isEmpty() ? 0 : PageRule::titleLine;
    // The strokes are fractions of a cell. With 5 mm cells and 0.2 as the wider stroke, rim is 5 *
    // (0.5 + 0.1) = 3 mm, and 20 columns give a width of 106 mm.
    const double width = layout.cell * maze.width + 2 * rim, height = layout.cell * maze.height + 2 * rim + titleLine;
    const double gridLeft = rim, gridTop = rim + titleLine;

    SaveTarget file(path);
    if (!file.open(error))
        return false;
    CheckedOutput output(file.device());
    {
        // The inner block ends the life of text before output is asked about failure; otherwise
        // the last piece would be written after the check.
        Text text(output);
        text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
        text.number(width) << "mm\" height=\"";
        // The viewBox repeats the size in millimetres, so one user unit is one millimetre outside
        // the group below.
        text.number(height) << "mm\" viewBox=\"0 0 ";
        text.number(width) << " ";
        text.number(height) << "\">\n";
        // The grid in cells: whole numbers for every wall.
        text << "<g transform=\"translate(";
        text.number(gridLeft) << " ";
        text.number(gridTop) << ") scale(";
        // Inside this group the unit is one cell, which is why the stroke widths below are written
        // unscaled.
        text.number(layout.cell) << ")\">\n<path id=\"walls\" fill=\"none\" stroke=\"#000000\" stroke-width=\"";
        // Square caps run half a stroke beyond the ends of a polyline, so that walls meeting at a
        // corner fill it.
        text.number(layout.wall) << "\" stroke-linecap=\"square\" stroke-linejoin=\"miter\" d=\"";
        const WallSides sides(maze);
        const Polylines lines = WallRuns(sides).ordered();
        for (int k = 0; k < lines.count(); ++k) {
            // Polyline k owns the points from starts[k] up to but not including starts[k + 1], so
            // starts needs one entry more than there are polylines.
            const std::size_t begin = lines.starts[std::size_t(k)], end = lines.starts[std::size_t(k) + 1];
            for (std::size_t p = begin; p < end; ++p) {
                if (p > begin || k > 0)
                    text << " ";
                // Each polyline opens with a move, which lifts the pen between separate walls
                // within the one path.
                text.point(p == begin ? 'M' : 'L', lines.points[p].x(), lines.points[p].y());
            }
        }
        text << "\"/>\n";
        if (answer) {
            // Takes its ends from the same WallSides as the walls and the marks, so the three
            // agree. An empty line writes no element.
            const QPolygonF line = MazePage::answerLine(maze, sides.entrance(), sides.exit());
            if (!line.isEmpty()) {
                text << "<path id=\"answer\" fill=\"none\" stroke=\"#ff0000\" stroke-width=\"";
                text.number(layout.answer) << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" d=\"";
                for (int k = 0; k < line.size(); ++k) {
                    if (k > 0)
                        text << " ";
                    text.point(k == 0 ? 'M' : 'L', line[k].x(), line[k].y());
                }
                text << "\"/>\n";
            }
        }
        // Written after the answer because later SVG elements paint over earlier ones. The marks
        // appear with or without the answer.
        for (const QRectF &mark : MazePage::endMarks(sides.entrance(), sides.exit())) {
            text << "<rect fill=\"#000000\" x=\"";
            text.number(mark.x()) << "\" y=\"";
            text.number(mark.y()) << "\" width=\"";
            text.number(mark.width()) << "\" height=\"";
            text.number(mark.height()) << "\"/>\n";
        }
        text << "</g>\n";
        if (!title.isEmpty()) {
            text << "<path id=\"title\" fill=\"#000000\" stroke=\"none\" d=\"";
            // Outside the group, since the outline is already in millimetres; it is centred over
            // the full width, rims included.
            writeOutline(text, titleOutline(title, width, PageRule::titleText));
            text << "\"/>\n";
        }
        text << "</svg>\n";
    }
    if (output.failed()) {
        error = output.error();
        return false;
    }
    // Reached only when no write failed; the early return above leaves the target uncommitted.
    return file.commit(error);
}
