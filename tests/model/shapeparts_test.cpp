// SPDX-License-Identifier: MIT
// A shape in parts: the cells the entrance cannot reach, and joining the
// parts with the fewest cells, as one recorded edit.
#include "mazecheck.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Checks how the separate parts of a shape are joined, how the cells cut off from the entrance are
// listed, and how letters are chained. The tests build a shape from a picture or from drawn lines,
// then compare the result as a picture with the added cells marked, as cell indices or as a copy
// of all the cell words. The copies show that undo, redo and a join with nothing to do leave
// exactly the expected bits. A recorded edit needs beginChanges before the join and takeChanges
// after it.
std::vector<CellWord> words(const Tavolix &maze)
{
    return std::vector<CellWord>(maze.cells, maze.cells + std::size_t(maze.width) * std::size_t(maze.height));
}

// The cells that a join turned inside, as a picture: '+' for them.
std::vector<std::string> joinedPicture(const std::vector<std::string> &before, const Tavolix &maze)
{
    // The picture is taken after the join, and '+' goes only where a '.' of the mask is '#' now. A
    // mask cell lost in the join stays '.' and fails the comparison too.
    std::vector<std::string> out = shapePicture(maze);
    for (std::size_t y = 0; y < out.size(); ++y)
        for (std::size_t x = 0; x < out[y].size(); ++x)
            if (out[y][x] == '#' && before[y][x] == '.')
                out[y][x] = '+';
    return out;
}

}

TEST(ShapeParts, JoiningAddsTheFewestCellsAlongStraightBridgesWhereTheyAreAsShort)
{
    struct Case {
        const char *what;
        std::vector<std::string> mask, joined;
        // Used only when joined is empty. The corner blocks need 5: from (1, 1) to (4, 4) is 3 + 3
        // = 6 steps, with 5 cells between.
        int added = 0; // when any of several bridges will do: how many cells
    };
    // In the straight bridge case both ways cost 3 cells: (1, 3) to (5, 3) is 4 steps along the
    // row, (1, 3) to (4, 2) is 3 + 1 = 4 steps with a bend. A count could not tell them apart, so
    // that case gives the picture.
    const std::vector<Case> cases = {
        {"two blocks three cells apart",
         {
             "..........",
             "###..###..",
             "###..###..",
             "###..###..",
             "..........",
             "..........",
         },
         {
             "..........",
             "###++###..",
             "###..###..",
             "###..###..",
             "..........",
             "..........",
         }},
        {"blocks corner to corner",
         {
             "##....",
             "##....",
             "......",
             "......",
             "....##",
             "....##",
         },
         {},
         5},
        {"three in a row: the two gaps between neighbours",
         {
             "##..##...##",
             "##..##...##",
             "...........",
             "...........",
             "...........",
             "...........",
         },
         {
             "##++##+++##",
             "##..##...##",
             "...........",
             "...........",
             "...........",
             "...........",
         }},
        {"a straight bridge rather than a bent one as short",
         {
             "........",
             "........",
             "....##..",
             ".#...#..",
             "........",
             "........",
         },
         {
             "........",
             "........",
             "....##..",
             ".#+++#..",
             "........",
             "........",
         }},
        {"a grid of blocks",
         {
             "##..##..##",
             "##..##..##",
             "..........",
             "..........",
             "##..##..##",
             "##..##..##",
             "..........",
             "..........",
             "##..##..##",
             "##..##..##",
         },
         {},
         8 * 2},
    };
    for (const Case &c : cases) {
        Tavolix maze;
        cutShape(maze, c.mask);
        const std::int64_t before = maze.insideCount();
        ASSERT_EQ(maze.checkShape().problem, ShapeCheck::Parts) << c.what;
        ASSERT_TRUE(maze.joinParts()) << c.what;
        EXPECT_EQ(maze.checkShape().problem, ShapeCheck::Ok) << c.what;
        EXPECT_EQ("", wordFaults(maze)) << c.what;
        if (!c.joined.empty()) {
            EXPECT_EQ(joinedPicture(c.mask, maze), c.joined) << c.what;
        } else {
            EXPECT_EQ(maze.insideCount() - before, c.added) << c.what;
        }
        // One part is left by now, so a second join must report that it did nothing.
        EXPECT_FALSE(maze.joinParts()) << c.what;
    }
}

TEST(ShapeParts, AJoinIsOneRecordedEditThatUndoesWhole)
{
    Tavolix maze;
    std::vector<std::string> log;
    RecordingView view("main", log);
    maze.attachViews(&view, nullptr);
    cutShape(maze, {
                       "##....##",
                       "##....##",
                       "........",
                       "........",
                       "...##...",
                       "...##...",
                   });
    maze.setEntrance(0, 0);
    // Set by hand, so that the check below shows the join itself clearing the flag.
    maze.saved = true;
    const std::vector<CellWord> before = words(maze);
    // Drops whatever the setup logged, so that only the join's own calls are counted.
    log.clear();
    maze.beginChanges();
    ASSERT_TRUE(maze.joinParts());
    const CellChanges changes = maze.takeChanges();
    const std::vector<CellWord> after = words(maze);
    EXPECT_FALSE(maze.saved);
    // The three blocks hold 3 x 4 = 12 cells, so any inside cell beyond 12 was added. One change
    // and one view call for each means none is recorded or reported twice.
    EXPECT_EQ(changes.size(), std::size_t(maze.insideCount() - 12));
    EXPECT_EQ(log.size(), changes.size());
    for (const CellChange &c : changes) {
        EXPECT_EQ(c.before, OUTSIDE);
        EXPECT_EQ(c.after, 0);
    }
    // false puts the before words back, true the after words. Comparing the whole grid also
    // catches a cell that the join changed without recording it.
    ASSERT_TRUE(maze.applyChanges(changes, false));
    EXPECT_EQ(words(maze), before);
    ASSERT_TRUE(maze.applyChanges(changes, true));
    EXPECT_EQ(words(maze), after);
}

TEST(ShapeParts, NothingToJoinChangesNothing)
{
    for (const bool empty : {false, true}) {
        Tavolix maze;
        maze.setSize(6, 6, true);
        maze.drawShapeLine(0, 2, 4, 2, true);
        maze.drawShapeLine(0, 3, 2, 3, true);
        // The second round draws over all six rows, so the join is also tried on a grid with no
        // separate parts left to find.
        if (empty)
            for (int y = 0; y < 6; ++y)
                maze.drawShapeLine(0, y, 5, y, true);
        const std::vector<CellWord> before = words(maze);
        maze.beginChanges();
        EXPECT_EQ(maze.joinParts(), false) << empty;
        EXPECT_TRUE(maze.takeChanges().empty()) << empty;
        EXPECT_EQ(words(maze), before) << empty;
    }
}

TEST(ShapeParts, TheCellsTheEntranceCannotReach)
{
    Tavolix maze;
    cutShape(maze, {
                       "##....",
                       "##..#.",
                       "....#.",
                       "#.....",
                       "......",
                       "......",
                   });
    // Indices are y * 6 + x in rising order: (4, 1) is 10, (4, 2) is 16 and (0, 3) is 18. With the
    // entrance moved to (4, 2), the block at the top left is listed instead, and 18 stays cut off
    // from both.
    EXPECT_EQ(maze.unreachableCells(), (std::vector<std::uint32_t>{10, 16, 18}));
    ASSERT_TRUE(maze.setEntrance(4, 2));
    EXPECT_EQ(maze.unreachableCells(), (std::vector<std::uint32_t>{0, 1, 6, 7, 18}));
    maze.joinParts();
    EXPECT_TRUE(maze.unreachableCells().empty());
    for (int y = 0; y < 6; ++y)
        maze.drawShapeLine(0, y, 5, y, true);
    EXPECT_TRUE(maze.unreachableCells().empty());
}

// Letters drawn as digits (their number in reading order), '.' outside.
TEST(ShapeParts, LettersAreJoinedInReadingOrderSoTheAnswerRunsThroughEach)
{
    const std::vector<std::vector<std::string>> cases = {
        // 0 and 2 lie close, 1 far below them: the nearest bridges would leave 1 aside.
        {
            "000...222",
            "000...222",
            ".........",
            ".........",
            ".........",
            "...111...",
        },
        // A letter in two pieces, its small piece beside the next letter.
        {
            "0.......1111",
            "0.......1..1",
            "00000...1..1",
            "......0.1111",
            "............",
            "222.........",
        },
    };
    for (const std::vector<std::string> &picture : cases) {
        SCOPED_TRACE(picture.front());
        const int width = int(picture.front().size()), height = int(picture.size());
        std::vector<std::uint8_t> inside;
        std::vector<std::int32_t> letters;
        int letterCount = 0;
        for (const std::string &row : picture)
            for (const char c : row) {
                inside.push_back(c != '.');
                // Filled row by row, the same order as maze.cells, so one index serves the
                // picture, the letters and the cell words below.
                letters.push_back(c == '.' ? -1 : c - '0');
                letterCount = std::max(letterCount, c == '.' ? 0 : c - '0' + 1);
            }
        for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
            Tavolix maze;
            maze.setSize(width, height, true);
            ASSERT_TRUE(maze.shapeAsLetters(inside, letters));
            ASSERT_EQ(maze.checkShape().problem, ShapeCheck::Ok);
            int ex, ey, xx, xy;
            maze.entranceCell(ex, ey);
            maze.exitCell(xx, xy);
            // Cells outside the letters hold -1, so an entrance on a bridge cell fails as well as
            // one in the wrong letter.
            EXPECT_EQ(letters[std::size_t(ey * width + ex)], 0);
            EXPECT_EQ(letters[std::size_t(xy * width + xx)], letterCount - 1);
            growWithSeed(maze, seed);
            ASSERT_EQ(answerFaults(maze), "");
            std::vector<bool> visited(std::size_t(letterCount), false);
            // One answer cell anywhere in a letter counts as a visit. Bridge cells belong to no
            // letter and are passed over, which also keeps -1 from being used as an index.
            for (std::size_t i = 0; i < inside.size(); ++i)
                if (letters[i] >= 0 && (maze.cells[i] & ANS_MASK))
                    visited[std::size_t(letters[i])] = true;
            for (int k = 0; k < letterCount; ++k)
                EXPECT_TRUE(visited[std::size_t(k)]) << "seed " << seed << ": the answer misses letter " << k;
        }
    }
}
