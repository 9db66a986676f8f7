// SPDX-License-Identifier: MIT
// The content streams of the walls and of the answer, read back as text:
// every run once, in strokes no reader has to take whole.
#include "mazepage.h"
#include "pagecheck.h"
#include "pdfwalls.h"
#include "wallruns.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace {
using Segment = std::tuple<int, int, int, int>; // x0, y0, x1, y1

// The strokes of a stream: for each "S", the segments drawn since the last
// one; a subpath's points are joined in order.
struct Strokes {
    QList<QList<Segment>> strokes;
    QStringList otherLines;
};

Strokes strokesOf(const QByteArray &stream)
{
    static const QRegularExpression point(R"(^(-?\d+) (-?\d+) ([ml])$)");
    static const QRegularExpression run(R"(^(\d+) (\d+) m (\d+) (\d+) l$)");
    Strokes read;
    QList<Segment> current;
    int x = 0, y = 0;
    for (const QByteArray &bytes : stream.split('\n')) {
        const QString line = QString::fromLatin1(bytes);
        if (const auto m = run.match(line); m.hasMatch()) {
            current << Segment{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                               m.captured(4).toInt()};
        } else if (const auto p = point.match(line); p.hasMatch()) {
            const int px = p.captured(1).toInt(), py = p.captured(2).toInt();
            if (p.captured(3) == "l")
                current << Segment{x, y, px, py};
            x = px;
            y = py;
        } else if (line == "S") {
            read.strokes << current;
            current.clear();
        } else {
            read.otherLines << line;
        }
    }
    EXPECT_TRUE(current.isEmpty()) << "segments after the last stroke";
    return read;
}

// A wall drawn either way is the same wall.
Segment undirected(const Segment &s)
{
    const auto &[x0, y0, x1, y1] = s;
    return std::tie(x0, y0) <= std::tie(x1, y1) ? s : Segment{x1, y1, x0, y0};
}

TEST(PdfWalls, EveryRunOnceInStrokesOfAtMost1024InThePensOrder)
{
    Tavolix maze;
    makeFinishedMaze(maze, 150, 100, 4);
    const PageLayout layout = PageRule::layout(150, 100, Paper::A4, Orientation::Auto, false);
    QByteArray stream;
    QBuffer out(&stream);
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(PdfWalls::writeWalls(maze, layout, 595, out));

    const Strokes read = strokesOf(stream);
    // q, the matrix, the pen; Q and the empty text after the last newline.
    ASSERT_EQ(read.otherLines.size(), 5) << read.otherLines.join('|').toStdString();
    EXPECT_EQ(read.otherLines[0], "q");
    EXPECT_TRUE(read.otherLines[1].endsWith(" cm"));
    EXPECT_EQ(read.otherLines[2], "0.2 w 2 J 0 G");
    EXPECT_EQ(read.otherLines[3], "Q");

    const WallRuns runs(maze);
    std::multiset<Segment> expected, written;
    for (int j = 0; j <= runs.height(); ++j)
        for (const WallRuns::Run *r = runs.horizontalBegin(j); r != runs.horizontalEnd(j); ++r)
            expected.insert({r->from, j, r->to, j});
    for (int i = 0; i <= runs.width(); ++i)
        for (const WallRuns::Run *r = runs.verticalBegin(i); r != runs.verticalEnd(i); ++r)
            expected.insert({i, r->from, i, r->to});
    ASSERT_GT(runs.runCount(), 3 * 1024) << "enough runs for several strokes";
    ASSERT_EQ(read.strokes.size(), (runs.runCount() + 1023) / 1024);
    double drawn = 0, travel = 0;
    int lastX = 0, lastY = 0;
    bool first = true;
    for (qsizetype k = 0; k < read.strokes.size(); ++k) {
        const QList<Segment> &stroke = read.strokes[k];
        // Full strokes but the last.
        if (k + 1 < read.strokes.size()) {
            EXPECT_EQ(stroke.size(), 1024) << "stroke " << k;
        }
        for (const Segment &segment : stroke) {
            const auto &[x0, y0, x1, y1] = segment;
            written.insert(undirected(segment));
            // Each run is one side of the grid's cells long; between them the pen is lifted.
            drawn += std::hypot(x1 - x0, y1 - y0);
            if (!first)
                travel += std::hypot(x0 - lastX, y0 - lastY);
            first = false;
            lastX = x1;
            lastY = y1;
        }
    }
    // Today's order travelled 1.9 times the walls at 100 x 100, down the rows.
    EXPECT_LT(travel, 0.5 * drawn) << travel << " travelled for " << drawn << " drawn";
    EXPECT_EQ(written, expected);
}

TEST(PdfWalls, ALongAnswerLineIsStrokesThatMeetEndToEnd)
{
    // A staircase of 2500 points (2499 segments) in cells; the stream counts half cells.
    QPolygonF line;
    for (int k = 0; k < 2500; ++k)
        line << QPointF(k / 2 + 0.5, (k + 1) / 2 + 0.5);
    const PageLayout layout = PageRule::layout(1250, 1250, Paper::A4, Orientation::Auto, false);
    QByteArray stream;
    QBuffer out(&stream);
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(PdfWalls::writeAnswer(line, layout, 842, out));

    const Strokes read = strokesOf(stream);
    EXPECT_TRUE(read.otherLines.contains("0.8 w 1 J 1 j 1 0 0 RG"));
    ASSERT_EQ(read.strokes.size(), 3);
    EXPECT_EQ(read.strokes[0].size(), 1024);
    EXPECT_EQ(read.strokes[1].size(), 1024);
    EXPECT_EQ(read.strokes[2].size(), 451);
    QList<Segment> all;
    for (const QList<Segment> &stroke : read.strokes)
        all += stroke;
    ASSERT_EQ(all.size(), 2499);
    for (int k = 0; k < 2499; ++k) {
        const Segment wanted{2 * (k / 2) + 1, 2 * ((k + 1) / 2) + 1, 2 * ((k + 1) / 2) + 1, 2 * ((k + 2) / 2) + 1};
        EXPECT_EQ(all[k], wanted) << "segment " << k;
    }
}

TEST(PdfWalls, AShapesWallsAreItsRunsAndTheMarksOfItsEndsFollowThemAndTheAnswer)
{
    // The disc, left at its centre cell (6, 6), which touches no boundary.
    Tavolix maze;
    makeShapedMaze(maze, shapeCases()[3].picture, 2);
    ASSERT_EQ(maze.state, msDone);
    const PageLayout layout = PageRule::layout(maze.width, maze.height, Paper::A5, Orientation::Auto, false);
    QByteArray walls, answer;
    QBuffer wallsOut(&walls), answerOut(&answer);
    wallsOut.open(QIODevice::WriteOnly);
    answerOut.open(QIODevice::WriteOnly);
    ASSERT_TRUE(PdfWalls::writeWalls(maze, layout, 595, wallsOut));
    ASSERT_TRUE(PdfWalls::writeAnswer(MazePage::answerLine(maze), layout, 595, answerOut, MazePage::endMarks(maze)));

    const Strokes read = strokesOf(walls);
    std::multiset<Segment> expected, written;
    const WallRuns runs(maze);
    for (int j = 0; j <= runs.height(); ++j)
        for (const WallRuns::Run *r = runs.horizontalBegin(j); r != runs.horizontalEnd(j); ++r)
            expected.insert({r->from, j, r->to, j});
    for (int i = 0; i <= runs.width(); ++i)
        for (const WallRuns::Run *r = runs.verticalBegin(i); r != runs.verticalEnd(i); ++r)
            expected.insert({i, r->from, i, r->to});
    for (const QList<Segment> &stroke : read.strokes)
        for (const Segment &segment : stroke)
            written.insert(undirected(segment));
    EXPECT_EQ(written, expected);
    // The mark in cells, after the last stroke; in half cells over the answer.
    EXPECT_EQ(read.otherLines.mid(3), QStringList({"0 g", "6.3 6.3 0.4 0.4 re f", "Q", ""}));
    const QList<QByteArray> answerLines = answer.split('\n');
    ASSERT_GE(answerLines.size(), 5);
    EXPECT_EQ(answerLines.mid(answerLines.size() - 5),
              QList<QByteArray>({"S", "0 g", "12.6 12.6 0.8 0.8 re f", "Q", ""}));

    // A whole rectangle has no mark: nothing but the walls fills.
    Tavolix whole;
    makeFinishedMaze(whole, 14, 14, 2);
    QByteArray plain;
    QBuffer plainOut(&plain);
    plainOut.open(QIODevice::WriteOnly);
    ASSERT_TRUE(PdfWalls::writeWalls(whole, layout, 595, plainOut));
    EXPECT_FALSE(plain.contains(" re f"));
}
}
