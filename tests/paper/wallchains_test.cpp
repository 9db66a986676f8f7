// SPDX-License-Identifier: MIT
// Wall sides joined into strokes: straight on through junctions, a line or a
// circle's arc drawn once however many sides make it, and strokes of bounded
// length that join end to start.
#include "wallchains.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

GridSide line(double x0, double y0, double x1, double y1)
{
    GridSide s;
    s.from = {x0, y0};
    s.to = {x1, y1};
    return s;
}

// Of the circle of radius r around (5, 5), clockwise from angle a0 to a1.
GridSide arc(double r, double a0, double a1)
{
    GridSide s;
    s.arc = true;
    s.centre = {5, 5};
    s.radius = r;
    s.angleFrom = a0;
    s.angleTo = a1;
    s.from = {5 + r * std::sin(a0), 5 - r * std::cos(a0)};
    s.to = {5 + r * std::sin(a1), 5 - r * std::cos(a1)};
    return s;
}

int countOf(const QPainterPath &path, QPainterPath::ElementType type)
{
    int n = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        n += path.elementAt(i).type == type;
    return n;
}

TEST(WallChains, ARingOfArcSidesIsOneCircleOfQuarterCurves)
{
    // Twelve sides of one ring, given out of order and some the other way round.
    WallChains chains;
    for (const int k : {3, 0, 7, 11, 5, 1, 9, 2, 10, 4, 8, 6}) {
        const GridSide side = arc(3, 2 * pi * k / 12, 2 * pi * (k + 1) / 12);
        chains.add(k % 2 ? WallChains::reversed(side) : side);
    }
    const std::vector<QPainterPath> strokes = chains.strokes(1024);
    ASSERT_EQ(strokes.size(), 1u);
    const QPainterPath &p = strokes[0];
    EXPECT_EQ(countOf(p, QPainterPath::MoveToElement), 1);
    EXPECT_EQ(countOf(p, QPainterPath::CurveToElement), 4);
    // No line, not even one too short to see before an arc.
    EXPECT_EQ(countOf(p, QPainterPath::LineToElement), 0);
    // The curves stay on the circle: every point of them within 1/1000 of the radius.
    for (double t = 0; t <= 1; t += 1.0 / 256) {
        const QPointF at = p.pointAtPercent(t);
        EXPECT_NEAR(std::hypot(at.x() - 5, at.y() - 5), 3, 3e-3) << t;
    }
}

TEST(WallChains, SidesAlongALineAreOneLineThroughAJunction)
{
    // Ten sides along y = 0 and a branch off its middle: the chain goes
    // straight on through the junction, then the branch is a line of its own.
    WallChains chains;
    for (int x = 0; x < 10; ++x)
        chains.add(x % 3 ? line(x, 0, x + 1, 0) : line(x + 1, 0, x, 0));
    chains.add(line(5, 0, 5, 1));
    chains.add(line(5, 1, 5, 2));
    const std::vector<QPainterPath> strokes = chains.strokes(1024);
    ASSERT_EQ(strokes.size(), 1u);
    const QPainterPath &p = strokes[0];
    ASSERT_EQ(countOf(p, QPainterPath::LineToElement), 2);
    ASSERT_EQ(countOf(p, QPainterPath::MoveToElement), 2);
    // One line from end to end of the row, one the whole branch.
    std::vector<std::pair<QPointF, QPointF>> lines;
    for (int i = 1; i < p.elementCount(); ++i)
        if (p.elementAt(i).isLineTo())
            lines.emplace_back(QPointF(p.elementAt(i - 1)), QPointF(p.elementAt(i)));
    const auto length = [](const std::pair<QPointF, QPointF> &l) { return QLineF(l.first, l.second).length(); };
    EXPECT_DOUBLE_EQ(length(lines[0]) + length(lines[1]), 12);
    EXPECT_TRUE(length(lines[0]) == 10 || length(lines[1]) == 10);
}

TEST(WallChains, LongChainsAreCutIntoBoundedStrokesThatJoin)
{
    // A zig-zag of 3000 sides, no two in line.
    WallChains chains;
    for (int k = 0; k < 3000; ++k)
        chains.add(line(k, k % 2, k + 1, (k + 1) % 2));
    const std::vector<QPainterPath> strokes = chains.strokes(1024);
    ASSERT_EQ(strokes.size(), 3u);
    int lines = 0;
    for (std::size_t s = 0; s < strokes.size(); ++s) {
        const int n = countOf(strokes[s], QPainterPath::LineToElement);
        EXPECT_LE(n, 1024);
        lines += n;
        if (s > 0) {
            EXPECT_EQ(QPointF(strokes[s].elementAt(0)), strokes[s - 1].currentPosition()) << s;
        }
    }
    EXPECT_EQ(lines, 3000);
    // One path of it all, as before.
    EXPECT_EQ(countOf(chains.path(), QPainterPath::LineToElement), 3000);
}

} // namespace
