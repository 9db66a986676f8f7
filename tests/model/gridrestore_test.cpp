// SPDX-License-Identifier: MIT
// A grown maze read back: its passages and answer taken over when they are a
// tree and its path, refused with the reason otherwise.
#include "grid/gridmaze.h"
#include "mazerandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Problem = GridMaze::RestoreProblem;
using Passages = std::vector<GridMaze::Passage>;

// Takes grown mazes apart into cell pairs and an answer path and gives them to restoreMaze, which
// must accept them only as a tree over the inside cells with the path from entrance to exit. grow
// and passagesOf supply good material, and prepare gives the giving and the taking maze the same
// hole and ends so that it fits. Each refusal case spoils a fresh copy of that material, and
// expectNoMaze states what a refusal must leave. The last test covers how a maze keeps and forgets
// its seed.
const GridSpec kinds[] = {
    GridSpec::planar(GridKind::Square, 14, 11),
    GridSpec::planar(GridKind::Hex, 14, 11),
    GridSpec::planar(GridKind::Triangle, 14, 11),
    GridSpec::circle(8),
};

std::string nameOf(const GridSpec &s)
{
    return std::string(gridKindName(s.kind));
}

// The same shape (a hole of two cells) and ends on every maze of the kind.
void prepare(GridMaze &maze)
{
    // The planar kinds have 14 * 11 = 154 cells: the hole is 77 and 78, the entrance 51, the exit
    // 152. The circle of 8 rings has 187 cells, with the hole at 93 and 94.
    const std::uint32_t n = maze.cellCount();
    maze.setOutside(n / 2, true);
    maze.setOutside(n / 2 + 1, true);
    ASSERT_TRUE(maze.setEntrance(n / 3));
    ASSERT_TRUE(maze.setExit(n - 2));
}

// A passage is a bit in both of its cells. Taking it only where c is the lower number lists it
// once, lower cell first; the case with a passage too many relies on that order when it searches
// the list.
Passages passagesOf(const GridMaze &maze)
{
    Passages out;
    const GridTopology &t = maze.topology();
    for (std::uint32_t c = 0; c < maze.cellCount(); ++c)
        for (int s = 0; s < t.slotCount(); ++s)
            if ((maze.passages(c) >> s & 1) && c < t.neighbour(c, s))
                out.emplace_back(c, t.neighbour(c, s));
    return out;
}

// Nothing of a maze: the state a refused restore must leave.
void expectNoMaze(const GridMaze &maze)
{
    EXPECT_EQ(maze.phase(), GridMaze::Phase::Edit);
    EXPECT_FALSE(maze.seed().has_value());
    EXPECT_TRUE(maze.answerPath().empty());
    for (std::uint32_t c = 0; c < maze.cellCount(); ++c) {
        ASSERT_EQ(maze.passages(c), 0) << "cell " << c;
        ASSERT_EQ(maze.answer(c), 0) << "cell " << c;
    }
}

struct Grown {
    Passages passages;
    std::vector<std::uint32_t> answer;
};

// The checks here are EXPECT and not ASSERT because a fatal gtest assertion returns without a
// value, which a function with a result cannot do.
Grown grow(const GridSpec &spec, std::uint32_t seed)
{
    GridMaze maze(spec);
    prepare(maze);
    EXPECT_TRUE(maze.startGeneration(seed));
    while (maze.step()) {
    }
    EXPECT_TRUE(maze.done());
    return {passagesOf(maze), maze.answerPath()};
}

}

TEST(GridRestoreTest, AGrownMazeComesBackWhole)
{
    for (const GridSpec &spec : kinds) {
        SCOPED_TRACE(nameOf(spec));
        GridMaze grown(spec);
        prepare(grown);
        ASSERT_TRUE(grown.startGeneration(42));
        while (grown.step()) {
        }
        ASSERT_TRUE(grown.done());

        GridMaze back(spec);
        prepare(back);
        Passages shuffled = passagesOf(grown);
        // The file's order and the order within a pair do not matter.
        std::reverse(shuffled.begin(), shuffled.end());
        std::swap(shuffled[0].first, shuffled[0].second);
        ASSERT_EQ(back.restoreMaze(shuffled, grown.answerPath(), 42), Problem::None);
        EXPECT_TRUE(back.done());
        EXPECT_EQ(back.seed(), std::optional<std::uint32_t>(42));
        EXPECT_EQ(back.grownCount(), grown.grownCount());
        EXPECT_EQ(back.answerPath(), grown.answerPath());
        for (std::uint32_t c = 0; c < back.cellCount(); ++c) {
            ASSERT_EQ(back.passages(c), grown.passages(c)) << "cell " << c;
            ASSERT_EQ(back.answer(c), grown.answer(c)) << "cell " << c;
        }
        // A restored maze is dropped and grown again like any other.
        EXPECT_EQ(back.restoreMaze(shuffled, grown.answerPath(), 42), Problem::NotEditing);
        // A maze in place makes restoreMaze answer NotEditing, so the way back to editing, and to
        // another growing, leads through dropMaze.
        back.dropMaze();
        expectNoMaze(back);
        EXPECT_TRUE(back.startGeneration(42));
    }
}

TEST(GridRestoreTest, PassagesThatAreNoTreeOrAnAnswerThatIsNoPathAreRefused)
{
    struct Case {
        const char *what;
        std::function<void(const GridMaze &, Passages &, std::vector<std::uint32_t> &)> spoil;
        Problem problem;
    };
    // Where a spoiled list breaks more than one rule, the case fixes which reason is given. A
    // passage listed twice is also one more than a tree holds, yet it must come back as Repeated
    // and not as Loop.
    const Case cases[] = {
        {"a cell off the grid", [](const GridMaze &m, Passages &p, auto &) { p[3].second = m.cellCount(); },
         Problem::NoSuchCell},
        {"cells that do not touch", [](const GridMaze &m, Passages &p, auto &) { p[3] = {0, m.cellCount() - 1}; },
         Problem::NotNeighbours},
        {"a cell with itself", [](const GridMaze &, Passages &p, auto &) { p[3].second = p[3].first; },
         Problem::NotNeighbours},
        {"into an outside cell",
         [](const GridMaze &m, Passages &p, auto &) {
             // Slot 0 of this cell leads to a real neighbour in each kind, so the pair can only
             // fail for being outside. On the planar grids it is 77 with 76, on the circle 93 with
             // 94, both in the hole.
             const std::uint32_t hole = m.cellCount() / 2;
             p.emplace_back(hole, m.topology().neighbour(hole, 0));
         },
         Problem::Outside},
        {"the same passage twice", [](const GridMaze &, Passages &p, auto &) { p.push_back(p[5]); },
         Problem::Repeated},
        {"the same passage both ways",
         [](const GridMaze &, Passages &p, auto &) { p.emplace_back(p[5].second, p[5].first); }, Problem::Repeated},
        {"a passage too many",
         [](const GridMaze &m, Passages &p, auto &) {
             // Any more passage between inside cells closes a loop in a tree.
             const GridTopology &t = m.topology();
             for (std::uint32_t c = 0; c < m.cellCount(); ++c)
                 for (int s = 0; s < t.slotCount(); ++s) {
                     const std::uint32_t o = t.neighbour(c, s);
                     // These conditions rule out the other reasons, a missing neighbour, an
                     // outside cell and a repeated pair, so the loop is all that is left to
                     // refuse. The pair is ordered by min and max to match the way passagesOf
                     // lists it.
                     if (o != GridTopology::none && !m.isOutside(c) && !m.isOutside(o) &&
                         std::find(p.begin(), p.end(), GridMaze::Passage(std::min(c, o), std::max(c, o))) == p.end()) {
                         p.emplace_back(c, o);
                         return;
                     }
                 }
         },
         Problem::Loop},
        {"a passage too few", [](const GridMaze &, Passages &p, auto &) { p.pop_back(); }, Problem::Unreached},
        {"no passages", [](const GridMaze &, Passages &p, auto &) { p.clear(); }, Problem::Unreached},
        {"the answer backwards",
         [](const GridMaze &, Passages &, auto &a) { std::reverse(a.begin(), a.end()); }, Problem::AnswerEnds},
        {"the answer short of the exit", [](const GridMaze &, Passages &, auto &a) { a.pop_back(); },
         Problem::AnswerEnds},
        {"no answer", [](const GridMaze &, Passages &, auto &a) { a.clear(); }, Problem::AnswerEnds},
        {"the answer skipping a cell", [](const GridMaze &, Passages &, auto &a) { a.erase(a.begin() + 1); },
         Problem::AnswerNotPath},
        {"the answer back and forth along a passage",
         [](const GridMaze &, Passages &, auto &a) { a.insert(a.begin() + 2, {a[0], a[1]}); },
         Problem::AnswerNotPath},
    };
    for (const GridSpec &spec : kinds) {
        const Grown good = grow(spec, 7);
        // Some cases erase the answer's second cell or insert before its third. With at least four
        // cells the first and last stay as they were, so the ends are right and the fault shows as
        // AnswerNotPath.
        ASSERT_GT(good.answer.size(), 3u);
        for (const Case &c : cases) {
            SCOPED_TRACE(nameOf(spec) + ": " + c.what);
            GridMaze maze(spec);
            prepare(maze);
            Passages passages = good.passages;
            std::vector<std::uint32_t> answer = good.answer;
            // The maze is handed over only for its cell numbers and neighbours; the copies are
            // what gets spoiled, so good stays whole for the next case.
            c.spoil(maze, passages, answer);
            EXPECT_EQ(maze.restoreMaze(passages, answer, 7), c.problem);
            expectNoMaze(maze);
            // Nothing was left half taken over: the good maze still comes back.
            EXPECT_EQ(maze.restoreMaze(good.passages, good.answer, 7), Problem::None);
        }
    }
}

TEST(GridRestoreTest, AShapeThatCannotGrowIsRefused)
{
    // A column of outside cells cuts the grid in two parts.
    GridMaze maze(GridSpec::planar(GridKind::Hex, 12, 10));
    // This tree spans a grid where column 6 is still inside, so it has passages into cells that
    // are outside in the cut maze. The reason must still be the shape, not Outside.
    const Grown good = grow(GridSpec::planar(GridKind::Hex, 12, 10), 3);
    // One cell in each row is enough on the hex grid: neighbours in adjoining rows differ by at
    // most one column, so columns 5 and 7 never touch.
    for (int y = 0; y < 10; ++y)
        maze.setOutside(std::uint32_t(y * 12 + 6), true);
    ASSERT_FALSE(maze.startGeneration());
    EXPECT_EQ(maze.restoreMaze(good.passages, good.answer, 3), Problem::ShapeRefused);
    expectNoMaze(maze);
}

TEST(GridRestoreTest, AGrowingStartedWithASeedKeepsIt)
{
    for (const GridSpec &spec : kinds) {
        SCOPED_TRACE(nameOf(spec));
        GridMaze seeded(spec), plain(spec);
        ASSERT_TRUE(seeded.startGeneration(1234));
        EXPECT_EQ(seeded.seed(), std::optional<std::uint32_t>(1234));
        while (seeded.step()) {
        }
        ASSERT_TRUE(plain.startGeneration());
        // The seed goes to mazeRandom directly and past the maze, so plain grows the same passages
        // as seeded while its own seed stays empty.
        mazeRandom::seed(1234);
        EXPECT_FALSE(plain.seed().has_value());
        while (plain.step()) {
        }
        EXPECT_EQ(passagesOf(seeded), passagesOf(plain));
        EXPECT_EQ(seeded.seed(), std::optional<std::uint32_t>(1234));
        // Finishing the growing keeps the seed; dropping the maze is what clears it.
        seeded.dropMaze();
        EXPECT_FALSE(seeded.seed().has_value());
    }
}
