// SPDX-License-Identifier: MIT
// The walls as runs along the grid lines and as the polylines that join them,
// each checked against the walls read straight from the cell words.
#include "mazecheck.h"
#include "mazeends.h"
#include "pagecheck.h"
#include "wallruns.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

namespace {
// A unit side of the grid: horizontal (x, y)-(x + 1, y) or vertical (x, y)-(x, y + 1).
using Side = std::tuple<bool, int, int>;

// The walls read straight from the cell words and the shape: between inside
// cells where no passage runs, between an inside cell and an outside cell or
// the edge but at the two openings, none between outside cells.
class WallOracle {
public:
    explicit WallOracle(const Tavolix &maze) : maze(maze)
    {
        for (const MazeEnd &end : {MazeEnds::entrance(maze), MazeEnds::exit(maze)})
            if (end.side == DIR_LEFT || end.side == DIR_RIGHT)
                openings.insert({false, end.x + (end.side == DIR_RIGHT), end.y});
            else if (end.side == DIR_UP || end.side == DIR_DOWN)
                openings.insert({true, end.x, end.y + (end.side == DIR_DOWN)});
    }
    bool isWall(const Side &side) const
    {
        const auto [horizontal, x, y] = side;
        const int W = maze.width, H = maze.height;
        if (horizontal ? x < 0 || x >= W || y < 0 || y > H : x < 0 || x > W || y < 0 || y >= H)
            return false;
        // The cell above or left of the side, and the one below or right.
        const int bx = horizontal ? x : x - 1, by = horizontal ? y - 1 : y;
        const bool before = MazeEnds::isInside(maze, bx, by), after = MazeEnds::isInside(maze, x, y);
        if (before && after)
            return !(maze.cellAt(bx, by) & (horizontal ? OPEN_DOWN : OPEN_RIGHT));
        return (before || after) && !openings.count(side);
    }
    std::set<Side> walls() const
    {
        std::set<Side> all;
        for (int y = 0; y <= maze.height; ++y)
            for (int x = 0; x <= maze.width; ++x)
                for (bool horizontal : {true, false})
                    if (isWall({horizontal, x, y}))
                        all.insert({horizontal, x, y});
        return all;
    }

private:
    const Tavolix &maze;
    std::set<Side> openings;
};

// The polylines of a path as "x,y x,y ..." texts.
std::vector<std::string> polylines(const QPainterPath &path)
{
    std::vector<std::string> lines;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo())
            lines.emplace_back();
        else
            lines.back() += ' ';
        lines.back() += std::to_string(int(e.x)) + ',' + std::to_string(int(e.y));
    }
    return lines;
}

// Faults of the chains against the maze: a side drawn that is no wall, drawn
// twice or never; a straight run cut in two or stopped short; two open ends
// that meet at a corner and could have been one polyline.
std::string chainFaults(const Tavolix &maze, const QPainterPath &path)
{
    const WallOracle oracle(maze);
    std::set<Side> walls = oracle.walls();
    std::string faults;
    std::map<std::pair<int, int>, std::vector<bool>> openEnds; // corner -> directions (horizontal?)
    QPointF previous, before;
    int pointsInChain = 0;
    const auto endAt = [&](QPointF corner, QPointF from) {
        const bool horizontal = corner.y() == from.y();
        openEnds[{int(corner.x()), int(corner.y())}].push_back(horizontal);
        // A maximal run does not go on past its end.
        const int dx = corner.x() > from.x() ? 1 : corner.x() < from.x() ? -1 : 0;
        const int dy = corner.y() > from.y() ? 1 : corner.y() < from.y() ? -1 : 0;
        const int x = int(corner.x()), y = int(corner.y());
        const Side beyond = horizontal ? Side{true, dx > 0 ? x : x - 1, y} : Side{false, x, dy > 0 ? y : y - 1};
        if (oracle.isWall(beyond))
            faults += "a run stops short at " + std::to_string(x) + "," + std::to_string(y) + "; ";
    };
    QPointF chainStart, secondPoint;
    const auto closeChain = [&]() {
        if (pointsInChain >= 2 && previous != chainStart) {
            endAt(chainStart, secondPoint);
            endAt(previous, before);
        }
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p(e.x, e.y);
        if (e.isMoveTo()) {
            closeChain();
            chainStart = p;
            pointsInChain = 1;
            previous = p;
            continue;
        }
        if (p.x() != previous.x() && p.y() != previous.y())
            faults += "a slanting line; ";
        if (pointsInChain >= 2 && (p.x() == before.x() || p.y() == before.y()))
            faults += "a straight run cut in two; ";
        if (pointsInChain == 1)
            secondPoint = p;
        const bool horizontal = p.y() == previous.y();
        const int from = int(horizontal ? std::min(p.x(), previous.x()) : std::min(p.y(), previous.y()));
        const int to = int(horizontal ? std::max(p.x(), previous.x()) : std::max(p.y(), previous.y()));
        for (int k = from; k < to; ++k) {
            const Side side = horizontal ? Side{true, k, int(p.y())} : Side{false, int(p.x()), k};
            if (!walls.erase(side))
                faults += "a side drawn that is no wall, or twice; ";
        }
        before = previous;
        previous = p;
        ++pointsInChain;
    }
    closeChain();
    if (!walls.empty())
        faults += std::to_string(walls.size()) + " walls not drawn; ";
    for (const auto &[corner, directions] : openEnds)
        if (directions.size() == 2 && directions[0] != directions[1])
            faults += "two ends could be joined at " + std::to_string(corner.first) + "," +
                      std::to_string(corner.second) + "; ";
    return faults;
}

// Faults of the runs line by line: out of order, touching, or not exactly the walls.
std::string runFaults(const Tavolix &maze, const WallRuns &runs)
{
    std::set<Side> walls = WallOracle(maze).walls();
    std::string faults;
    const auto check = [&](const WallRuns::Run *begin, const WallRuns::Run *end, int line, bool horizontal) {
        for (const WallRuns::Run *r = begin; r < end; ++r) {
            if (r->line != line || r->from >= r->to || (r > begin && r[-1].to >= r->from))
                faults += "a run out of place on line " + std::to_string(line) + "; ";
            for (int k = r->from; k < r->to; ++k)
                if (!walls.erase(horizontal ? Side{true, k, line} : Side{false, line, k}))
                    faults += "a side that is no wall on line " + std::to_string(line) + "; ";
        }
    };
    for (int j = 0; j <= runs.height(); ++j)
        check(runs.horizontalBegin(j), runs.horizontalEnd(j), j, true);
    for (int i = 0; i <= runs.width(); ++i)
        check(runs.verticalBegin(i), runs.verticalEnd(i), i, false);
    if (!walls.empty())
        faults += std::to_string(walls.size()) + " walls in no run; ";
    return faults;
}

// Opens the side between (x, y) and its neighbour on the right (or below).
void open(Tavolix &maze, int x, int y, bool right)
{
    const int W = maze.width;
    if (right) {
        maze.cells[y * W + x] |= OPEN_RIGHT;
        maze.cells[y * W + x + 1] |= OPEN_LEFT;
    } else {
        maze.cells[y * W + x] |= OPEN_DOWN;
        maze.cells[(y + 1) * W + x] |= OPEN_UP;
    }
}

TEST(WallRuns, CombIsJoinedAtTheFrameCornersOnly)
{
    Tavolix maze;
    makeComb(maze);
    const WallRuns runs(maze);
    EXPECT_EQ(runFaults(maze, runs), "");
    EXPECT_EQ(runs.runCount(), 9);
    // Top frame and right frame down to the exit; the bottom frame and the
    // left one up to the entrance; the teeth end on the bottom frame's
    // middle. In the pen's order: each from the end nearest the last one's.
    const std::vector<std::string> expected = {"0,0 6,0 6,5", "6,6 0,6 0,1", "1,1 1,6",
                                               "2,6 2,1",     "3,1 3,6",     "4,6 4,1", "5,1 5,6"};
    EXPECT_EQ(polylines(runs.chains()), expected);
}

TEST(WallRuns, AWalledInCellIsOneClosedPolyline)
{
    // Every side open but those of cell (2, 2), which no passage reaches.
    Tavolix maze;
    maze.setSize(6, 6, false);
    const auto walledIn = [](int x, int y) { return x == 2 && y == 2; };
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            if (x < 5 && !walledIn(x, y) && !walledIn(x + 1, y))
                open(maze, x, y, true);
            if (y < 5 && !walledIn(x, y) && !walledIn(x, y + 1))
                open(maze, x, y, false);
        }
    const WallRuns runs(maze);
    EXPECT_EQ(runFaults(maze, runs), "");
    const std::vector<std::string> expected = {"0,0 6,0 6,5", "6,6 0,6 0,1", "2,2 3,2 3,3 2,3 2,2"};
    EXPECT_EQ(polylines(runs.chains()), expected);
    EXPECT_EQ(chainFaults(maze, runs.chains()), "");
}

TEST(WallRuns, GrownMazesAreDrawnExactlyWithTheFewestPolylines)
{
    const struct {
        int width, height;
        unsigned seed;
    } cases[] = {{37, 23, 4}, {10, 120, 7}, {120, 10, 8}, {64, 64, 9}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Tavolix maze;
        makeFinishedMaze(maze, c.width, c.height, c.seed);
        const WallRuns runs(maze);
        EXPECT_EQ(runFaults(maze, runs), "");
        EXPECT_EQ(chainFaults(maze, runs.chains()), "");
    }
}

TEST(WallRuns, TheChecksFindAWrongDrawing)
{
    Tavolix maze, other;
    makeFinishedMaze(maze, 20, 14, 1);
    makeFinishedMaze(other, 20, 14, 2);
    EXPECT_NE(chainFaults(maze, WallRuns(other).chains()), "");
    EXPECT_NE(runFaults(maze, WallRuns(other)), "");
    // Every run on its own: right walls, but ends that should have been joined.
    QPainterPath apart;
    const WallRuns runs(maze);
    for (int j = 0; j <= 14; ++j)
        for (const WallRuns::Run *r = runs.horizontalBegin(j); r < runs.horizontalEnd(j); ++r) {
            apart.moveTo(r->from, j);
            apart.lineTo(r->to, j);
        }
    for (int i = 0; i <= 20; ++i)
        for (const WallRuns::Run *r = runs.verticalBegin(i); r < runs.verticalEnd(i); ++r) {
            apart.moveTo(i, r->from);
            apart.lineTo(i, r->to);
        }
    EXPECT_NE(chainFaults(maze, apart).find("could be joined"), std::string::npos) << chainFaults(maze, apart);
}

TEST(WallRuns, ShapesAreWalledAlongTheirOutlineWithTheFewestPolylines)
{
    for (const ShapeCase &shape : shapeCases()) {
        SCOPED_TRACE(shape.name);
        Tavolix maze;
        makeShapedMaze(maze, shape.picture, 5);
        ASSERT_EQ(maze.state, msDone);
        const WallRuns runs(maze);
        EXPECT_EQ(runFaults(maze, runs), "");
        EXPECT_EQ(chainFaults(maze, runs.chains()), "");
    }
}

TEST(WallRuns, AHoleIsAClosedPolylineAndOutsideCellsHaveNoWalls)
{
    // The walls of a 6 x 6 ring, every passage open: its outline, with the
    // entrance opening left of (0, 0) and the exit right of (5, 5), and the
    // hole of the four middle cells walled all round.
    Tavolix maze;
    cutShape(maze, {"######", "######", "##..##", "##..##", "######", "######"});
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const auto in = [&](int cx, int cy) { return !maze.isOutside(cx, cy); };
            if (x < 5 && in(x, y) && in(x + 1, y))
                open(maze, x, y, true);
            if (y < 5 && in(x, y) && in(x, y + 1))
                open(maze, x, y, false);
        }
    const WallRuns runs(maze);
    EXPECT_EQ(runFaults(maze, runs), "");
    const std::vector<std::string> expected = {"0,0 6,0 6,5", "6,6 0,6 0,1", "2,2 4,2 4,4 2,4 2,2"};
    EXPECT_EQ(polylines(runs.chains()), expected);
    EXPECT_EQ(chainFaults(maze, runs.chains()), "");
}
}
