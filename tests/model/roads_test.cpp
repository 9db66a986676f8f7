// SPDX-License-Identifier: MIT
#include "mazecheck.h"

#include <gtest/gtest.h>

namespace {

// Lays and erases roads on an editable 8 x 8 grid and checks the cell words, repaints and saved
// flag that result. A road is a pair of facing bits in two neighbouring cells, so the tests count
// links or compare both words. The two views write into one log, which makes the order of calls
// across them testable; log is declared before the views because members are built in that order
// and both are handed it. The path of a stroke is read back from that log, so a test that draws
// several strokes clears it in between.
struct RoadTest : ::testing::Test {
    Tavolix maze;
    std::vector<std::string> log;
    RecordingView mainView{"main", log};
    RecordingView zoomView{"zoom", log};

    RoadTest()
    {
        maze.attachViews(&mainView, &zoomView);
        maze.setSize(8, 8, false);
    }
};

// Writes a step in the form stepsFromLog produces, so the two lists compare as text: step(0, 0, 1,
// 0) gives "(0,0)>(1,0)".
std::string step(int x0, int y0, int x1, int y1)
{
    // Appended piece by piece: "(" + std::to_string(x0) trips a false
    // -Wrestrict inside std::string in GCC 12.
    std::string text(1, '(');
    text += std::to_string(x0);
    text += ',';
    text += std::to_string(y0);
    text += ")>(";
    text += std::to_string(x1);
    text += ',';
    text += std::to_string(y1);
    text += ')';
    return text;
}

// Reads back the steps of a stroke from the main view's drawCell pairs.
std::vector<std::string> stepsFromLog(const std::vector<std::string> &log)
{
    std::vector<std::string> cellsDrawn;
    // The prefix is 14 characters long and the closing bracket one more, so "main.drawCell(2,1)"
    // leaves "2,1".
    for (const auto &entry : log)
        if (entry.rfind("main.drawCell(", 0) == 0)
            cellsDrawn.push_back(entry.substr(14, entry.size() - 15));
    std::vector<std::string> steps;
    // A step draws its own two cells, so the pairs do not overlap: a stroke of two steps draws
    // four cells, the middle one twice.
    for (std::size_t i = 0; i + 1 < cellsDrawn.size(); i += 2)
        steps.push_back("(" + cellsDrawn[i] + ")>(" + cellsDrawn[i + 1] + ")");
    return steps;
}

}

TEST_F(RoadTest, StrokesWalkOneCellAtATimeHorizontalFirst)
{
    struct Case {
        int x0, y0, x1, y1;
        std::vector<std::string> steps;
    };
    // With equal distances the horizontal step comes first, but the steeper line from (0, 0) to
    // (1, 2) starts downwards. A line that begins or ends off the grid loses just the steps that
    // touch the off-grid part: (-2, 3) to (1, 3) keeps its last step of three.
    const std::vector<Case> cases = {
        {0, 0, 2, 1, {step(0, 0, 1, 0), step(1, 0, 2, 0), step(2, 0, 2, 1)}},
        {0, 0, 1, 1, {step(0, 0, 1, 0), step(1, 0, 1, 1)}},
        {0, 0, 1, 2, {step(0, 0, 0, 1), step(0, 1, 1, 1), step(1, 1, 1, 2)}},
        {3, 3, 0, 0,
         {step(3, 3, 2, 3), step(2, 3, 2, 2), step(2, 2, 1, 2), step(1, 2, 1, 1), step(1, 1, 0, 1),
          step(0, 1, 0, 0)}},
        {0, 0, 4, 2,
         {step(0, 0, 1, 0), step(1, 0, 2, 0), step(2, 0, 2, 1), step(2, 1, 3, 1), step(3, 1, 4, 1),
          step(4, 1, 4, 2)}},
        {-2, 3, 1, 3, {step(0, 3, 1, 3)}},
        {6, 7, 9, 7, {step(6, 7, 7, 7)}},
        {2, 2, 2, 2, {}},
    };
    for (const Case &c : cases) {
        maze.setSize(8, 8, false);
        log.clear();
        maze.drawRoadLine(c.x0, c.y0, c.x1, c.y1, true);
        EXPECT_EQ(stepsFromLog(log), c.steps) << step(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(countLinks(maze, ROAD_MASK), int(c.steps.size())) << step(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(wordFaults(maze), "");
        // The stroke from (2, 2) to itself has no step, so the flag stays as setSize left it.
        EXPECT_EQ(maze.saved, c.steps.empty());
    }
}

TEST_F(RoadTest, EachStepRepaintsItsTwoCellsMainFirst)
{
    maze.drawRoadLine(0, 0, 2, 0, true);
    EXPECT_EQ(log, (std::vector<std::string>{"main.drawCell(0,0)", "zoom.drawCell(0,0)", "main.drawCell(1,0)",
                                             "zoom.drawCell(1,0)", "main.drawCell(1,0)", "zoom.drawCell(1,0)",
                                             "main.drawCell(2,0)", "zoom.drawCell(2,0)"}));
}

TEST_F(RoadTest, SetRoadTableOfDirections)
{
    struct Case {
        int x, y, dir;
        int nx, ny;
        CellWord here, there;
    };
    const Case cases[] = {
        {3, 3, 1, 2, 3, ROAD_LEFT, ROAD_RIGHT},
        {3, 3, 2, 4, 3, ROAD_RIGHT, ROAD_LEFT},
        {3, 3, 3, 3, 2, ROAD_UP, ROAD_DOWN},
        {3, 3, 4, 3, 4, ROAD_DOWN, ROAD_UP},
    };
    for (const Case &c : cases) {
        maze.setSize(8, 8, false);
        maze.setRoad(c.x, c.y, c.dir, true);
        EXPECT_EQ(maze.cellAt(c.x, c.y), c.here);
        EXPECT_EQ(maze.cellAt(c.nx, c.ny), c.there);
        EXPECT_EQ(countLinks(maze, ROAD_MASK), 1);
        maze.setRoad(c.x, c.y, c.dir, false);
        EXPECT_EQ(countLinks(maze, ROAD_MASK), 0);
    }
}

TEST_F(RoadTest, RefusedStepsChangeNothing)
{
    struct Case {
        int x, y, dir;
    };
    // The last three start off the grid and point into it: (-1, 3) going right would reach (0, 3),
    // so checking the target cell alone would not refuse them.
    const Case cases[] = {
        {7, 3, 2}, {0, 3, 1}, {3, 0, 3}, {3, 7, 4}, {3, 3, 0}, {3, 3, 5}, {-1, 3, 2}, {8, 3, 1}, {3, 8, 3},
    };
    for (const Case &c : cases) {
        maze.setRoad(c.x, c.y, c.dir, true);
        EXPECT_TRUE(log.empty()) << c.x << "," << c.y << " dir " << c.dir;
        EXPECT_TRUE(maze.saved);
    }
    EXPECT_EQ(countLinks(maze, ROAD_MASK), 0);
}

TEST_F(RoadTest, ErasingNothingStillRepaintsAndUnsaves)
{
    maze.setRoad(2, 2, 2, false);
    // Two cells, drawn in two views, although no bit changed.
    EXPECT_EQ(log.size(), 4u);
    EXPECT_FALSE(maze.saved);
    EXPECT_EQ(maze.cellAt(2, 2), 0);
}

TEST_F(RoadTest, LayingAddsOnlyItsPairAndErasingRemovesOnlyTheStroke)
{
    // The stroke below runs down from (1, 1), where the picture has no road, so erasing it can
    // restore the picture exactly.
    drawRoads(maze, {"o-o o", "  | |", "o-o-o"});
    const auto before = linkPicture(maze, ROAD_MASK);
    maze.cells[1 * maze.width + 1] |= OPEN_LEFT; // a bit of another family must stay
    maze.cells[1 * maze.width + 0] |= OPEN_RIGHT;
    maze.drawRoadLine(1, 1, 1, 3, true);
    EXPECT_EQ(maze.cellAt(1, 1), ROAD_UP | ROAD_LEFT | ROAD_RIGHT | ROAD_DOWN | OPEN_LEFT);
    maze.drawRoadLine(1, 1, 1, 3, false);
    EXPECT_EQ(linkPicture(maze, ROAD_MASK), before);
    EXPECT_EQ(maze.cellAt(1, 1) & OPEN_LEFT, OPEN_LEFT);
}

TEST_F(RoadTest, NothingIsDrawnOutsideEditing)
{
    for (MazeState s : {msGrow, msSolve, msDone}) {
        maze.state = s;
        maze.setRoad(1, 1, 2, true);
        maze.drawRoadLine(0, 0, 5, 5, true);
    }
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(countLinks(maze, ROAD_MASK), 0);
    EXPECT_TRUE(maze.saved);
}
