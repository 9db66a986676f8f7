// SPDX-License-Identifier: MIT
// A name as a maze: the letters of a text shape are joined in reading order
// and the maze is entered at the left of the first letter and left at the
// right of the last, so that the answer runs through every letter.
#include "mazecheck.h"
#include "tavolix.h"
#include "textshape.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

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

} // namespace
