// SPDX-License-Identifier: MIT
// Recorded edits: the set of words a stroke or a clearing changed, and
// writing it back either way.
#include "mazecheck.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct EditTest : ::testing::Test {
    Tavolix maze;
    std::vector<std::string> log;
    RecordingView mainView{"main", log};
    RecordingView zoomView{"zoom", log};

    EditTest() { maze.attachViews(&mainView, &zoomView); }

    std::vector<CellWord> words() const
    {
        return std::vector<CellWord>(maze.cells, maze.cells + std::size_t(maze.width) * std::size_t(maze.height));
    }
};

const std::vector<std::string> startPicture = {
    "o-o-o o o o",
    "|          ",
    "o o o o o o",
    "           ",
    "o o o o o o",
    "           ",
    "o o o o o o",
    "           ",
    "o o o o o o",
    "           ",
    "o o o o o o",
};

}

TEST_F(EditTest, AStrokeIsToldAsTheWordsItChangedEachOnce)
{
    drawRoads(maze, startPicture);
    const std::vector<CellWord> before = words();
    maze.beginChanges();
    EXPECT_TRUE(maze.recordingChanges());
    // Over the existing road (0,0)-(2,0), on to (4,0): cells 1 and 2 are
    // touched twice, cell 0 and 1 keep their words.
    maze.drawRoadLine(0, 0, 4, 0, true);
    // Erasing where there is no road changes nothing.
    maze.drawRoadLine(0, 3, 0, 5, false);
    // Back along part of the new road: touched again, kept once, its first word.
    maze.drawRoadLine(4, 0, 3, 0, false);
    const CellChanges changes = maze.takeChanges();
    EXPECT_FALSE(maze.recordingChanges());
    const CellChanges expected = {
        {2, ROAD_LEFT, ROAD_LEFT | ROAD_RIGHT},
        {3, 0, ROAD_LEFT},
    };
    EXPECT_EQ(expected, changes);
    EXPECT_EQ(changes.size(), changes.capacity());
    const std::vector<std::string> roads = linkPicture(maze, ROAD_MASK);
    EXPECT_EQ(std::vector<std::string>({"o-o-o-o o o", "|          "}),
              std::vector<std::string>(roads.begin(), roads.begin() + 2));

    const std::vector<CellWord> after = words();
    log.clear();
    ASSERT_TRUE(maze.applyChanges(changes, false));
    EXPECT_EQ(before, words());
    // Each changed cell repainted, main view first.
    EXPECT_EQ(std::vector<std::string>({"main.drawCell(2,0)", "zoom.drawCell(2,0)", "main.drawCell(3,0)",
                                        "zoom.drawCell(3,0)"}),
              log);
    ASSERT_TRUE(maze.applyChanges(changes, true));
    EXPECT_EQ(after, words());
    EXPECT_EQ("", wordFaults(maze));
}

TEST_F(EditTest, AStrokeOverItsOwnRoadsChangesNothing)
{
    drawRoads(maze, startPicture);
    maze.beginChanges();
    maze.drawRoadLine(0, 0, 2, 0, true);
    maze.drawRoadLine(0, 0, 0, 1, true);
    EXPECT_TRUE(maze.takeChanges().empty());
    // Nothing recorded at all, or a recording dropped by a new size: nothing either.
    EXPECT_TRUE(maze.takeChanges().empty());
    maze.beginChanges();
    maze.drawRoadLine(3, 3, 5, 5, true);
    maze.setSize(8, 8, true);
    EXPECT_FALSE(maze.recordingChanges());
    maze.drawRoadLine(0, 0, 3, 0, true);
    EXPECT_TRUE(maze.takeChanges().empty());
}

TEST_F(EditTest, ClearingIsRecordedAndUndoneWithEveryRoadBack)
{
    drawRoads(maze, {
                        "o-o o-o-o o",
                        "| |   |    ",
                        "o o o-o o o",
                    });
    maze.setRoad(5, 5, 3, true);
    const std::vector<CellWord> before = words();
    const std::size_t withRoads = std::size_t(std::count_if(before.begin(), before.end(), [](CellWord w) { return w; }));
    maze.beginChanges();
    maze.clearRoads();
    const CellChanges changes = maze.takeChanges();
    ASSERT_EQ(withRoads, changes.size());
    for (const CellChange &c : changes) {
        EXPECT_EQ(before[c.index], c.before);
        EXPECT_EQ(0, c.after);
    }
    ASSERT_TRUE(maze.applyChanges(changes, false));
    EXPECT_EQ(before, words());
    EXPECT_EQ("", wordFaults(maze));
}

TEST_F(EditTest, ChangesAreWrittenOnlyWhileEditingAndOnlyInsideTheGrid)
{
    maze.setSize(10, 10, false);
    maze.beginChanges();
    maze.drawRoadLine(0, 9, 9, 9, true);
    const CellChanges changes = maze.takeChanges();
    ASSERT_FALSE(changes.empty());
    const std::vector<CellWord> drawn = words();
    for (MazeState state : {msGrow, msSolve, msDone}) {
        maze.state = state;
        log.clear();
        EXPECT_FALSE(maze.applyChanges(changes, false));
        EXPECT_EQ(drawn, words());
        EXPECT_TRUE(log.empty());
    }
    maze.state = msEdit;
    // The last index of the stroke lies past a smaller grid: nothing is written.
    maze.setSize(6, 6, true);
    ASSERT_GE(changes.back().index, 36u);
    const std::vector<CellWord> blank = words();
    EXPECT_FALSE(maze.applyChanges(changes, true));
    EXPECT_EQ(blank, words());
}
