// SPDX-License-Identifier: MIT
// Pages and pictures of every grid kind, read back as pixels: a wall at the
// middle of every side without a passage, none where there is one.
#include "pdfbook.h"
#include "griddrawing.h"
#include "gridpage.h"
#include "gridpicture.h"
#include "mazerandom.h"
#include "modelgrid.h"
#include "gridcheck.h"
#include "pagecheck.h"
#include "wallchains.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The grids that the page, PDF and picture tests below all run through; each grows a maze from the
// spec and probes the pixels where the geometry puts its walls or its answer.
struct KindCase {
    const char *name;
    GridSpec spec;
};
const KindCase kinds[] = {
    {"square", GridSpec::planar(GridKind::Square, 10, 10)},
    {"hex", GridSpec::planar(GridKind::Hex, 10, 10)},
    {"triangle", GridSpec::planar(GridKind::Triangle, 12, 10)},
    {"circle", GridSpec::circle(5)},
};

// Steps a maze to its end and returns its record. The options and the 11 given to the record
// repeat those set on the maze by hand, so a change to one must be made to both.
GridRecord grown(const GridSpec &spec)
{
    GridMaze maze(spec);
    // Takes one cell out near the middle (cell 51 of 100), so that the wall check also meets edges
    // inside the grid and not only round its rim.
    maze.setOutside(maze.cellCount() / 2 + 1, true);
    maze.setOptions(10, 1);
    maze.startGeneration();
    mazeRandom::seed(11);
    while (maze.step()) {
    }
    return GridRecord::of(maze, 10, 1, 11);
}


TEST(GridPage, WallsExactlyWherePassagesAreNotOnEveryKind)
{
    constexpr double dpi = 150;
    for (const KindCase &k : kinds) {
        SCOPED_TRACE(k.name);
        const GridRecord record = grown(k.spec);
        const GridTopology topo(record.spec);
        const GridGeometry geometry(topo);
        const PageLayout layout = GridPage::layout(geometry, Paper::A5, Orientation::Auto, true);
        // A5 at 150 dots an inch is 874 x 1240 pixels. The painter gets the same scale below, so
        // the page is painted in millimetres and wallFaults finds each point with the same factor.
        QImage page(int(layout.page.width() * dpi / 25.4), int(layout.page.height() * dpi / 25.4),
                    QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.scale(dpi / 25.4, dpi / 25.4);
        GridPage::paint(painter, geometry, record, layout, false, QStringLiteral("迷路"));
        painter.end();
        EXPECT_EQ(wallFaults(page, dpi, record, layout), "");
    }
}

// Each kind gets a book of two pages, the maze and then its answer, which is checked as a file,
// rendered to pixels and read as text.
TEST(GridPage, ThePdfBookShowsTheSameWallsAndTheAnswerPageItsAnswer)
{
    QTemporaryDir dir;
    constexpr int dpi = 100;
    for (const KindCase &k : kinds) {
        SCOPED_TRACE(k.name);
        const GridRecord record = grown(k.spec);
        const std::string path = dir.filePath(QString(k.name) + ".pdf").toStdString();
        PdfBook book(path);
        ASSERT_TRUE(book.addPage(record, Paper::A4, Orientation::Portrait, false, QStringLiteral("T")));
        ASSERT_TRUE(book.addPage(record, Paper::A4, Orientation::Portrait, true, QStringLiteral("T")));
        ASSERT_TRUE(book.finish()) << book.error();
        EXPECT_EQ(pdfCheck(QString::fromStdString(path)), "");
        const QList<QImage> pages = pdfPages(QString::fromStdString(path), dpi);
        ASSERT_EQ(pages.size(), 2);
        const GridTopology topo(record.spec);
        const GridGeometry geometry(topo);
        // Must be given the same paper and orientation as the pages above, or the probes would
        // land beside the walls.
        const PageLayout layout = GridPage::layout(geometry, Paper::A4, Orientation::Portrait, true);
        EXPECT_EQ(wallFaults(pages[0], dpi, record, layout), "");
        // The start and the goal beside their openings, on both pages; the
        // circle's goal is its centre, with no opening to write it beside.
        const QStringList texts = runTool(QStringLiteral("pdftotext"), {QString::fromStdString(path), QStringLiteral("-")})
                                      .split(QChar('\f'));
        // pdftotext ends each page with a form feed, so the split may leave an empty piece after
        // the last page; hence at least two, and only the first two are read.
        ASSERT_GE(texts.size(), 2);
        for (QString text : texts.mid(0, 2))
            EXPECT_EQ(takeEndWords(text), k.spec.kind == GridKind::Circle ? QStringLiteral("スタート")
                                                                          : QStringLiteral("スタートゴール"));
        // The answer's middle cell is red on the answer page alone.
        const GridPoint c = geometry.centre(record.answer[record.answer.size() / 2]);
        // From cells to millimetres to pixels, cut to whole ones: a point at 50 mm is pixel 196 at
        // 100 dots an inch.
        const QPoint at(int((layout.maze.left() + c.x * layout.cell) * dpi / 25.4),
                        int((layout.maze.top() + c.y * layout.cell) * dpi / 25.4));
        EXPECT_EQ(qRed(pages[1].pixel(at)), 255);
        EXPECT_LT(qGreen(pages[1].pixel(at)), 60);
        EXPECT_EQ(pages[0].pixel(at), qRgb(255, 255, 255));
    }
}

// Counts the drawing commands in the SVG's text. A circle broken into short segments would show
// many line commands and hardly a curve, and fail the first and last of the counts.
TEST(GridPage, ACircleIsDrawnInCurvesNotInShortSegments)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("c.svg").toStdString();
    std::string error;
    ASSERT_TRUE(GridPage::writeSvg(path, grown(GridSpec::circle(8)), Paper::A4, Orientation::Auto, true,
                                   QString(), error))
        << error;
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());
    // Arcs are cubic curves, a wall round a ring one arc; the walls are a
    // few long paths.
    const qsizetype curves = svg.count(QRegularExpression("[0-9] C[0-9.-]"));
    const qsizetype lines = svg.count(QRegularExpression(" L[0-9.-]"));
    EXPECT_GT(curves, 30);
    EXPECT_LT(svg.count("<path"), 10);
    // Weighs curves against lines: with 90 line commands there must be at least 31 curves.
    EXPECT_GT(curves, lines / 3);
}

TEST(GridPicture, EveryKindAsAPngWithTheAnswerInRed)
{
    for (const KindCase &k : kinds) {
        SCOPED_TRACE(k.name);
        const GridRecord record = grown(k.spec);
        const QImage maze = GridPicture::render(record, false), answer = GridPicture::render(record, true);
        const GridTopology topo(record.spec);
        const GridGeometry geometry(topo);
        const int unit = GridPicture::pixelsPerCell(geometry.extentX(), geometry.extentY());
        const GridPoint c = geometry.centre(record.answer[record.answer.size() / 2]);
        // The picture has a margin of one cell before the drawing, hence the 1 added: at 20 pixels
        // a cell, a centre at (2.5, 0.5) is pixel (70, 30).
        const QPoint at(int((c.x + 1) * unit), int((c.y + 1) * unit));
        EXPECT_EQ(answer.pixel(at), qRgb(255, 0, 0));
        EXPECT_EQ(maze.pixel(at), qRgb(255, 255, 255));
        // Antialiased: the walls' edges have greys between black and white.
        bool grey = false;
        // Row `unit` is where the drawing's top edge lies, just below the margin. The scan stops
        // at the first grey from 21 to 234.
        for (int x = 0; x < maze.width() && !grey; ++x)
            grey = qGray(maze.pixel(x, unit)) > 20 && qGray(maze.pixel(x, unit)) < 235;
        EXPECT_TRUE(grey);
    }
}

}
