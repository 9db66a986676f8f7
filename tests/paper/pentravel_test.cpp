// SPDX-License-Identifier: MIT
// What a printer's painter is asked to draw: the walls of a page, recorded
// by a paint engine of the printer's kind, drawn in the pen's order so that
// the pen travels little while lifted, as in the PDF's own walls.
#include "griddrawing.h"
#include "gridpage.h"
#include "mazepage.h"
#include "mazerandom.h"
#include "modelgrid.h"
#include "pagecheck.h"
#include "pagerule.h"
#include "pdfwalls.h"
#include "tavolix.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QBuffer>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// A paint engine that keeps every path and line drawn, on the page in device
// pixels, in the order drawn; it says it is the engine of the given type, as
// a printer's is (a PDF engine under CUPS, another in the preview).
class RecordingEngine : public QPaintEngine {
public:
    explicit RecordingEngine(Type type) : QPaintEngine(AllFeatures), kind(type) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return kind; }
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & DirtyTransform)
            transform = state.transform();
    }
    void drawPath(const QPainterPath &path) override
    {
        for (const QPolygonF &line : path.toSubpathPolygons(transform))
            drawn << line;
    }
    void drawLines(const QLineF *lines, int count) override
    {
        for (int k = 0; k < count; ++k)
            drawn << QPolygonF{transform.map(lines[k].p1()), transform.map(lines[k].p2())};
    }
    void drawLines(const QLine *lines, int count) override
    {
        for (int k = 0; k < count; ++k)
            drawn << QPolygonF{transform.map(QPointF(lines[k].p1())), transform.map(QPointF(lines[k].p2()))};
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode) override
    {
        drawn << transform.map(QPolygonF(QList<QPointF>(points, points + count)));
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTextItem(const QPointF &, const QTextItem &) override {}

    QList<QPolygonF> drawn;

private:
    Type kind;
    QTransform transform;
};

// An A4 page at 600 dots an inch painted through the recording engine.
class RecordedPage : public QPaintDevice {
public:
    explicit RecordedPage(QPaintEngine::Type type) : engine(type) {}
    QPaintEngine *paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return 4961;
        case PdmHeight:
            return 7016;
        case PdmWidthMM:
            return 210;
        case PdmHeightMM:
            return 297;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 600;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 1 << 24;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }
};

double length(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

struct Travel {
    double drawn = 0, lifted = 0;
};

// The length the pen draws, and the length it travels lifted from the end
// of one line drawn to the start of the next.
Travel travelOf(const QList<QPolygonF> &lines)
{
    Travel t;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        for (qsizetype p = 1; p < lines[k].size(); ++p)
            t.drawn += length(lines[k][p - 1], lines[k][p]);
        if (k > 0 && !lines[k].isEmpty() && !lines[k - 1].isEmpty())
            t.lifted += length(lines[k - 1].last(), lines[k].first());
    }
    return t;
}

GridRecord grownGrid(const GridSpec &spec)
{
    GridMaze maze(spec);
    maze.setOptions(10, 1);
    maze.startGeneration();
    mazeRandom::seed(5);
    while (maze.step()) {
    }
    return GridRecord::of(maze, 10, 1, 5);
}

struct TravelCase {
    const char *name;
    QPaintEngine::Type engine;
    GridSpec spec; // a square maze of today's model where the kind is Square
};

TEST(PenTravel, APrintersWallsAreDrawnInThePensOrderOnEveryGrid)
{
    const TravelCase cases[] = {
        {"square on a PDF engine (CUPS)", QPaintEngine::Pdf, GridSpec::planar(GridKind::Square, 100, 100)},
        {"square in the preview", QPaintEngine::Picture, GridSpec::planar(GridKind::Square, 100, 100)},
        {"hex on a PDF engine", QPaintEngine::Pdf, GridSpec::planar(GridKind::Hex, 100, 100)},
        {"triangle in the preview", QPaintEngine::Picture, GridSpec::planar(GridKind::Triangle, 100, 100)},
        {"circle on a PDF engine", QPaintEngine::Pdf, GridSpec::circle(50)},
    };
    for (const TravelCase &c : cases) {
        SCOPED_TRACE(c.name);
        RecordedPage page(c.engine);
        QPainter painter(&page);
        MazePage::toMillimetres(painter);
        if (c.spec.kind == GridKind::Square) {
            Tavolix maze;
            makeFinishedMaze(maze, c.spec.width, c.spec.height, 5);
            const PageLayout layout = PageRule::layout(maze.width, maze.height, Paper::A4, Orientation::Portrait, false);
            MazePage::paint(painter, maze, layout, false, QString());
        } else {
            const GridRecord record = grownGrid(c.spec);
            const GridTopology topology(record.spec);
            const GridGeometry geometry(topology);
            const PageLayout layout = GridPage::layout(geometry, Paper::A4, Orientation::Portrait, false);
            GridPage::paint(painter, geometry, record, layout, false, QString());
        }
        painter.end();
        ASSERT_GT(page.engine.drawn.size(), 100);
        const Travel t = travelOf(page.engine.drawn);
        ASSERT_GT(t.drawn, 0);
        EXPECT_LT(t.lifted, 0.5 * t.drawn) << "lifted " << t.lifted << " for " << t.drawn << " drawn";
    }
}

// The polylines of a content stream's paths, in the stream's own units: a
// curve by its end points, which is enough to follow the pen.
QList<QPolygonF> pathsOfStream(const QByteArray &stream)
{
    QList<QPolygonF> lines;
    QList<double> operands;
    for (const QByteArray &word : stream.simplified().split(' ')) {
        bool number = false;
        const double value = word.toDouble(&number);
        if (number) {
            operands << value;
            continue;
        }
        if (word == "m" && operands.size() == 2)
            lines << QPolygonF{QPointF(operands[0], operands[1])};
        else if ((word == "l" && operands.size() == 2) || (word == "c" && operands.size() == 6))
            lines.last() << QPointF(operands[operands.size() - 2], operands.last());
        operands.clear();
    }
    return lines;
}

TEST(PenTravel, TheGridsPdfWallsAreWrittenInThePensOrder)
{
    for (const GridSpec &spec : {GridSpec::planar(GridKind::Hex, 100, 100), GridSpec::circle(50)}) {
        SCOPED_TRACE(gridKindName(spec.kind));
        const GridRecord record = grownGrid(spec);
        const GridTopology topology(record.spec);
        const GridGeometry geometry(topology);
        const PageLayout layout = GridPage::layout(geometry, Paper::A4, Orientation::Portrait, false);
        QByteArray stream;
        QBuffer out(&stream);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_TRUE(PdfWalls::writeWalls(GridDrawing(geometry, record), layout, 842, out));
        const QList<QPolygonF> lines = pathsOfStream(stream);
        ASSERT_GT(lines.size(), 100);
        const Travel t = travelOf(lines);
        EXPECT_LT(t.lifted, 0.5 * t.drawn) << "lifted " << t.lifted << " for " << t.drawn << " drawn";
        // The stream's paths begin where the painter's do, in the same order.
        QList<QPolygonF> painted;
        for (const QPainterPath &stroke : GridDrawing(geometry, record).wallStrokes())
            for (int k = 0; k < stroke.elementCount(); ++k)
                if (stroke.elementAt(k).isMoveTo())
                    painted << QPolygonF{stroke.elementAt(k)};
        ASSERT_EQ(painted.size(), lines.size());
        for (qsizetype k = 0; k < lines.size(); ++k)
            ASSERT_LT(length(painted[k].first(), lines[k].first()), 1e-3) << "path " << k;
    }
}

}
