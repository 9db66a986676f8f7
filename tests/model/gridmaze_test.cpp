// SPDX-License-Identifier: MIT
// The one growing, answer search, roads and shape over every grid kind.
#include "grid/gridgeometry.h"
#include "grid/gridmaze.h"
#include "mazerandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Grows mazes on one grid of each kind and judges them with graph checks written here, not with
// the maze's own counts alone. Ends, roads and shape are set while the maze is in its Edit phase,
// growAll then runs it to the end, and expectPerfect walks the passages and compares the answer
// with the path it found. The expectations are the same for the four kinds except where the
// numbering of the circle's cells, from the centre outwards, makes a difference.
const GridSpec kinds[] = {
    GridSpec::planar(GridKind::Square, 23, 17),
    GridSpec::planar(GridKind::Hex, 23, 17),
    GridSpec::planar(GridKind::Triangle, 23, 17),
    GridSpec::circle(12),
};

std::string nameOf(const GridSpec &s)
{
    return std::string(gridKindName(s.kind));
}

constexpr std::uint32_t none = GridTopology::none;

void growAll(GridMaze &maze, unsigned seed)
{
    ASSERT_TRUE(maze.startGeneration());
    // Seeded after startGeneration and before the first step, so the steps draw from this seed.
    // The call names no maze, so one maze is grown to its end before the next is seeded.
    mazeRandom::seed(seed);
    while (maze.step()) {
    }
    ASSERT_TRUE(maze.done());
}

// The passages of a cell and its neighbours as pairs: each bit matched by the
// facing bit, none towards the edge or an outside cell.
std::string pairFaults(const GridMaze &maze, std::uint8_t (GridMaze::*bits)(std::uint32_t) const)
{
    const GridTopology &t = maze.topology();
    for (std::uint32_t c = 0; c < maze.cellCount(); ++c)
        for (int s = 0; s < t.slotCount(); ++s) {
            if (!((maze.*bits)(c) >> s & 1))
                continue;
            const std::uint32_t n = t.neighbour(c, s);
            // none must be ruled out first, as it is not a cell that isOutside could be asked
            // about.
            if (n == none || maze.isOutside(c) || maze.isOutside(n))
                return "cell " + std::to_string(c) + " slot " + std::to_string(s) + " leads nowhere";
            if (!((maze.*bits)(n) >> t.backSlot(c, s) & 1))
                return "cell " + std::to_string(c) + " slot " + std::to_string(s) + " has no facing bit";
        }
    return {};
}

// The cells from `from` along the passages: the parent of each reached cell
// (from itself for `from`), none where not reached.
std::vector<std::uint32_t> passageTree(const GridMaze &maze, std::uint32_t from)
{
    const GridTopology &t = maze.topology();
    std::vector<std::uint32_t> parent(maze.cellCount(), none), todo{from};
    // The start is its own parent. That marks it as reached and gives a walk back along the
    // parents its end.
    parent[from] = from;
    while (!todo.empty()) {
        const std::uint32_t c = todo.back();
        todo.pop_back();
        // Uses the neighbour as an index without a test for none, so it relies on passages that
        // stay on the grid, as pairFaults checks. The stack makes this a depth-first walk; in a
        // maze without loops the order does not change the parents.
        for (int s = 0; s < t.slotCount(); ++s)
            if ((maze.passages(c) >> s & 1) && parent[t.neighbour(c, s)] == none) {
                parent[t.neighbour(c, s)] = c;
                todo.push_back(t.neighbour(c, s));
            }
    }
    return parent;
}

// Counts links, not bits: a link has a bit at both ends, so 12 bits are 6 links. This holds once
// pairFaults has found each bit matched.
int countPairs(const GridMaze &maze, std::uint8_t (GridMaze::*bits)(std::uint32_t) const)
{
    int n = 0;
    for (std::uint32_t c = 0; c < maze.cellCount(); ++c)
        n += __builtin_popcount((maze.*bits)(c));
    return n / 2;
}

// A perfect maze over the inside cells, with the answer its path between the ends.
void expectPerfect(const GridMaze &maze)
{
    EXPECT_EQ(pairFaults(maze, &GridMaze::passages), "");
    EXPECT_EQ(pairFaults(maze, &GridMaze::answer), "");
    const std::int64_t inside = maze.insideCount();
    EXPECT_EQ(maze.grownCount(), inside);
    // One passage fewer than cells, together with each inside cell being reached below, makes the
    // passages a tree: a loop would need one passage more. The 391 cells of the 23 x 17 grids give
    // 390 passages.
    EXPECT_EQ(countPairs(maze, &GridMaze::passages), inside - 1);
    const std::uint32_t from = maze.entranceCell(), to = maze.exitCell();
    const std::vector<std::uint32_t> parent = passageTree(maze, from);
    // Asserted, because the walk back from the exit needs a parent for each cell on its way; a
    // none there would be used as an index.
    for (std::uint32_t c = 0; c < maze.cellCount(); ++c)
        ASSERT_EQ(parent[c] != none, !maze.isOutside(c)) << "cell " << c;
    // Collected from the exit to the entrance, since parents point that way, and then reversed to
    // match answerPath().
    std::vector<std::uint32_t> path{to};
    while (path.back() != from)
        path.push_back(parent[path.back()]);
    std::reverse(path.begin(), path.end());
    EXPECT_EQ(maze.answerPath(), path);
    // As many marked links as the path has steps; with each step found marked below, nothing off
    // the path can be marked.
    EXPECT_EQ(countPairs(maze, &GridMaze::answer), int(path.size()) - 1);
    const GridTopology &t = maze.topology();
    for (std::size_t k = 1; k < path.size(); ++k)
        EXPECT_TRUE(maze.answer(path[k - 1]) >> t.slotTowards(path[k - 1], path[k]) & 1);
}

// The inside cells of two discs apart from each other.
std::vector<std::uint8_t> twoBlobs(const GridTopology &t)
{
    const GridGeometry g(t);
    // The centres are 0.46 w apart and the two radii add up to at most 0.36 w, so the discs cannot
    // touch. On the 23 x 17 squares r is 3.06 and the gap about 4.5 cells wide.
    const double w = g.extentX(), h = g.extentY(), r = std::min(w, h) * 0.18;
    std::vector<std::uint8_t> in(t.cellCount(), 0);
    for (std::uint32_t c = 0; c < t.cellCount(); ++c) {
        const GridPoint p = g.centre(c);
        const double d1 = std::hypot(p.x - w * 0.27, p.y - h * 0.5), d2 = std::hypot(p.x - w * 0.73, p.y - h * 0.5);
        in[c] = d1 < r || d2 < r;
    }
    return in;
}

// Roads: a path across the grid through cell centres, and a closed ring.
void drawRoads(GridMaze &maze)
{
    const GridTopology &t = maze.topology();
    const GridGeometry g(t);
    const auto along = [&](GridPoint a, GridPoint b) {
        std::vector<std::uint32_t> path;
        // Samples the line finely: the longest one on the squares is about 18.5 units, so a step
        // is 0.046, far less than a cell. Repeats of the last cell and points off the grid are
        // left out, which turns the samples into a list of cells.
        for (int k = 0; k <= 400; ++k) {
            const std::uint32_t c = g.cellAtPoint({a.x + (b.x - a.x) * k / 400, a.y + (b.y - a.y) * k / 400});
            if (c != none && (path.empty() || path.back() != c))
                path.push_back(c);
        }
        maze.drawRoadPath(path, true);
    };
    const double w = g.extentX(), h = g.extentY();
    along({0.1 * w, 0.2 * h}, {0.9 * w, 0.3 * h});
    const GridPoint ring[] = {{0.3 * w, 0.5 * h}, {0.7 * w, 0.5 * h}, {0.7 * w, 0.8 * h}, {0.3 * w, 0.8 * h}};
    // The modulo joins the last corner to the first. The closed loop is wanted: it gives the
    // growing a road that it has to cut.
    for (int k = 0; k < 4; ++k)
        along(ring[k], ring[(k + 1) % 4]);
}

}

TEST(GridMazeTest, GrowsAPerfectMazeOnEveryKind)
{
    for (const GridSpec &spec : kinds)
        for (const int straightness : {1, 10, 21})
            for (const unsigned seed : {1u, 2u, 77u}) {
                SCOPED_TRACE(nameOf(spec) + " straightness " + std::to_string(straightness) + " seed " +
                             std::to_string(seed));
                GridMaze maze(spec);
                maze.setOptions(straightness, 3);
                growAll(maze, seed);
                expectPerfect(maze);
            }
}

TEST(GridMazeTest, SameSeedSameMaze)
{
    for (const GridSpec &spec : kinds) {
        GridMaze a(spec), b(spec);
        growAll(a, 5);
        growAll(b, 5);
        // Each maze is complete before the next is seeded, so equal passages here come from the
        // seed alone.
        int differing = 0;
        for (std::uint32_t c = 0; c < a.cellCount(); ++c)
            differing += a.passages(c) != b.passages(c);
        EXPECT_EQ(differing, 0) << nameOf(spec);
        // Another seed must give another maze, or the comparison above would also pass if the seed
        // were ignored.
        GridMaze other(spec);
        growAll(other, 6);
        differing = 0;
        for (std::uint32_t c = 0; c < a.cellCount(); ++c)
            differing += a.passages(c) != other.passages(c);
        EXPECT_GT(differing, 0) << nameOf(spec);
    }
}

TEST(GridMazeTest, DefaultEnds)
{
    for (const GridSpec &spec : kinds) {
        GridMaze maze(spec);
        const GridTopology &t = maze.topology();
        if (spec.kind == GridKind::Circle) {
            EXPECT_EQ(maze.entranceCell(), t.cellAt(spec.rings - 1, 0));
            EXPECT_EQ(maze.exitCell(), 0u);
        } else {
            EXPECT_EQ(maze.entranceCell(), 0u);
            EXPECT_EQ(maze.exitCell(), maze.cellCount() - 1);
        }
        // An end cut away gives way to the first or last inside cell.
        maze.setOutside(maze.entranceCell(), true);
        // Asked for after the entrance was cut, so this removes the exit as it stands now.
        maze.setOutside(maze.exitCell(), true);
        // (For the circle the outermost and the innermost.)
        EXPECT_EQ(maze.entranceCell(), spec.kind == GridKind::Circle ? maze.cellCount() - 1 : 1u);
        // On the circle the search runs the other way: the entrance falls back to the highest
        // cell, on the outermost ring, and the exit from the centre cell 0 to cell 1.
        EXPECT_EQ(maze.exitCell(), spec.kind == GridKind::Circle ? 1u : maze.cellCount() - 2);
    }
}

TEST(GridMazeTest, EndsAnywhere)
{
    for (const GridSpec &spec : kinds) {
        SCOPED_TRACE(nameOf(spec));
        GridMaze maze(spec);
        // Two different cells away from the default ends: 130 and 196 of the 391 cells in the
        // planar grids.
        const std::uint32_t a = maze.cellCount() / 3, b = maze.cellCount() / 2 + 1;
        EXPECT_TRUE(maze.setEntrance(a));
        // The two ends may not share a cell, whichever is set second. A cell number equal to
        // cellCount() is one past the last and refused too.
        EXPECT_FALSE(maze.setExit(a));
        EXPECT_TRUE(maze.setExit(b));
        EXPECT_FALSE(maze.setEntrance(b));
        EXPECT_FALSE(maze.setEntrance(maze.cellCount()));
        growAll(maze, 9);
        EXPECT_EQ(maze.answerPath().front(), a);
        EXPECT_EQ(maze.answerPath().back(), b);
        expectPerfect(maze);
        // Ends and roads are locked while a finished maze stands. dropMaze() goes back to Edit and
        // clears the passages but keeps the chosen entrance.
        EXPECT_FALSE(maze.setEntrance(0));
        EXPECT_FALSE(maze.setRoad(a, 0, true));
        maze.dropMaze();
        EXPECT_EQ(maze.phase(), GridMaze::Phase::Edit);
        EXPECT_EQ(countPairs(maze, &GridMaze::passages), 0);
        EXPECT_EQ(maze.entranceCell(), a);
    }
}

// Roads stay corridors: every road is a passage but those that would close
// a loop of roads, and of those just enough are cut to leave none.
TEST(GridMazeTest, RoadsKeptAndLoopsCut)
{
    for (const GridSpec &spec : kinds)
        for (const unsigned seed : {3u, 4u}) {
            SCOPED_TRACE(nameOf(spec) + " seed " + std::to_string(seed));
            GridMaze maze(spec);
            drawRoads(maze);
            const GridTopology &t = maze.topology();
            const int roads = countPairs(maze, &GridMaze::roads);
            ASSERT_GT(roads, 20);
            growAll(maze, seed);
            expectPerfect(maze);
            // Components of the road graph and of its open part.
            std::vector<int> up(maze.cellCount());
            std::iota(up.begin(), up.end(), 0);
            // Follows the parents to the root and on the way points each visited cell at its
            // grandparent, which keeps later searches short.
            const auto root = [&](int x) {
                while (up[std::size_t(x)] != x)
                    x = up[std::size_t(x)] = up[std::size_t(up[std::size_t(x)])];
                return x;
            };
            int roadCells = 0, components = 0, openRoads = 0;
            for (std::uint32_t c = 0; c < maze.cellCount(); ++c) {
                roadCells += maze.roads(c) != 0;
                for (int s = 0; s < t.slotCount(); ++s)
                    if ((maze.roads(c) >> s & 1) && c < t.neighbour(c, s) && (maze.passages(c) >> s & 1)) {
                        ++openRoads;
                        up[std::size_t(root(int(c)))] = root(int(t.neighbour(c, s)));
                    }
            }
            // A second loop, since the roots are settled only after the last join.
            for (std::uint32_t c = 0; c < maze.cellCount(); ++c) {
                // Cells without a road are roots of their own as well, so they must be left out of
                // the count.
                components += maze.roads(c) != 0 && root(int(c)) == int(c);
                for (int s = 0; s < t.slotCount(); ++s) {
                    if ((maze.roads(c) >> s & 1) && !(maze.passages(c) >> s & 1)) {
                        // A cut is allowed where the two ends are still joined by open roads,
                        // which means the road would have closed a loop.
                        EXPECT_EQ(root(int(c)), root(int(t.neighbour(c, s)))) << "a road cut that closed no loop";
                    }
                }
            }
            // Open roads without loops number cells minus components. A closed ring of 4 road
            // cells has 4 roads and 1 component, so 3 stay open and one is cut.
            EXPECT_EQ(openRoads, roadCells - components);
            EXPECT_LT(openRoads, roads); // the ring was cut
        }
}

TEST(GridMazeTest, ShapesAndJoins)
{
    for (const GridSpec &spec : kinds) {
        SCOPED_TRACE(nameOf(spec));
        GridMaze maze(spec);
        const std::vector<std::uint8_t> shape = twoBlobs(maze.topology());
        EXPECT_TRUE(maze.applyShape(shape));
        // False here means that nothing changed, not that the shape was refused.
        EXPECT_FALSE(maze.applyShape(shape));
        const std::int64_t before = maze.insideCount();
        const ShapeCheck check = maze.checkShape();
        EXPECT_EQ(check.problem, ShapeCheck::Parts);
        EXPECT_EQ(check.parts, 2);
        // Two separate parts cannot become one maze, so the start is refused and the maze stays
        // open to editing.
        EXPECT_FALSE(maze.startGeneration());
        EXPECT_EQ(maze.phase(), GridMaze::Phase::Edit);
        ASSERT_TRUE(maze.joinParts());
        EXPECT_EQ(maze.checkShape().problem, ShapeCheck::Ok);
        EXPECT_GT(maze.insideCount(), before);
        // Joining may add a narrow bridge between the discs, not fill in the area around them.
        EXPECT_LT(maze.insideCount(), before + 20);
        EXPECT_FALSE(maze.joinParts());
        growAll(maze, 12);
        expectPerfect(maze);
        // On the planar grids the last cell is a corner far from both discs and must stay outside;
        // the circle's last cell is not a corner and is exempt.
        EXPECT_TRUE(maze.isOutside(maze.cellCount() - 1) || spec.kind == GridKind::Circle);
    }
}

TEST(GridMazeTest, ShapeRefusals)
{
    for (const GridSpec &spec : kinds) {
        SCOPED_TRACE(nameOf(spec));
        GridMaze maze(spec);
        EXPECT_FALSE(maze.applyShape(std::vector<std::uint8_t>(maze.cellCount() - 1, 1)));
        // A shape with no cell inside is accepted as a shape; it is the check and the start that
        // turn it down. A list of the wrong length is not accepted at all.
        EXPECT_TRUE(maze.applyShape(std::vector<std::uint8_t>(maze.cellCount(), 0)));
        EXPECT_EQ(maze.checkShape().problem, ShapeCheck::NoInside);
        EXPECT_EQ(maze.entranceCell(), none);
        EXPECT_FALSE(maze.startGeneration());
        std::vector<std::uint8_t> one(maze.cellCount(), 0);
        // With one cell inside, entrance and exit both fall on it, which the check reports.
        one[5] = 1;
        maze.applyShape(one);
        EXPECT_EQ(maze.checkShape().problem, ShapeCheck::ExitOnEntrance);
        // Outside cells take no road and lose theirs.
        const GridTopology &t = maze.topology();
        // Refused, as cell 5 is the only one inside and a road needs both of its cells inside. The
        // neighbour by slot 1 is brought in next to allow one.
        EXPECT_FALSE(maze.setRoad(5, 0, true));
        one[t.neighbour(5, 1)] = 1;
        maze.applyShape(one);
        EXPECT_TRUE(maze.setRoad(5, 1, true));
        EXPECT_TRUE(maze.roads(t.neighbour(5, 1)) >> t.backSlot(5, 1) & 1);
        // Cutting a cell off must also clear the facing road bit of its neighbour, or a road would
        // lead outside.
        maze.setOutside(5, true);
        EXPECT_EQ(maze.roads(t.neighbour(5, 1)), 0);
        EXPECT_EQ(maze.roads(5), 0);
    }
}

// The mean straight run, in passages: passages over the runs they fall into,
// a run going on where the passage beyond a cell leaves by the straight-on slot.
double meanRun(const GridMaze &maze)
{
    const GridTopology &t = maze.topology();
    long passages = 0, goOn = 0;
    for (std::uint32_t c = 0; c < maze.cellCount(); ++c)
        for (int s = 0; s < t.slotCount(); ++s) {
            if (!(maze.passages(c) >> s & 1))
                continue;
            ++passages;
            // Negative where the cell beyond has no slot straight on; the run then ends there.
            const int on = t.straightSlot(c, s);
            goOn += on >= 0 && (maze.passages(t.neighbour(c, s)) >> on & 1);
        }
    // Both ways round: passages and go-ons are counted twice.
    return double(passages) / double(passages - goOn);
}

TEST(GridMazeTest, StraightnessLengthensTheRuns)
{
    // Larger than the other grids here, so the means rest on thousands of passages and vary less
    // from seed to seed.
    const GridSpec larger[] = {
        GridSpec::planar(GridKind::Square, 80, 80), GridSpec::planar(GridKind::Hex, 80, 80),
        GridSpec::planar(GridKind::Triangle, 80, 80), GridSpec::circle(50)};
    for (const GridSpec &spec : larger) {
        double mean[3] = {};
        const int straightness[3] = {1, 5, 15};
        for (int k = 0; k < 3; ++k)
            for (const unsigned seed : {1u, 2u, 3u}) {
                GridMaze maze(spec);
                maze.setOptions(straightness[k], 0);
                growAll(maze, seed);
                // Divided by 3 at each step, so the sum over the three seeds is their average.
                mean[k] += meanRun(maze) / 3;
            }
        // Asks for clear growth, at least 25 percent from 1 to 5 and 15 percent from 5 to 15, so a
        // small chance difference does not pass as an effect.
        EXPECT_GT(mean[1], mean[0] * 1.25) << nameOf(spec) << " " << mean[0] << " " << mean[1];
        EXPECT_GT(mean[2], mean[1] * 1.15) << nameOf(spec) << " " << mean[1] << " " << mean[2];
        std::printf("%s mean straight run at straightness 1, 5, 15: %.2f %.2f %.2f\n", nameOf(spec).c_str(), mean[0],
                    mean[1], mean[2]);
    }
}
