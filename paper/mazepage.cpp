#include "mazepage.h"

#include "tavolix.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace {
// Adds the maximal runs of one grid line: wallAt(k) tells whether the k-th
// cell side along the line (0 .. count-1) is a wall; point(k) is where side
// k begins.
template <typename WallAt, typename Point>
void addRuns(QPainterPath &path, int count, WallAt wallAt, Point point)
{
    int k = 0;
    while (k < count) {
        if (!wallAt(k)) {
            ++k;
            continue;
        }
        const int start = k;
        while (k < count && wallAt(k))
            ++k;
        path.moveTo(point(start));
        path.lineTo(point(k));
    }
}

void paintTitle(QPainter &painter, const QRectF &line, const QString &title)
{
    // Fonts take whole pixel sizes: the title is set in hundredths of a millimetre.
    constexpr double unit = 0.01;
    painter.save();
    painter.translate(line.topLeft());
    painter.scale(unit, unit);
    const QFont font = MazePage::titleFont(int(PageRule::titleText / unit));
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRectF box(0, 0, line.width() / unit, line.height() / unit);
    const QString shown = QFontMetricsF(font, painter.device()).elidedText(title, Qt::ElideRight, box.width());
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, shown);
    painter.restore();
}
}

QPainterPath MazePage::walls(const Tavolix &maze)
{
    const int W = maze.width, H = maze.height;
    QPainterPath path;
    // Horizontal lines y = j: the top and bottom frame, else a wall below a cell without OPEN_DOWN.
    for (int j = 0; j <= H; ++j)
        addRuns(
            path, W, [&](int x) { return j == 0 || j == H || !(maze.cellAt(x, j - 1) & OPEN_DOWN); },
            [&](int x) { return QPointF(x, j); });
    // Vertical lines x = i: the frame less its two openings, else a wall right of a cell without OPEN_RIGHT.
    for (int i = 0; i <= W; ++i)
        addRuns(
            path, H,
            [&](int y) {
                if (i == 0)
                    return y != 0;
                if (i == W)
                    return y != H - 1;
                return !(maze.cellAt(i - 1, y) & OPEN_RIGHT);
            },
            [&](int y) { return QPointF(i, y); });
    return path;
}

QPolygonF MazePage::answerLine(const Tavolix &maze)
{
    const int W = maze.width, H = maze.height;
    QPolygonF line;
    if (W < 1 || H < 1 || !(maze.cellAt(0, 0) & ANS_MASK))
        return line;
    const auto centre = [](int x, int y) { return QPointF(x + 0.5, y + 0.5); };
    line << QPointF(-0.5, 0.5);
    int x = 0, y = 0;
    int came = DIR_LEFT; // entered through the entrance on the left
    int heading = DIR_RIGHT;
    // Each step enters a new cell, so the walk is at most one step a cell.
    for (long steps = 0; steps <= long(W) * H; ++steps) {
        if (x == W - 1 && y == H - 1) {
            if (heading != DIR_RIGHT)
                line << centre(x, y);
            line << QPointF(W + 0.5, H - 0.5);
            return line;
        }
        const int ways = ((maze.cellAt(x, y) & ANS_MASK) >> 8) & ~came;
        // Exactly one way on, lowest bit first should the answer ever branch.
        const int next = ways & -ways;
        if (next == 0)
            break;
        if (next != heading)
            line << centre(x, y);
        heading = next;
        x += dirDx(next);
        y += dirDy(next);
        came = oppositeDir(next);
    }
    return QPolygonF(); // a broken answer is not drawn at all
}

void MazePage::paint(QPainter &painter, const Tavolix &maze, const PageLayout &layout, bool answer,
                     const QString &title)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!layout.title.isEmpty() && !title.isEmpty())
        paintTitle(painter, layout.title, title);

    painter.translate(layout.maze.topLeft());
    painter.scale(layout.cell, layout.cell);
    painter.setBrush(Qt::NoBrush);
    // Square caps close the corners where a run meets another at right angles.
    painter.setPen(QPen(Qt::black, wallWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPath(walls(maze));
    if (answer) {
        const QPolygonF line = answerLine(maze);
        if (!line.isEmpty()) {
            painter.setPen(QPen(QColor(255, 0, 0), answerWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(line);
        }
    }
    painter.restore();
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
