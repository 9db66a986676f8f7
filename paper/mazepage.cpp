// SPDX-License-Identifier: MIT
#include "mazepage.h"

#include "endlabels.h"
#include "mazeends.h"
#include "tavolix.h"
#include "titlefit.h"
#include "wallruns.h"
#include "wallsides.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {
// Runs of one dashed line, two entries of its pattern each: Qt's own stroker,
// and the one that many PDF readers are built on, read no more than 32
// entries and repeat those, which would misplace every wall after them.
constexpr int dashRuns = 16;

// Paints the title in its line, centred at the line's top; the box its text
// takes, in millimetres.
QRectF paintTitleLine(QPainter &painter, const QRectF &line, double letters, const QString &title)
{
    const TitleFit fit(title, line.width(), letters, painter.device());
    constexpr double unit = TitleFit::unit;
    painter.save();
    painter.translate(line.topLeft());
    painter.scale(unit, unit);
    painter.setFont(fit.font());
    painter.setPen(Qt::black);
    const QRectF box(0, 0, line.width() / unit, line.height() / unit);
    constexpr int flags = Qt::AlignHCenter | Qt::AlignTop;
    painter.drawText(box, flags, fit.shown());
    const QRectF set = QFontMetricsF(fit.font(), painter.device()).boundingRect(box, flags, fit.shown());
    painter.restore();
    return QRectF(line.topLeft() + set.topLeft() * unit, set.size() * unit);
}

// Paints the runs of one grid line in groups of dashRuns: one line a group,
// whose dash pattern leaves the gaps between its runs out. point(k) is where
// the k-th cell side along the line begins.
template <typename Point>
void paintDashedLine(QPainter &painter, QPen &pen, const WallRuns::Run *begin, const WallRuns::Run *end, Point point)
{
    // A pattern counts in pen widths.
    const double widthsPerCell = 1 / pen.widthF();
    for (const WallRuns::Run *group = begin; group < end; group += dashRuns) {
        const WallRuns::Run *last = std::min(group + dashRuns, end) - 1;
        if (group == last) {
            pen.setStyle(Qt::SolidLine);
        } else {
            QList<qreal> pattern;
            pattern.reserve(2 * (last - group + 1));
            for (const WallRuns::Run *r = group; r <= last; ++r) {
                pattern << widthsPerCell * (r->to - r->from);
                // The line ends with the last run, so the last gap only has to be there.
                pattern << widthsPerCell * (r < last ? r[1].from - r->to : 1);
            }
            pen.setDashPattern(pattern);
        }
        painter.setPen(pen);
        painter.drawLine(point(group->from), point(last->to));
    }
}

void paintWalls(QPainter &painter, const WallRuns &runs, double wall)
{
    // Square caps close the corners where a run meets another at right angles,
    // and where a polyline turns its mitre fills the same square.
    if (!(painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf)) {
        painter.setPen(QPen(Qt::black, wall, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawPath(runs.chains());
        return;
    }
    // A PDF is written as text and compressed: a dash pattern of one or two
    // digits a run says least. Its lines are straight, so any join does.
    QPen pen(Qt::black, wall, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    for (int j = 0; j <= runs.height(); ++j)
        paintDashedLine(painter, pen, runs.horizontalBegin(j), runs.horizontalEnd(j),
                        [j](int x) { return QPointF(x, j); });
    for (int i = 0; i <= runs.width(); ++i)
        paintDashedLine(painter, pen, runs.verticalBegin(i), runs.verticalEnd(i),
                        [i](int y) { return QPointF(i, y); });
}
}

QPolygonF MazePage::answerLine(const Tavolix &maze)
{
    return answerLine(maze, MazeEnds::entrance(maze), MazeEnds::exit(maze));
}

QPolygonF MazePage::answerLine(const Tavolix &maze, const MazeEnd &entrance, const MazeEnd &exit)
{
    QPolygonF line;
    if (!entrance.found() || !(maze.cellAt(entrance.x, entrance.y) & ANS_MASK))
        return line;
    const auto centre = [](int x, int y) { return QPointF(x + 0.5, y + 0.5); };
    // Half a cell beyond the side of (x, y) in a direction.
    const auto beyond = [&](int x, int y, int dir) { return centre(x, y) + QPointF(dirDx(dir), dirDy(dir)); };
    int x = entrance.x, y = entrance.y;
    // The way the walk came in, and the way it heads: in through the
    // opening, or from nowhere at a mark.
    int came = entrance.side, heading = oppositeDir(entrance.side);
    line << (entrance.side ? beyond(x, y, entrance.side) : centre(x, y));
    const long cells = long(maze.width) * maze.height;
    // Each step enters a new cell, so the walk is at most one step a cell.
    for (long steps = 0; steps <= cells; ++steps) {
        if (x == exit.x && y == exit.y) {
            if (exit.side == 0 || heading != exit.side)
                line << centre(x, y);
            if (exit.side)
                line << beyond(x, y, exit.side);
            return line;
        }
        const int ways = ((maze.cellAt(x, y) & ANS_MASK) >> 8) & ~came;
        // Exactly one way on, lowest bit first should the answer ever branch.
        const int next = ways & -ways;
        if (next == 0)
            break;
        if (next != heading && line.last() != centre(x, y))
            line << centre(x, y);
        heading = next;
        x += dirDx(next);
        y += dirDy(next);
        came = oppositeDir(next);
    }
    return QPolygonF(); // a broken answer is not drawn at all
}

QList<QRectF> MazePage::endMarks(const MazeEnd &entrance, const MazeEnd &exit)
{
    QList<QRectF> marks;
    for (const MazeEnd &end : {entrance, exit})
        if (end.found() && end.side == 0)
            marks << QRectF(end.x + (1 - markSize) / 2, end.y + (1 - markSize) / 2, markSize, markSize);
    return marks;
}

QList<QRectF> MazePage::endMarks(const Tavolix &maze)
{
    return endMarks(MazeEnds::entrance(maze), MazeEnds::exit(maze));
}

QList<QRectF> MazePage::paintTitle(QPainter &painter, const PageLayout &layout, const QString &title)
{
    QList<QRectF> words;
    if (!layout.title.isEmpty() && !title.isEmpty())
        words << paintTitleLine(painter, layout.title, layout.titleLetters, title);
    if (!layout.nameLine.isEmpty())
        words << paintTitleLine(painter, layout.nameLine, layout.nameLetters, nameLineText());
    return words;
}

PageLayout MazePage::wordsOf(const PageLayout &layout, bool answer)
{
    PageLayout words = layout;
    if (answer)
        words.nameLine = QRectF();
    return words;
}

QString MazePage::nameLineText()
{
    //: The line under a maze's title where the solver writes a name and the date.
    return QCoreApplication::translate("MazePage", "名前 ______  日付 ______");
}

void MazePage::paint(QPainter &painter, const Tavolix &maze, const PageLayout &layout, bool answer,
                     const QString &title)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<QRectF> words = paintTitle(painter, wordsOf(layout, answer), title);

    if (!layout.clip.isEmpty())
        painter.setClipRect(layout.clip, Qt::IntersectClip);
    painter.translate(layout.maze.topLeft());
    painter.scale(layout.cell, layout.cell);
    painter.setBrush(Qt::NoBrush);
    // The ends are found once, for the walls, the answer and the marks.
    const WallSides sides(maze);
    paintWalls(painter, WallRuns(sides), layout.wall);
    if (answer) {
        const QPolygonF line = answerLine(maze, sides.entrance(), sides.exit());
        if (!line.isEmpty()) {
            QPen pen(layout.answerStyle == AnswerStyle::Red ? QColor(255, 0, 0) : QColor(Qt::black), layout.answer,
                     Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            if (layout.answerStyle == AnswerStyle::Dashed) {
                // Half a cell drawn, half a cell left.
                pen.setCapStyle(Qt::FlatCap);
                pen.setDashPattern({0.5 / layout.answer, 0.5 / layout.answer});
            }
            painter.setPen(pen);
            painter.drawPolyline(line);
        }
    }
    for (const QRectF &mark : endMarks(sides.entrance(), sides.exit()))
        painter.fillRect(mark, Qt::black);
    painter.restore();
    paintEndLabels(painter, layout, sides.entrance(), sides.exit(), words);
}

namespace {
QList<EndLabels::Label> endLabels(const PageLayout &layout, const MazeEnd &entrance, const MazeEnd &exitEnd,
                                  const QList<QRectF> &words)
{
    QList<EndLabels::Label> labels;
    for (const bool exit : {false, true}) {
        const MazeEnd &end = exit ? exitEnd : entrance;
        if (!end.found() || end.side == 0)
            continue;
        // On the answer's line out of the opening, in millimetres.
        const QPointF outward(dirDx(end.side), dirDy(end.side));
        const QPointF beyond = QPointF(end.x + 0.5, end.y + 0.5) + outward;
        labels << EndLabels::place(exit ? EndLabels::goalText() : EndLabels::startText(),
                                   layout.maze.topLeft() + beyond * layout.cell, outward,
                                   EndLabels::lettersFor(layout.cell), layout.page, layout.maze, words);
    }
    return labels;
}
}

void MazePage::paintEndLabels(QPainter &painter, const PageLayout &layout, const MazeEnd &entrance,
                              const MazeEnd &exit, const QList<QRectF> &words)
{
    painter.save();
    if (!layout.clip.isEmpty())
        painter.setClipRect(layout.clip, Qt::IntersectClip);
    for (const EndLabels::Label &label : endLabels(layout, entrance, exit, words))
        EndLabels::paint(painter, label);
    painter.restore();
}

QList<QRectF> MazePage::endLabelBoxes(const PageLayout &layout, const MazeEnd &entrance, const MazeEnd &exit,
                                      const QList<QRectF> &words)
{
    QList<QRectF> boxes;
    for (const EndLabels::Label &label : endLabels(layout, entrance, exit, words))
        boxes << label.box;
    return boxes;
}

void MazePage::toMillimetres(QPainter &painter)
{
    const double perMm = painter.device()->logicalDpiX() / 25.4;
    painter.scale(perMm, perMm);
}

QFont MazePage::titleFont(int pixelSize)
{
    installFontSubstitutes();
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(pixelSize);
    return font;
}

void MazePage::installFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
}
