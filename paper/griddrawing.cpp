// SPDX-License-Identifier: MIT
#include "griddrawing.h"

#include "mazepage.h"
#include "wallchains.h"

#include <QPainter>
#include <QPen>

#include <cmath>
#include <numbers>

namespace {
// Lengths closer than this count as equal, so that rounding in the last digits does not decide
// which side is opened.
constexpr double tie = 1e-9;
}

// The openings are settled once here, because the walls, the answer line and the marks must all
// agree on them.
GridDrawing::GridDrawing(const GridGeometry &geometry, const GridRecord &record) : geometry(geometry), record(record)
{
    if (record.entrance != GridTopology::none)
        entranceOpening = opening(record.entrance, false);
    if (record.exit != GridTopology::none)
        exitOpening = opening(record.exit, true);
}

// True for a side of a cell inside the maze with nothing beyond it, or only a cell left out of the
// maze's shape.
bool GridDrawing::boundary(std::uint32_t cell, const GridSide &side) const
{
    return !record.outside[cell] && (side.neighbour == GridTopology::none || record.outside[side.neighbour]);
}

// Takes the boundary side whose middle lies farthest from the middle of the grid, as an index into
// geometry.sides(), or -1 when the cell has no boundary side. Equal distances go to the leftmost
// side, then the topmost, for the entrance, and to the rightmost, then the lowest, for the exit.
// In a 5 by 5 grid of unit squares the top left cell's left side (0, 0.5) and top side (0.5, 0)
// are both about 3.2 from (2.5, 2.5), so an entrance there opens to the left.
int GridDrawing::opening(std::uint32_t cell, bool exit) const
{
    GridSide sides[GridGeometry::maxSides];
    const int n = geometry.sides(cell, sides);
    const double mx = geometry.extentX() / 2, my = geometry.extentY() / 2;
    int best = -1;
    double far = 0;
    GridPoint at;
    for (int k = 0; k < n; ++k) {
        if (!boundary(cell, sides[k]))
            continue;
        const GridPoint m = WallChains::middle(sides[k]);
        const double d = std::hypot(m.x - mx, m.y - my);
        // Turning the signs round makes the same "smaller wins" test prefer right and down for the
        // exit.
        const double sign = exit ? -1 : 1;
        const bool better = best < 0 || d > far + tie ||
                            (d > far - tie && (sign * m.x < sign * at.x - tie ||
                                               (std::abs(m.x - at.x) <= tie && sign * m.y < sign * at.y)));
        if (better) {
            best = k;
            far = d;
            at = m;
        }
    }
    return best;
}

WallChains GridDrawing::wallChains() const
{
    WallChains chains;
    GridSide sides[GridGeometry::maxSides];
    const GridTopology &topo = geometry.topology();
    for (std::uint32_t i = 0; i < topo.cellCount(); ++i) {
        if (record.outside[i])
            continue;
        const int n = geometry.sides(i, sides);
        for (int k = 0; k < n; ++k) {
            const GridSide &side = sides[k];
            if (boundary(i, side)) {
                // The opened side is simply not added, which leaves the gap in the outer wall.
                if (!(i == record.entrance && k == entranceOpening) && !(i == record.exit && k == exitOpening))
                    chains.add(side);
            } else if (side.neighbour > i && !(record.passages[i] >> side.slot & 1)) {
                // A side between two inside cells is met from both, and only the lower number adds
                // it: the wall between cells 3 and 4 comes in at i = 3 and is passed over at i =
                // 4. A set bit in passages means the way is open and no wall stands.
                chains.add(side);
            }
        }
    }
    return chains;
}

QPainterPath GridDrawing::walls() const
{
    return wallChains().path();
}

std::vector<QPainterPath> GridDrawing::wallStrokes() const
{
    return wallChains().strokes(strokeSides);
}

// Runs from beyond the entrance's opening through the cells' centres to beyond the exit's. Where
// an end has no opening, the line starts or stops at that cell's centre. An empty answer gives an
// empty path, which paint() leaves out.
QPainterPath GridDrawing::answer() const
{
    QPainterPath line;
    if (record.answer.empty())
        return line;
    const GridTopology &topo = geometry.topology();
    const auto point = [](GridPoint p) { return QPointF(p.x, p.y); };
    const auto beyond = [&](bool exit) {
        QPointF at, outward;
        beyondOpening(exit, at, outward);
        return at;
    };
    const std::uint32_t first = record.answer.front();
    line.moveTo(entranceOpening >= 0 ? beyond(false) : point(geometry.centre(first)));
    if (entranceOpening >= 0)
        line.lineTo(point(geometry.centre(first)));
    const GridPoint middle{geometry.extentX() / 2, geometry.extentY() / 2};
    // The angle of a point around the circle's middle, clockwise from 12 o'clock.
    const auto angle = [&](GridPoint p) { return std::atan2(p.x - middle.x, middle.y - p.y); };
    for (std::size_t k = 1; k < record.answer.size(); ++k) {
        const std::uint32_t a = record.answer[k - 1], b = record.answer[k];
        const GridPoint pa = geometry.centre(a), pb = geometry.centre(b);
        const int slot = topo.slotTowards(a, b);
        int ring = 0, pos = 0;
        if (topo.kind() == GridKind::Circle)
            topo.place(a, ring, pos);
        // On the circle a step through slot 0 or 1 follows an arc around the middle, as a straight
        // line would cut inside the ring. Other steps, and those from ring 0, go straight.
        if (topo.kind() == GridKind::Circle && ring > 0 && (slot == 0 || slot == 1)) {
            GridSide arc;
            arc.arc = true;
            arc.centre = middle;
            arc.radius = std::hypot(pa.x - middle.x, pa.y - middle.y);
            arc.angleFrom = angle(pa);
            arc.angleTo = angle(pb);
            arc.to = pb;
            WallChains::append(line, arc);
        } else {
            line.lineTo(point(pb));
        }
    }
    if (exitOpening >= 0)
        line.lineTo(beyond(true));
    return line;
}

// Returns false and leaves both points untouched when there is no such cell or it has no opening.
// For a centre (0.5, 0.5) and a side middle (0, 0.5), beyond is (-0.5, 0.5) and outward (-0.5, 0).
bool GridDrawing::beyondOpening(bool exit, QPointF &beyond, QPointF &outward) const
{
    const std::uint32_t cell = exit ? record.exit : record.entrance;
    const int opened = exit ? exitOpening : entranceOpening;
    if (cell == GridTopology::none || opened < 0)
        return false;
    // The cell's centre mirrored in the opening side's middle.
    GridSide sides[GridGeometry::maxSides];
    // opened is an index into this list, so sides() must give the same order here as it did in
    // opening().
    geometry.sides(cell, sides);
    const GridPoint c = geometry.centre(cell), m = WallChains::middle(sides[opened]);
    beyond = QPointF(2 * m.x - c.x, 2 * m.y - c.y);
    outward = QPointF(m.x - c.x, m.y - c.y);
    return true;
}

// A square on the centre of each end cell that has no opening, for an end inside the maze that no
// gap in the wall would show.
QList<QRectF> GridDrawing::marks() const
{
    QList<QRectF> out;
    const double s = MazePage::markSize;
    for (const auto &[cell, opened] : {std::pair{record.entrance, entranceOpening}, std::pair{record.exit, exitOpening}})
        if (cell != GridTopology::none && opened < 0) {
            const GridPoint c = geometry.centre(cell);
            out << QRectF(c.x - s / 2, c.y - s / 2, s, s);
        }
    return out;
}

// The answer goes over the walls and the marks over both. The brush is off because drawPath would
// otherwise fill the shapes that the walls enclose.
void GridDrawing::paint(QPainter &painter, bool withAnswer) const
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // Round joins: Qt writes an arc as curves whose ends meet the next side at
    // a sliver of an angle, where a mitre would shoot out far past the wall.
    painter.setPen(QPen(Qt::black, MazePage::wallWidth, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    for (const QPainterPath &stroke : wallStrokes())
        painter.drawPath(stroke);
    if (withAnswer) {
        const QPainterPath line = answer();
        if (!line.isEmpty()) {
            painter.setPen(QPen(QColor(255, 0, 0), MazePage::answerWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPath(line);
        }
    }
    for (const QRectF &mark : marks())
        painter.fillRect(mark, Qt::black);
    painter.restore();
}
