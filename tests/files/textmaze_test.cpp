// SPDX-License-Identifier: MIT
// A name as a maze: the letters of a text shape are joined in reading order
// and the maze is entered at the left of the first letter and left at the
// right of the last, so that the answer runs through every letter, on every
// kind of grid.
#include "gridshape.h"
#include "mazecheck.h"
#include "modelgrid.h"
#include "tavolix.h"
#include "textshape.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The columns of the drawn text, before any joining, cut into the runs of
// columns that hold a letter's cells: with a gap of empty columns between
// them, each run is a letter or a stroke of one. Read from the plain mask,
// not from the joining under test.
std::vector<std::pair<int, int>> letterColumns(const ShapeMask &mask, int width, int height)
{
    std::vector<std::pair<int, int>> runs;
    bool inRun = false;
    for (int x = 0; x < width; ++x) {
        bool any = false;
        for (int y = 0; y < height && !any; ++y)
            any = mask[std::size_t(y) * std::size_t(width) + std::size_t(x)] != 0;
        if (any && !inRun)
            runs.push_back({x, x});
        if (any)
            runs.back().second = x;
        inRun = any;
    }
    return runs;
}

// The text shape cut on the grid as the program and the batch tool cut it.
void cutText(Tavolix &maze, const std::string &text, int width, int height)
{
    maze.setSize(width, height, true);
    const TextShape shape = TextShape::draw(text, "", width, height);
    ASSERT_EQ(shape.reason(), "");
    maze.shapeAsLetters(shape.inside, shape.letters);
}

TEST(TextMaze, TheAnswerRunsThroughEveryLetterOfTheName)
{
    ASSERT_TRUE(QFontDatabase::hasFamily("IPAPGothic"))
        << "fonts-ipafont-gothic is installed by scripts/install-deps.sh";
    struct Case {
        const char *text;
        int width, height;
        std::size_t letters; // at least as many runs of columns
    };
    const Case cases[] = {
        {"はると", 128, 80, 3},
        {"翔太", 128, 80, 2},
        {"はると", 60, 30, 3},
    };
    for (const Case &c : cases) {
        std::string reason;
        const ShapeMask mask = shapeFromText(c.text, "", c.width, c.height, reason);
        ASSERT_EQ(reason, "");
        const auto columns = letterColumns(mask, c.width, c.height);
        ASSERT_GE(columns.size(), c.letters) << c.text;
        for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
            SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.width) + " x " +
                         std::to_string(c.height) + ", seed " + std::to_string(seed));
            Tavolix maze;
            cutText(maze, c.text, c.width, c.height);
            ASSERT_TRUE(maze.checkShape().problem == ShapeCheck::Ok);
            growWithSeed(maze, seed);
            ASSERT_EQ(maze.state, msDone);
            ASSERT_EQ(answerFaults(maze), "");
            for (const auto &[x0, x1] : columns) {
                bool visited = false;
                for (int y = 0; y < c.height && !visited; ++y)
                    for (int x = x0; x <= x1 && !visited; ++x)
                        visited = (maze.cellAt(x, y) & ANS_MASK) &&
                                  mask[std::size_t(y) * std::size_t(c.width) + std::size_t(x)];
                EXPECT_TRUE(visited) << "the answer never reaches the letter in columns " << x0 << " to " << x1;
            }
            // The entrance opens on the left of the first letter, the exit on the right of the last.
            int ex, ey, xx, xy;
            maze.entranceCell(ex, ey);
            maze.exitCell(xx, xy);
            EXPECT_EQ(ex, columns.front().first);
            EXPECT_EQ(xx, columns.back().second);
        }
    }
}

// The letters the answer passes, in its order, each once for a run of its
// cells; the bridges between them (no letter) are passed over.
std::vector<std::int32_t> lettersAlong(const std::vector<std::uint32_t> &path, const std::vector<std::int32_t> &letter)
{
    std::vector<std::int32_t> seen;
    for (const std::uint32_t c : path)
        if (letter[c] >= 0 && (seen.empty() || seen.back() != letter[c]))
            seen.push_back(letter[c]);
    return seen;
}

// The centres' x of the cells of letter g: the least and the greatest.
std::pair<double, double> letterSpan(const GridGeometry &geometry, const std::vector<std::int32_t> &letter,
                                     std::int32_t g)
{
    double lo = 1e9, hi = -1e9;
    for (std::uint32_t c = 0; c < letter.size(); ++c)
        if (letter[c] == g) {
            lo = std::min(lo, geometry.centre(c).x);
            hi = std::max(hi, geometry.centre(c).x);
        }
    return {lo, hi};
}

TEST(TextMaze, OnEveryKindOfGridTheAnswerVisitsTheLettersInReadingOrder)
{
    ASSERT_TRUE(QFontDatabase::hasFamily("IPAPGothic"))
        << "fonts-ipafont-gothic is installed by scripts/install-deps.sh";
    struct Case {
        GridSpec spec;
        const char *text;
        std::int32_t letters;
    };
    const Case cases[] = {
        {GridSpec::planar(GridKind::Square, 60, 30), "AB", 2},
        {GridSpec::planar(GridKind::Square, 90, 30), "はると", 3},
        {GridSpec::planar(GridKind::Hex, 60, 30), "AB", 2},
        {GridSpec::planar(GridKind::Hex, 90, 40), "はると", 3},
        {GridSpec::planar(GridKind::Triangle, 120, 40), "AB", 2},
        {GridSpec::planar(GridKind::Triangle, 160, 40), "はると", 3},
        {GridSpec::circle(30), "AB", 2},
        {GridSpec::circle(40), "はると", 3},
    };
    for (const Case &c : cases) {
        const GridTopology topology(c.spec);
        const GridGeometry geometry(topology);
        std::string reason;
        std::vector<std::int32_t> letters;
        const ShapeMask inside = GridShape::fromText(c.text, "", geometry, letters, reason);
        ASSERT_EQ(reason, "") << c.text;
        ASSERT_EQ(*std::max_element(letters.begin(), letters.end()), c.letters - 1) << c.text;
        std::vector<std::int32_t> inReadingOrder(std::size_t(c.letters));
        for (std::int32_t g = 0; g < c.letters; ++g)
            inReadingOrder[std::size_t(g)] = g;
        for (const std::uint32_t seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE(std::string(c.text) + " on the " + std::string(gridKindName(c.spec.kind)) + " grid, seed " +
                         std::to_string(seed));
            GridMaze maze(c.spec);
            ASSERT_TRUE(maze.shapeAsLetters(inside, letters));
            ASSERT_EQ(maze.checkShape().problem, ShapeCheck::Ok);
            ASSERT_TRUE(maze.startGeneration(seed));
            while (maze.step()) {
            }
            ASSERT_TRUE(maze.done());
            EXPECT_EQ(lettersAlong(maze.answerPath(), letters), inReadingOrder);
            // Entered on the left of the first letter, left on the right of the last.
            EXPECT_LE(geometry.centre(maze.entranceCell()).x, letterSpan(geometry, letters, 0).first + 1e-9);
            EXPECT_GE(geometry.centre(maze.exitCell()).x, letterSpan(geometry, letters, c.letters - 1).second - 1e-9);
        }
    }
}

TEST(TextMaze, TheSquareModelCutsATextAsTheGridMazeDoesOnTheSquare)
{
    for (const char *text : {"AB", "はると"}) {
        const GridSpec spec = GridSpec::planar(GridKind::Square, 90, 30);
        const GridTopology topology(spec);
        const GridGeometry geometry(topology);
        std::string reason;
        std::vector<std::int32_t> letters;
        const ShapeMask inside = GridShape::fromText(text, "", geometry, letters, reason);
        ASSERT_EQ(reason, "") << text;
        GridMaze maze(spec);
        ASSERT_TRUE(maze.shapeAsLetters(inside, letters));
        Tavolix square;
        cutText(square, text, spec.width, spec.height);
        std::vector<std::uint32_t> apart;
        for (std::uint32_t i = 0; i < maze.cellCount(); ++i)
            if (square.isOutside(int(i) % spec.width, int(i) / spec.width) != maze.isOutside(i))
                apart.push_back(i);
        EXPECT_EQ(apart, std::vector<std::uint32_t>{}) << text;
        int ex, ey, xx, xy;
        square.entranceCell(ex, ey);
        square.exitCell(xx, xy);
        EXPECT_EQ(std::uint32_t(ey * spec.width + ex), maze.entranceCell()) << text;
        EXPECT_EQ(std::uint32_t(xy * spec.width + xx), maze.exitCell()) << text;
    }
}

} // namespace
