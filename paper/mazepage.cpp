// SPDX-License-Identifier: MIT
#include "mazepage.h"

#include "endlabels.h"
#include "mazeends.h"
#include "pdfwalls.h"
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

void paintWalls(QPainter &painter, const WallRuns &runs, double wall)
{
    // Square caps close the corners where a run meets another at right angles,
    // and where a polyline turns its mitre fills the same square.
    painter.setPen(QPen(Qt::black, wall, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    if (!(painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf)) {
        painter.drawPath(runs.chains());
        return;
    }
    // A printer's PDF (CUPS prints through one) is stroked path by path, as
    // the PDF book's walls are, in the same order.
    for (const QPainterPath &stroke : runs.strokes(PdfWalls::strokeRuns))
        painter.drawPath(stroke);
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
