// SPDX-License-Identifier: MIT
#include "boards/gridpainter.h"

#include "boards/griddocument.h"
#include "wallchains.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {
QPainterPath outline(const GridGeometry &geometry, std::uint32_t cell)
{
    GridSide sides[GridGeometry::maxSides];
    const int n = geometry.sides(cell, sides);
    QPainterPath path;
    if (n == 0)
        return path;
    path.moveTo(sides[0].from.x, sides[0].from.y);
    for (int i = 0; i < n; ++i)
        WallChains::append(path, sides[i]);
    path.closeSubpath();
    return path;
}

QColor colour(QRgb rgb) { return QColor::fromRgb(rgb); }

// The cells in `cells` painted, in cell units on a painter already set up.
void paintSet(QPainter &painter, const GridDocument &document, int scale, const BoardColours &c,
              const std::vector<std::uint32_t> &cells)
{
    const GridMaze &maze = document.maze();
    const GridGeometry &geometry = document.geometry();
    const GridTopology &topo = maze.topology();
    const bool done = maze.done();
    const std::uint32_t entrance = maze.entranceCell(), exit = maze.exitCell();
    const double unit = 1.0 / scale; // one pixel in cell units

    painter.setPen(Qt::NoPen);
    for (const std::uint32_t cell : cells) {
        QRgb fill = c.window;
        if (maze.isOutside(cell))
            fill = c.outside;
        else if (cell == entrance)
            fill = c.entrance;
        else if (cell == exit)
            fill = c.exit;
        painter.setBrush(colour(fill));
        painter.drawPath(outline(geometry, cell));
    }
    painter.setBrush(Qt::NoBrush);

    // While editing the cells show as faint outlines.
    GridSide sides[GridGeometry::maxSides];
    if (!done) {
        painter.setPen(QPen(colour(c.face), unit, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        for (const std::uint32_t cell : cells)
            if (!maze.isOutside(cell))
                painter.drawPath(outline(geometry, cell));
    }

    // The roads, or once grown the answer: half a line from each cell's centre
    // towards each neighbour it is joined to.
    const double lineWidth = std::max(unit, 0.3);
    painter.setPen(QPen(colour(done ? c.red : c.text), lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const std::uint32_t cell : cells) {
        const std::uint8_t bits = done ? maze.answer(cell) : maze.roads(cell);
        if (!bits)
            continue;
        const GridPoint from = geometry.centre(cell);
        for (int s = 0; s < topo.slotCount(); ++s)
            if (bits >> s & 1) {
                const GridPoint to = geometry.centre(topo.neighbour(cell, s));
                painter.drawLine(QPointF(from.x, from.y), QPointF((from.x + to.x) / 2, (from.y + to.y) / 2));
            }
    }

    if (!done)
        return;
    // The walls: every side of an inside cell with no passage through it.
    painter.setPen(QPen(colour(c.text), std::max(unit, 0.12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath walls;
    for (const std::uint32_t cell : cells) {
        if (maze.isOutside(cell))
            continue;
        const int n = geometry.sides(cell, sides);
        for (int i = 0; i < n; ++i) {
            const GridSide &side = sides[i];
            if (side.slot >= 0 && (maze.passages(cell) >> side.slot & 1))
                continue;
            walls.moveTo(side.from.x, side.from.y);
            WallChains::append(walls, side);
        }
    }
    painter.drawPath(walls);
}

void setUp(QPainter &painter, int scale, QPoint origin = {})
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(GridPainter::margin(scale) - origin.x(), GridPainter::margin(scale) - origin.y());
    painter.scale(scale, scale);
}
}

QSize GridPainter::pictureSize(const GridGeometry &geometry, int scale)
{
    return {int(std::ceil(geometry.extentX() * scale)) + 2 * margin(scale),
            int(std::ceil(geometry.extentY() * scale)) + 2 * margin(scale)};
}

QPointF GridPainter::toPixel(GridPoint p, int scale)
{
    return {p.x * scale + margin(scale), p.y * scale + margin(scale)};
}

GridPoint GridPainter::toCell(QPointF pixel, int scale)
{
    return {(pixel.x() - margin(scale)) / scale, (pixel.y() - margin(scale)) / scale};
}

void GridPainter::paintAll(QImage &picture, const GridDocument &document, int scale, const BoardColours &colours)
{
    picture.fill(colours.window);
    QPainter painter(&picture);
    setUp(painter, scale);
    std::vector<std::uint32_t> all(document.maze().cellCount());
    for (std::uint32_t i = 0; i < all.size(); ++i)
        all[i] = i;
    paintSet(painter, document, scale, colours, all);
}

void GridPainter::paintRange(QImage &picture, const GridDocument &document, int scale, const BoardColours &colours,
                            QPoint origin)
{
    picture.fill(colours.window);
    const QRect shown(origin, picture.size());
    const GridGeometry &geometry = document.geometry();
    // A cell reaches at most two units from its centre (the inner rings' cells
    // are the widest): those whose centre is that near the range are painted.
    const QRect near = shown.adjusted(-2 * scale, -2 * scale, 2 * scale, 2 * scale);
    std::vector<std::uint32_t> cells;
    for (std::uint32_t c = 0; c < document.maze().cellCount(); ++c)
        if (near.contains(toPixel(geometry.centre(c), scale).toPoint()) && cellRect(geometry, c, scale).intersects(shown))
            cells.push_back(c);
    QPainter painter(&picture);
    setUp(painter, scale, origin);
    paintSet(painter, document, scale, colours, cells);
}

QRect GridPainter::cellRect(const GridGeometry &geometry, std::uint32_t cell, int scale)
{
    const QRectF box = outline(geometry, cell).boundingRect();
    const QPointF a = toPixel({box.left(), box.top()}, scale), b = toPixel({box.right(), box.bottom()}, scale);
    return QRectF(a, b).toAlignedRect().adjusted(-2, -2, 2, 2);
}

QRect GridPainter::paintCells(QImage &picture, const GridDocument &document, int scale, const BoardColours &colours,
                              const std::vector<std::uint32_t> &cells, QPoint origin)
{
    const GridTopology &topo = document.maze().topology();
    // The changed cells' own boxes, not the box around them all: cells far
    // apart (an end moved, an undo) leave the cells between them alone.
    QRegion dirty;
    for (const std::uint32_t c : cells)
        dirty += cellRect(document.geometry(), c, scale).translated(-origin);
    // The cells within three steps (a triangle's corner is three steps
    // round): everything that can reach into the changed cells' boxes,
    // painted again under the clip.
    std::unordered_set<std::uint32_t> near(cells.begin(), cells.end());
    for (int round = 0; round < 3; ++round) {
        const std::vector<std::uint32_t> ring(near.begin(), near.end());
        for (const std::uint32_t c : ring)
            for (int s = 0; s < topo.slotCount(); ++s)
                if (topo.neighbour(c, s) != GridTopology::none)
                    near.insert(topo.neighbour(c, s));
    }
    std::vector<std::uint32_t> set(near.begin(), near.end());
    std::sort(set.begin(), set.end());
    QPainter painter(&picture);
    painter.setClipRegion(dirty);
    for (const QRect &r : dirty)
        painter.fillRect(r, colour(colours.window));
    setUp(painter, scale, origin);
    paintSet(painter, document, scale, colours, set);
    return dirty.boundingRect() & picture.rect();
}
