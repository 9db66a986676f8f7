// SPDX-License-Identifier: MIT
#include "boards/gridpainter.h"

#include "boards/griddocument.h"
#include "boards/thinlines.h"
#include "boards/thinsides.h"
#include "boards/thinstamps.h"
#include "wallchains.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cmath>
#include <thread>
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

// The most threads a whole board's thin lines are laid on.
constexpr int maxThreads = 8;

// Where a painting goes: the picture, the pixel of the cell units' origin,
// the pixels a cell unit, and the pixels it may change (a clip of rectangles
// that do not overlap; the thin lines keep to it, QPainter has its own).
struct Canvas {
    QImage &picture;
    QPointF origin;
    int scale;
    QRegion clip;
};

// Runs task(0) to task(n - 1), each on a thread of its own but the first.
template <class Task>
void onThreads(int n, Task &&task)
{
    std::vector<std::thread> workers;
    for (int k = 1; k < n; ++k)
        workers.emplace_back([&task, k] { task(k); });
    task(0);
    for (std::thread &worker : workers)
        worker.join();
}

// The place on the topology of the cell asked for last: the next one's is
// found from it when it follows on (a ring's is otherwise looked up). With
// room for a cell's sides, made once for all the cells a thread lays: made
// for each cell, their defaults cost more than the sides' own values.
struct Place {
    explicit Place(const GridTopology &topology) : topo(topology) {}
    const GridTopology &topo;
    std::uint32_t cell = GridTopology::none;
    int a = 0, b = 0;
    GridSide sides[GridGeometry::maxSides];

    void to(std::uint32_t next)
    {
        if (cell != GridTopology::none && next == cell + 1)
            topo.placeNext(a, b);
        else
            topo.place(next, a, b);
        cell = next;
    }
};

// The sides of the inside cells in `cells` (ascending) that `drawn` picks,
// as thin lines in one colour. A side between two inside cells of the set
// is laid twice over, as the two cells' own outlines would lay it. A large
// set is laid in bands of rows on several threads, from the cells that
// reach into each band: every pixel is in one band and takes the same lines
// as on one thread.
//
// underneath() paints what lies under the lines first, on the calling
// thread, while the other threads list the cells of each band.
template <class Drawn, class Underneath>
void layThinSides(const Canvas &canvas, const GridDocument &document, QRgb colour, double cap,
                  const std::vector<std::uint32_t> &cells, Drawn &&drawn, Underneath &&underneath)
{
    const GridMaze &maze = document.maze();
    const GridGeometry &geometry = document.geometry();
    const bool whole = cells.size() == maze.cellCount();
    const auto inSet = [&](std::uint32_t c) {
        return !maze.isOutside(c) && (whole || std::binary_search(cells.begin(), cells.end(), c));
    };
    // The hex's and the triangle's cells are stamped, a row's like cells
    // from the first one's lines.
    const bool stamped = geometry.topology().kind() == GridKind::Hex || geometry.topology().kind() == GridKind::Triangle;
    const GridTopology &topo = geometry.topology();
    const auto layCell = [&](ThinLines &lines, ThinStamps &stamps, Place &place, std::uint32_t cell) {
        int times[GridGeometry::maxSides];
        // Worked out without branches where it can be: whether a side is a
        // wall is as good as random. The slot is -1 on the grid's boundary.
        const auto choose = [&](int i, int slot, std::uint32_t neighbour) {
            const bool edge = slot < 0;
            const int shared = int(!edge & inSet(edge ? cell : neighbour));
            const int later = int(neighbour > cell);
            times[i] = int(drawn(cell, slot)) * (1 + shared - 2 * (shared & (1 - later)));
        };
        place.to(cell);
        if (!stamped) {
            GridSide(&sides)[GridGeometry::maxSides] = place.sides;
            const int n = geometry.sidesAt(cell, place.a, place.b, sides);
            for (int i = 0; i < n; ++i) {
                choose(i, sides[i].slot, sides[i].neighbour);
                if (times[i])
                    ThinSides::lay(lines, canvas.origin, canvas.scale, sides[i], times[i], cap);
            }
            return;
        }
        // Which sides the cell lays, from its slots alone.
        int slotOf[GridGeometry::maxSides];
        std::uint32_t like = cell;
        int unitsRight = 0;
        const int n = geometry.sideSlotsAt(cell, place.a, place.b, slotOf, like, unitsRight);
        std::uint32_t choice = 0, choices = 1;
        for (int i = 0; i < n; ++i) {
            const std::uint32_t neighbour = topo.neighbour(cell, slotOf[i]);
            choose(i, neighbour == GridTopology::none ? -1 : slotOf[i], neighbour);
            choice = choice * 3 + std::uint32_t(times[i]);
            choices *= 3;
        }
        if (choice == 0)
            return;
        const auto stamp = stamps.get(like, choice, choices, [&](ThinStamps::Recorder &recorder) {
            GridSide sides[GridGeometry::maxSides];
            geometry.sides(like, sides);
            for (int i = 0; i < n; ++i)
                if (times[i])
                    ThinSides::lay(recorder, canvas.origin, canvas.scale, sides[i], times[i], cap);
        });
        ThinStamps::lay(lines, stamp, unitsRight * canvas.scale, 0);
    };
    const int threads = cells.size() >= 65536 && canvas.clip.rectCount() == 1
                            ? std::clamp(QThread::idealThreadCount(), 1, maxThreads)
                            : 1;
    if (threads == 1) {
        underneath();
        ThinStamps stamps;
        for (const QRect &r : canvas.clip) {
            ThinLines lines(canvas.picture, colour, r);
            Place place(topo);
            for (const std::uint32_t cell : cells)
                if (!maze.isOutside(cell))
                    layCell(lines, stamps, place, cell);
        }
        return;
    }
    // Twice as many bands as threads, each thread taking the next band not
    // yet taken: the bands across the middle of a circle have the most cells.
    const int bands = 2 * threads;
    const QRect all = canvas.clip.boundingRect();
    std::vector<ThinLines> lines;
    for (int k = 0; k < bands; ++k) {
        const int top = all.top() + all.height() * k / bands, bottom = all.top() + all.height() * (k + 1) / bands;
        lines.emplace_back(canvas.picture, colour, QRect(all.left(), top, all.width(), bottom - top));
    }
    // The cells reaching each band, from each thread's share of the cells in
    // their order: a cell reaches at most two units from its centre.
    const double reach = 2.0 * canvas.scale + 2;
    const double bandsARow = double(bands) / all.height();
    const auto bandOf = [&](double y) { return std::clamp(thinlines::floorOf((y - all.top()) * bandsARow), -1, bands); };
    std::vector<std::vector<std::uint32_t>> reaching(std::size_t(threads * bands));
    // Then every pixel is in one band, and takes its lines in the cells'
    // order, as on one thread. The same threads list the cells and lay them.
    std::atomic<int> next{0};
    std::barrier listed(threads);
    onThreads(threads, [&](int part) {
        if (part == 0)
            underneath();
        const std::size_t from = cells.size() * part / threads, to = cells.size() * (part + 1) / threads;
        Place place(topo);
        for (std::size_t i = from; i < to; ++i) {
            if (maze.isOutside(cells[i]))
                continue;
            place.to(cells[i]);
            const double y = canvas.origin.y() + geometry.centreAt(place.a, place.b).y * canvas.scale;
            const int first = std::max(bandOf(y - reach), 0), last = std::min(bandOf(y + reach), bands - 1);
            for (int b = first; b <= last; ++b)
                reaching[std::size_t(part * bands + b)].push_back(cells[i]);
        }
        listed.arrive_and_wait();
        ThinStamps stamps;
        for (int k = next++; k < bands; k = next++)
            for (int other = 0; other < threads; ++other)
                for (const std::uint32_t cell : reaching[std::size_t(other * bands + k)])
                    layCell(lines[std::size_t(k)], stamps, place, cell);
    });
}

// The cells whose fill is painted: those of a colour other than the board's
// own, and the cells near them, whose edges blend into theirs; the others
// would paint the picture's own colour over itself.
std::vector<std::uint32_t> filledCells(const GridDocument &document, const BoardColours &c,
                                       const std::vector<std::uint32_t> &cells)
{
    const GridMaze &maze = document.maze();
    const GridTopology &topo = maze.topology();
    const std::uint32_t entrance = maze.entranceCell(), exit = maze.exitCell();
    std::vector<std::uint8_t> near(maze.cellCount(), 0);
    std::vector<std::uint32_t> ring;
    for (const std::uint32_t cell : cells)
        if (maze.isOutside(cell) || cell == entrance || cell == exit) {
            near[cell] = 1;
            ring.push_back(cell);
        }
    if (c.outside == c.window && c.entrance == c.window && c.exit == c.window)
        ring.clear();
    // Three steps reach every cell that shares a corner (a triangle's are
    // three steps round).
    for (int round = 0; round < 3 && !ring.empty(); ++round) {
        std::vector<std::uint32_t> next;
        for (const std::uint32_t cell : ring)
            for (int s = 0; s < topo.slotCount(); ++s) {
                const std::uint32_t n = topo.neighbour(cell, s);
                if (n != GridTopology::none && !near[n]) {
                    near[n] = 1;
                    next.push_back(n);
                }
            }
        ring = std::move(next);
    }
    std::vector<std::uint32_t> filled;
    for (const std::uint32_t cell : cells)
        if (near[cell])
            filled.push_back(cell);
    return filled;
}

// The cells in `cells` (ascending) painted, in cell units on a painter
// already set up for the canvas.
void paintSet(QPainter &painter, const Canvas &canvas, const GridDocument &document, const BoardColours &c,
              const std::vector<std::uint32_t> &cells)
{
    const GridMaze &maze = document.maze();
    const GridGeometry &geometry = document.geometry();
    const GridTopology &topo = maze.topology();
    const bool done = maze.done();
    const std::uint32_t entrance = maze.entranceCell(), exit = maze.exitCell();
    const double unit = 1.0 / canvas.scale; // one pixel in cell units

    const auto fillCells = [&] {
        painter.setPen(Qt::NoPen);
        for (const std::uint32_t cell : filledCells(document, c, cells)) {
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
    };
    // The roads, or once grown the answer: half a line from each cell's centre
    // towards each neighbour it is joined to.
    const auto drawPaths = [&] {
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
    };

    // While editing the cells show as faint outlines a pixel wide, under the roads.
    if (!done) {
        fillCells();
        layThinSides(canvas, document, c.face, 0, cells, [](std::uint32_t, int) { return true; }, [] {});
        drawPaths();
        return;
    }
    // The walls: every side of an inside cell with no passage through it,
    // with round ends; a pixel wide up to thinWallsUpTo pixels a cell unit
    // (their ends half a pixel on), then 0.12 of a cell unit.
    const auto isWall = [&maze](std::uint32_t cell, int slot) { return slot < 0 || !(maze.passages(cell) >> slot & 1); };
    if (canvas.scale <= GridPainter::thinWallsUpTo) {
        layThinSides(canvas, document, c.text, 0.5, cells, isWall, [&] {
            fillCells();
            drawPaths();
        });
        return;
    }
    fillCells();
    drawPaths();
    painter.setPen(QPen(colour(c.text), 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath walls;
    GridSide sides[GridGeometry::maxSides];
    for (const std::uint32_t cell : cells) {
        if (maze.isOutside(cell))
            continue;
        const int n = geometry.sides(cell, sides);
        for (int i = 0; i < n; ++i)
            if (isWall(cell, sides[i].slot)) {
                walls.moveTo(sides[i].from.x, sides[i].from.y);
                WallChains::append(walls, sides[i]);
            }
    }
    painter.drawPath(walls);
}

void setUp(QPainter &painter, const Canvas &canvas)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(canvas.origin);
    painter.scale(canvas.scale, canvas.scale);
}

QPointF canvasOrigin(int scale, QPoint origin)
{
    return QPointF(GridPainter::margin(scale) - origin.x(), GridPainter::margin(scale) - origin.y());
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
    std::vector<std::uint32_t> all(document.maze().cellCount());
    for (std::uint32_t i = 0; i < all.size(); ++i)
        all[i] = i;
    const Canvas canvas{picture, canvasOrigin(scale, {}), scale, QRegion(picture.rect())};
    QPainter painter(&picture);
    setUp(painter, canvas);
    paintSet(painter, canvas, document, colours, all);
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
    const Canvas canvas{picture, canvasOrigin(scale, origin), scale, QRegion(picture.rect())};
    QPainter painter(&picture);
    setUp(painter, canvas);
    paintSet(painter, canvas, document, colours, cells);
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
    // Every cell whose box meets the changed cells' boxes, found from them
    // outwards neighbour by neighbour: everything that can reach into them,
    // painted again under the clip. (The cells a few steps round were not
    // enough: at small zooms a box's margin reaches the cells beyond, and a
    // repaint left their lines lighter.)
    std::unordered_set<std::uint32_t> near(cells.begin(), cells.end());
    std::vector<std::uint32_t> ring(near.begin(), near.end());
    while (!ring.empty()) {
        std::vector<std::uint32_t> next;
        for (const std::uint32_t c : ring)
            for (int s = 0; s < topo.slotCount(); ++s) {
                const std::uint32_t n = topo.neighbour(c, s);
                if (n != GridTopology::none && !near.count(n) &&
                    dirty.intersects(cellRect(document.geometry(), n, scale).translated(-origin))) {
                    near.insert(n);
                    next.push_back(n);
                }
            }
        ring = std::move(next);
    }
    std::vector<std::uint32_t> set(near.begin(), near.end());
    std::sort(set.begin(), set.end());
    QPainter painter(&picture);
    painter.setClipRegion(dirty);
    for (const QRect &r : dirty)
        painter.fillRect(r, colour(colours.window));
    const Canvas canvas{picture, canvasOrigin(scale, origin), scale, dirty & picture.rect()};
    setUp(painter, canvas);
    paintSet(painter, canvas, document, colours, set);
    return dirty.boundingRect() & picture.rect();
}
