// SPDX-License-Identifier: MIT
// The shape, the entrance and the exit as edits: what they change, what they
// refuse, and that the edit recorder sees them.
#include "mazecheck.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Edits the shape of the grid and its two ends, and checks the resulting words, repaints and
// recorded changes. Shape and ends live as bits in the same cell words as the roads, so cutting a
// cell out can take roads and an end mark with it, and comparing whole words catches a stray bit.
// An end without a mark is worked out from the inside cells. The undo tests follow one order:
// beginChanges, the edits, takeChanges, then applyChanges with false to go back or true to go
// forward again.
struct ShapeEdit : ::testing::Test {
    Tavolix maze;
    std::vector<std::string> log;
    RecordingView mainView{"main", log};
    RecordingView zoomView{"zoom", log};

    ShapeEdit() { maze.attachViews(&mainView, &zoomView); }

    // Copies the whole grid, row by row, so that a refused or undone edit can be compared with the
    // grid as it stood before.
    std::vector<CellWord> words() const
    {
        return std::vector<CellWord>(maze.cells, maze.cells + std::size_t(maze.width) * std::size_t(maze.height));
    }
    // Gives the marked entrance, or the first inside cell in reading order when none is marked, or
    // (-1, -1) when no cell is inside.
    std::pair<int, int> entrance() const
    {
        int x, y;
        maze.entranceCell(x, y);
        return {x, y};
    }
    std::pair<int, int> exit() const
    {
        int x, y;
        maze.exitCell(x, y);
        return {x, y};
    }
};

using Cell = std::pair<int, int>;

}

TEST_F(ShapeEdit, TurningACellOutsideTakesItsRoadsWithTheNeighboursFacingBits)
{
    // A cross of roads through (2, 1).
    drawRoads(maze, {
                        "o o o o o o",
                        "    |      ",
                        "o-o-o-o o o",
                        "    |      ",
                        "o o o o o o",
                    });
    // The mark goes on the cell about to be cut, so the exact comparison with OUTSIDE below also
    // shows that the mark is cleared.
    maze.setEntrance(2, 1);
    log.clear();
    maze.setOutside(2, 1, true);
    maze.setOutside(2, 0, true);
    EXPECT_EQ(maze.cellAt(2, 1), OUTSIDE);
    EXPECT_EQ(maze.cellAt(2, 0), OUTSIDE);
    // Before the cut this cell had roads both ways; just the bit facing the cut cell goes.
    EXPECT_EQ(maze.cellAt(1, 1), ROAD_LEFT);
    EXPECT_EQ(maze.cellAt(0, 1), ROAD_RIGHT);
    EXPECT_EQ(maze.cellAt(3, 1), 0);
    EXPECT_EQ(maze.cellAt(2, 2), 0);
    EXPECT_EQ("", wordFaults(maze));
    // The cell, then the neighbours whose roads went; the second cell had none left.
    EXPECT_EQ(log, (std::vector<std::string>{"main.drawCell(2,1)", "zoom.drawCell(2,1)", "main.drawCell(1,1)",
                                             "zoom.drawCell(1,1)", "main.drawCell(3,1)", "zoom.drawCell(3,1)",
                                             "main.drawCell(2,0)", "zoom.drawCell(2,0)", "main.drawCell(2,2)",
                                             "zoom.drawCell(2,2)", "main.drawCell(2,0)", "zoom.drawCell(2,0)"}));
    EXPECT_FALSE(maze.saved);
    // No road may be drawn into an outside cell; inside again, the cell is plain.
    maze.drawRoadLine(1, 1, 3, 1, true);
    // Both steps of that line touch (2, 1), so neither is laid.
    EXPECT_EQ(maze.cellAt(2, 1), OUTSIDE);
    EXPECT_EQ("", wordFaults(maze));
    maze.setOutside(2, 1, false);
    EXPECT_EQ(maze.cellAt(2, 1), 0);
    EXPECT_FALSE(maze.isOutside(2, 1));
    EXPECT_TRUE(maze.isOutside(2, 0));
    // Outside is a mark on a cell of the grid, so a position beyond its edge does not count as
    // outside.
    EXPECT_FALSE(maze.isOutside(-1, 0));
}

TEST_F(ShapeEdit, AShapeLineFollowsTheRoadPathBothEndsIncluded)
{
    maze.setSize(10, 8, true);
    maze.drawShapeLine(1, 1, 6, 3, true);
    // The same cells a road line visits.
    Tavolix roads;
    roads.setSize(10, 8, true);
    roads.drawRoadLine(1, 1, 6, 3, true);
    // A line of at least one step leaves a road bit in each cell it visits, so a non-zero word in
    // the second maze marks the path.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(maze.isOutside(x, y), roads.cellAt(x, y) != 0) << x << "," << y;
    // Five steps across and two down make seven steps, which visit eight cells.
    EXPECT_EQ(maze.insideCount(), 80 - 8);
    // A right drag puts them back; a single point is one cell.
    maze.drawShapeLine(1, 1, 6, 3, false);
    EXPECT_EQ(maze.insideCount(), 80);
    maze.drawShapeLine(4, 4, 4, 4, true);
    EXPECT_EQ(maze.insideCount(), 79);
    EXPECT_TRUE(maze.isOutside(4, 4));
}

TEST_F(ShapeEdit, ClearShapeBringsEveryCellBackAndKeepsTheEnds)
{
    cutShape(maze, {
                       "..####",
                       ".E####",
                       "######",
                       "####X.",
                       "######",
                       "......",
                   });
    const std::vector<CellWord> before = words();
    maze.beginChanges();
    log.clear();
    maze.clearShape();
    const CellChanges changes = maze.takeChanges();
    EXPECT_EQ(maze.insideCount(), 36);
    EXPECT_EQ(entrance(), Cell(1, 1));
    EXPECT_EQ(exit(), Cell(4, 3));
    // The cut cells are two in the first row, one each in the second and fourth, and the six of
    // the last. The marked ends keep their words, so they are not recorded.
    EXPECT_EQ(changes.size(), 10u);
    // The whole board is redrawn once in each view instead of cell by cell.
    EXPECT_EQ(log, (std::vector<std::string>{"main.drawBoard", "zoom.drawBoard"}));
    ASSERT_TRUE(maze.applyChanges(changes, false));
    EXPECT_EQ(words(), before);
}

TEST_F(ShapeEdit, TheEndsFallBackToTheFirstAndLastInsideCell)
{
    maze.setSize(8, 6, true);
    EXPECT_EQ(entrance(), Cell(0, 0));
    EXPECT_EQ(exit(), Cell(7, 5));
    // Nothing is marked yet, so the ends move with the shape: cutting (0, 0) and (1, 0) makes (2,
    // 0) the first inside cell.
    maze.setOutside(0, 0, true);
    maze.setOutside(1, 0, true);
    maze.setOutside(7, 5, true);
    EXPECT_EQ(entrance(), Cell(2, 0));
    EXPECT_EQ(exit(), Cell(6, 5));
    // Chosen ends, then cut out: the defaults again, with no bit left behind.
    ASSERT_TRUE(maze.setEntrance(4, 2));
    ASSERT_TRUE(maze.setExit(3, 3));
    EXPECT_EQ(entrance(), Cell(4, 2));
    EXPECT_EQ(exit(), Cell(3, 3));
    maze.setOutside(4, 2, true);
    // This cuts the chosen exit (3, 3) and the cell below it.
    maze.drawShapeLine(3, 3, 3, 4, true);
    EXPECT_EQ(entrance(), Cell(2, 0));
    EXPECT_EQ(exit(), Cell(6, 5));
    EXPECT_EQ("", wordFaults(maze));
    // Everything outside: no ends at all.
    maze.drawShapeLine(0, 0, 7, 0, true);
    for (int y = 1; y < 6; ++y)
        maze.drawShapeLine(0, y, 7, y, true);
    EXPECT_EQ(maze.insideCount(), 0);
    EXPECT_EQ(entrance(), Cell(-1, -1));
    EXPECT_EQ(exit(), Cell(-1, -1));
}

TEST_F(ShapeEdit, SettingAnEndMovesItsBitAndRefusesWhatCannotBe)
{
    maze.setSize(8, 6, true);
    maze.setOutside(5, 5, true);
    struct Case {
        const char *what;
        bool exit;
        int x, y;
        bool accepted;
    };
    // The cases share one maze and depend on their order: the exit is refused at (3, 1) because
    // the second case moved the entrance there, and the entrance at (6, 4) because the exit has
    // just been accepted there.
    const Case cases[] = {
        {"entrance on an inside cell", false, 2, 2, true},
        {"entrance moved", false, 3, 1, true},
        {"entrance set again where it is", false, 3, 1, true},
        {"exit on an outside cell", true, 5, 5, false},
        {"exit off the grid", true, 8, 0, false},
        {"exit on the entrance", true, 3, 1, false},
        {"exit on an inside cell", true, 6, 4, true},
        {"entrance on the exit", false, 6, 4, false},
        {"entrance on an outside cell", false, 5, 5, false},
    };
    for (const Case &c : cases) {
        const std::vector<CellWord> before = words();
        // Both ends are read before the call, because setting one must leave the other where it
        // was.
        const auto [ex, ey] = entrance();
        const auto [xx, xy] = exit();
        const bool done = c.exit ? maze.setExit(c.x, c.y) : maze.setEntrance(c.x, c.y);
        EXPECT_EQ(done, c.accepted) << c.what;
        if (!c.accepted) {
            EXPECT_EQ(words(), before) << c.what;
            continue;
        }
        EXPECT_EQ(c.exit ? exit() : entrance(), Cell(c.x, c.y)) << c.what;
        EXPECT_EQ(c.exit ? entrance() : exit(), c.exit ? Cell(ex, ey) : Cell(xx, xy)) << c.what;
        const CellWord bit = c.exit ? EXIT : ENTRANCE;
        // Of the 8 x 6 = 48 words exactly one may carry the bit, so a move has to clear the old
        // mark, and setting an end again where it stands must keep it.
        EXPECT_EQ(std::count_if(maze.cells, maze.cells + 48, [bit](CellWord w) { return (w & bit) != 0; }), 1)
            << c.what;
        EXPECT_EQ("", wordFaults(maze)) << c.what;
    }
}

TEST_F(ShapeEdit, TheEndsRefuseOutsideTheEditingState)
{
    maze.setSize(8, 6, true);
    // The state is set by hand, without growing, so the words hold nothing but what setSize left.
    maze.state = msDone;
    const std::vector<CellWord> before = words();
    EXPECT_FALSE(maze.setEntrance(2, 2));
    EXPECT_FALSE(maze.setExit(3, 3));
    // The results of these two calls are not read; the comparison of the words at the end covers
    // them.
    maze.setOutside(1, 1, true);
    maze.drawShapeLine(0, 0, 5, 0, true);
    EXPECT_FALSE(maze.joinParts());
    EXPECT_EQ(words(), before);
}

TEST_F(ShapeEdit, TheRecorderCapturesShapeAndEndsAndUndoRestoresThem)
{
    drawRoads(maze, {"o-o-o-o", "      |", "o o o o"});
    ASSERT_TRUE(maze.setExit(5, 5));
    const std::vector<CellWord> before = words();
    maze.beginChanges();
    ASSERT_TRUE(maze.setEntrance(1, 0));
    ASSERT_TRUE(maze.setExit(4, 4));
    // The line visits (2, 0), (3, 0) and (3, 1), horizontal step first, which are the indexes 2, 3
    // and 9 at six cells a row.
    maze.drawShapeLine(2, 0, 3, 1, true);
    const CellChanges changes = maze.takeChanges();
    const std::vector<CellWord> after = words();
    // The entrance (1, 0), which also loses its road to (2, 0), the three
    // cells cut, and the old and the new exit.
    std::vector<std::uint32_t> indexes;
    for (const CellChange &c : changes)
        indexes.push_back(c.index);
    std::sort(indexes.begin(), indexes.end());
    // Cell 1 changes twice, by its mark and by the lost road, but is listed once. Cell 0 is absent
    // because the default entrance had no mark to clear. Sorting keeps the order of recording out
    // of the check.
    EXPECT_EQ(indexes, (std::vector<std::uint32_t>{1, 2, 3, 9, 28, 35}));
    ASSERT_TRUE(maze.applyChanges(changes, false));
    EXPECT_EQ(words(), before);
    ASSERT_TRUE(maze.applyChanges(changes, true));
    EXPECT_EQ(words(), after);
    EXPECT_EQ("", wordFaults(maze));
}

TEST_F(ShapeEdit, ApplyShapeMakesTheMaskTheShapeAsOneRecordedEdit)
{
    drawRoads(maze, {"o-o-o-o-o-o"});
    maze.setEntrance(5, 0);
    const std::vector<CellWord> before = words();
    // One byte a cell in reading order, 1 for inside; index 35 is the bottom right cell (5, 5).
    std::vector<std::uint8_t> inside(36, 1);
    for (const int i : {0, 1, 2, 35})
        inside[std::size_t(i)] = 0;
    maze.beginChanges();
    EXPECT_TRUE(maze.applyShape(inside));
    const CellChanges changes = maze.takeChanges();
    EXPECT_EQ(shapePicture(maze), (std::vector<std::string>{"...###", "######", "######", "######", "######",
                                                             "#####."}));
    EXPECT_EQ(maze.cellAt(3, 0) & ROAD_MASK, ROAD_RIGHT) << "the road into the cut cells goes";
    EXPECT_TRUE(maze.cellAt(5, 0) & ENTRANCE) << "an inside cell keeps its mark";
    EXPECT_EQ(wordFaults(maze), "");
    EXPECT_FALSE(maze.applyShape(inside)) << "the same shape again changes nothing";
    EXPECT_FALSE(maze.applyShape(std::vector<std::uint8_t>(35, 1))) << "a mask of another size is refused";
    // The changes were taken before the two calls that returned false, so going back to the first
    // words also relies on those calls having altered nothing.
    ASSERT_TRUE(maze.applyChanges(changes, false));
    EXPECT_EQ(words(), before);
}
