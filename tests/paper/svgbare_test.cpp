// SPDX-License-Identifier: MIT
// The SVGs for cutters and plotters: the maze alone, no text and no font,
// drawn right, and the walls in an order that lifts the pen little; the
// pen's travel read back from the SVG's path data.
#include "baresvg.h"
#include "pagecheck.h"
#include "penorder.h"
#include "svgpage.h"
#include "wallruns.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <cmath>

namespace {
// The pen over the path data of every <path> of an SVG but the title's
// outlines: absolute M, L, H and V, as
// both writers use them, the coordinates split by spaces or commas.
struct PenWay {
    double drawn = 0, travel = 0;
    int moves = 0;
    bool otherCommands = false;
};
PenWay penWay(const QByteArray &svg)
{
    PenWay way;
    static const QRegularExpression pathElement(R"re(<path([^>]*)\bd="([^"]*)")re");
    static const QRegularExpression token(R"([A-Za-z]|-?[0-9.]+(?:e-?[0-9]+)?)");
    double x = 0, y = 0;
    bool started = false;
    for (const auto &path : pathElement.globalMatch(QString::fromUtf8(svg))) {
        if (path.captured(1).contains(QLatin1String("id=\"title\"")))
            continue;
        QStringList tokens;
        for (const auto &t : token.globalMatch(path.captured(2)))
            tokens << t.captured(0);
        for (qsizetype k = 0; k < tokens.size();) {
            const QString command = tokens[k++];
            const auto number = [&] { return k < tokens.size() ? tokens[k++].toDouble() : 0.0; };
            double nx = x, ny = y;
            if (command == "M" || command == "L") {
                nx = number();
                ny = number();
            } else if (command == "H") {
                nx = number();
            } else if (command == "V") {
                ny = number();
            } else {
                way.otherCommands = true;
                continue;
            }
            const double length = std::hypot(nx - x, ny - y);
            if (command == "M") {
                ++way.moves;
                if (started)
                    way.travel += length;
            } else {
                way.drawn += length;
            }
            started = true;
            x = nx;
            y = ny;
        }
    }
    return way;
}

class SvgBare : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::string at(const char *name) const { return dir.filePath(name).toStdString(); }
    QByteArray read(const char *name) const
    {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

TEST_F(SvgBare, BothSvgsDrawTheWallsWithLittleTravelAndTheBareOneNamesNoFont)
{
    Tavolix maze;
    makeFinishedMaze(maze, 100, 100, 1);
    std::string error;
    ASSERT_TRUE(SvgPage::write(at("page.svg"), maze, Paper::A4, Orientation::Auto, false, QString(), error)) << error;
    ASSERT_TRUE(BareSvg::write(at("bare.svg"), maze, Paper::A4, Orientation::Auto, false, QString(), error)) << error;
    const double walls = PenOrder::drawnLength(WallRuns(maze).polylines());
    for (const char *name : {"page.svg", "bare.svg"}) {
        SCOPED_TRACE(name);
        const PenWay way = penWay(read(name));
        EXPECT_FALSE(way.otherCommands);
        // Every wall once, in cells under the drawing's scale.
        EXPECT_NEAR(way.drawn, walls, 1e-6);
        EXPECT_EQ(way.moves, WallRuns(maze).polylines().count());
        // Found in the order they are found, the pen went 1.9 times the walls.
        EXPECT_LT(way.travel, 0.5 * way.drawn) << way.travel / way.drawn;
    }
    const QByteArray bare = read("bare.svg");
    EXPECT_FALSE(bare.contains("<text"));
    EXPECT_FALSE(bare.contains("font"));
}

TEST_F(SvgBare, TheMazeAloneAtItsSizeDrawnRightWithTheTitleAsOutlines)
{
    struct Case {
        const char *name;
        PaperScale scale;
        bool answer;
        QString title;
        double cell;            // millimetres
        const char *width, *height; // as written
    };
    // A 60 x 40 maze fills A4 landscape's 170 mm down: 4.25 mm a cell.
    const Case cases[] = {
        {"true.svg", PaperScale::True, false, QString(), 1, "width=\"61.4mm\"", "height=\"41.4mm\""},
        {"answer.svg", PaperScale::True, true, QString(), 1, "width=\"61.4mm\"", "height=\"41.4mm\""},
        {"fit.svg", PaperScale::Fit, true, QStringLiteral("森の迷路"), 4.25, "width=\"260.95mm\"",
         "height=\"185.95mm\""},
    };
    Tavolix maze;
    makeFinishedMaze(maze, 60, 40, 5);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        ASSERT_TRUE(BareSvg::write(at(c.name), maze, Paper::A4, Orientation::Auto, c.answer, c.title, error, c.scale))
            << error;
        const QByteArray svg = read(c.name);
        EXPECT_TRUE(svg.contains(c.width)) << svg.left(200).toStdString();
        EXPECT_TRUE(svg.contains(c.height)) << svg.left(200).toStdString();
        EXPECT_FALSE(svg.contains("<text"));
        EXPECT_FALSE(svg.contains("font"));
        EXPECT_EQ(svg.contains("id=\"title\""), !c.title.isEmpty());

        // Rendered, it is the maze: its grid where the layout says.
        QSvgRenderer renderer(svg);
        ASSERT_TRUE(renderer.isValid());
        const double dotsPerInch = 254, perMm = dotsPerInch / 25.4;
        const QSizeF mm = renderer.viewBoxF().size();
        QImage picture(int(std::lround(mm.width() * perMm)), int(std::lround(mm.height() * perMm)),
                       QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            QPainter painter(&picture);
            renderer.render(&painter);
        }
        PageLayout layout = PageRule::layout(60, 40, Paper::A4, Orientation::Auto, false, c.scale);
        const double rim = c.cell * 0.7;
        const double titleLine = c.title.isEmpty() ? 0 : PageRule::titleLine;
        layout.page = mm;
        layout.maze = QRectF(rim, rim + titleLine, 60 * c.cell, 40 * c.cell);
        EXPECT_EQ(pageFaults(picture, dotsPerInch, maze, layout, c.answer), "");
        // The title's outlines are drawn in its line.
        if (!c.title.isEmpty()) {
            int dark = 0;
            for (int y = 0; y < int(titleLine * perMm); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    dark += qGray(picture.pixel(x, y)) < 128;
            EXPECT_GT(dark, 500);
        }
    }
}

TEST(PenOrderTest, EachNextPolylineFromTheFreeEndNearestThePen)
{
    // Three polylines; the second is nearest by its last point, so it is turned round.
    Polylines lines;
    const std::vector<std::vector<QPoint>> given = {
        {{10, 0}, {20, 0}}, {{5, 5}, {1, 0}}, {{20, 1}, {20, 9}, {30, 9}}};
    for (const auto &line : given) {
        lines.points.insert(lines.points.end(), line.begin(), line.end());
        lines.starts.push_back(lines.points.size());
    }
    const Polylines ordered = PenOrder::order(lines);
    ASSERT_EQ(ordered.count(), 3);
    EXPECT_EQ(ordered.points, (std::vector<QPoint>{{1, 0}, {5, 5}, {10, 0}, {20, 0}, {20, 1}, {20, 9}, {30, 9}}));
    EXPECT_EQ(ordered.starts, (std::vector<std::size_t>{0, 2, 4, 7}));
    EXPECT_NEAR(PenOrder::travel(ordered), std::hypot(5, 5) + 1, 1e-12);
    EXPECT_NEAR(PenOrder::drawnLength(ordered), PenOrder::drawnLength(lines), 1e-12);
    EXPECT_EQ(PenOrder::order(Polylines()).count(), 0);
}
}
