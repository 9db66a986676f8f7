// SPDX-License-Identifier: MIT
// The shape on the boards: the tool choice, cutting cells out by dragging and
// putting them back, placing the entrance and the exit, F2 refusing a shape in
// parts and showing what the entrance cannot reach, joining and clearing the
// shape, each as one undo step.
#include "boardfixture.h"
#include "boards/edithistory.h"
#include "mazecheck.h"

#include <QAction>

namespace {

// These colours have no alpha bits, so the comparisons below hold only while pixelAt gives its
// colour without them too.
constexpr QRgb slate = 0x788696;  // outside cells
constexpr QRgb orange = 0xffaa00; // cells the entrance cannot reach
constexpr QRgb green = 0x00aa00;  // the chosen entrance

class ShapeTools : public BoardFixture {
protected:
    // The history restarts last, so that undo in a test stops at the full 8 x 6 shape. answer
    // starts as true: a question about erasing a maze gets a yes unless the test says otherwise.
    void SetUp() override
    {
        BoardFixture::SetUp();
        theMaze.setSize(8, 6, false);
        form->resetBoard();
        form->drawBoard();
        form->history->restart();
        answer = true;
    }
    // The main board's pixel in the middle of a cell's room, at 2 pixels a cell.
    static QPoint at(int x, int y) { return {1 + 2 * x, 1 + 2 * y}; }
    // One move goes straight to the end point. The cells passed over get no event of their own, so
    // the board has to fill them in.
    void drag(Qt::MouseButton button, QPoint from, QPoint to)
    {
        press(form->Board, button, from);
        moveHeld(form->Board, button, to);
        release(form->Board, button, to);
    }
    void click(QPoint where)
    {
        press(form->Board, Qt::LeftButton, where);
        release(form->Board, Qt::LeftButton, where);
    }
};

TEST_F(ShapeTools, TheToolChoiceGoesToBothBoards)
{
    // Comparing after each trigger catches a choice that reaches only the main board. TR comes
    // last, which leaves Roads chosen for the check after the loop.
    for (QAction *tool : {form->TS, form->TE, form->TX, form->TR}) {
        tool->trigger();
        EXPECT_TRUE(tool->isChecked());
        EXPECT_EQ(form->stroke.tool, zoom->stroke.tool);
    }
    EXPECT_EQ(BoardTool::Roads, zoom->stroke.tool);
}

TEST_F(ShapeTools, ADragCutsCellsOutAndARightDragPutsThemBackEachOneStep)
{
    form->TS->trigger();
    // Pressed in cell 1 and moved once to cell 4: cells 1 to 4 of row 1 go out, the two skipped
    // ones included.
    drag(Qt::LeftButton, at(1, 1), at(4, 1));
    EXPECT_EQ(shapePicture(theMaze), (std::vector<std::string>{"########", "#....###", "########", "########",
                                                                "########", "########"}));
    EXPECT_EQ(slate, pixelAt(form->Board, 1 + 2 * 2, 1 + 2 * 1)) << "an outside cell is one flat colour";
    // Pixel (6, 4) is the corner where four cells meet. It is slate although the two cells below
    // it are inside.
    EXPECT_EQ(slate, pixelAt(form->Board, 2 + 2 * 2, 2 + 2 * 1));

    drag(Qt::RightButton, at(2, 1), at(3, 1));
    EXPECT_EQ(shapePicture(theMaze)[1], "#.##.###");
    EXPECT_EQ(white, pixelAt(form->Board, 1 + 2 * 2, 1 + 2 * 1));

    form->U2->trigger();
    EXPECT_EQ(shapePicture(theMaze)[1], "#....###") << "the right drag was one step";
    form->U2->trigger();
    EXPECT_EQ(shapePicture(theMaze)[1], "########") << "the left drag was one step";
    // Undoing back to the starting shape also takes back the unsaved mark.
    EXPECT_TRUE(theMaze.saved);
}

TEST_F(ShapeTools, CuttingACellTakesItsRoadsAndTheFacingOnes)
{
    // The road links cells 0 to 5 of row 2. A link is kept as one bit in each of its two cells, so
    // a cut must also clear the neighbours' bits.
    theMaze.drawRoadLine(0, 2, 5, 2, true);
    form->TS->trigger();
    click(at(3, 2));
    // Equality, not a bit test: no road bit may stay beside OUTSIDE.
    EXPECT_EQ(OUTSIDE, theMaze.cellAt(3, 2));
    EXPECT_FALSE(theMaze.cellAt(2, 2) & ROAD_RIGHT);
    EXPECT_FALSE(theMaze.cellAt(4, 2) & ROAD_LEFT);
    // The link between cells 1 and 2 does not touch the cut cell and stays.
    EXPECT_TRUE(theMaze.cellAt(1, 2) & ROAD_RIGHT);
}

TEST_F(ShapeTools, EntranceAndExitArePlacedByAClickAndRefusedWhereTheyCannotGo)
{
    form->TS->trigger();
    // This cell is cut first so that the exit tool has an outside cell to be refused on.
    click(at(0, 5));
    form->TE->trigger();
    click(at(4, 3));
    EXPECT_TRUE(theMaze.cellAt(4, 3) & ENTRANCE);
    EXPECT_EQ(QStringLiteral("入口を (4, 3) にしました"), form->statusText());
    EXPECT_EQ(green, pixelAt(form->Board, 1 + 2 * 4, 1 + 2 * 3));

    form->TX->trigger();
    click(at(4, 3));
    EXPECT_FALSE(theMaze.cellAt(4, 3) & EXIT);
    EXPECT_EQ(QStringLiteral("入口と出口は別のマスにしてください"), form->statusText());
    click(at(0, 5));
    // Still exactly OUTSIDE, so the refused click left no exit bit behind.
    EXPECT_EQ(OUTSIDE, theMaze.cellAt(0, 5));
    EXPECT_EQ(QStringLiteral("迷路の外のマスには置けません"), form->statusText());
    click(at(6, 0));
    EXPECT_TRUE(theMaze.cellAt(6, 0) & EXIT);

    // Each placing is one step of its own.
    form->U2->trigger();
    EXPECT_FALSE(theMaze.cellAt(6, 0) & EXIT);
    // The second undo reaches the entrance, which shows that the two refused clicks between the
    // placings added no steps.
    form->U2->trigger();
    EXPECT_FALSE(theMaze.cellAt(4, 3) & ENTRANCE);
}

TEST_F(ShapeTools, F2RefusesAShapeInPartsShowsWhatTheEntranceCannotReachAndGrowsOnceJoined)
{
    form->TS->trigger();
    // Column 4 goes out from top to bottom, leaving a part of 4 x 6 cells on the left and one of 3
    // x 6 on the right.
    drag(Qt::LeftButton, at(4, 0), at(4, 5));
    const std::vector<std::string> cut = shapePicture(theMaze);
    form->M2->trigger();
    EXPECT_EQ(msEdit, theMaze.state);
    EXPECT_EQ(cut, shapePicture(theMaze)) << "nothing changed";
    EXPECT_TRUE(form->statusText().startsWith(QStringLiteral("形が2個の部分に分かれています")))
        << form->statusText().toStdString();
    // No entrance was placed here, and the reach is counted from the left part: cell (6, 2) is cut
    // off, cell (1, 2) is not.
    EXPECT_EQ(orange, pixelAt(form->Board, 1 + 2 * 6, 1 + 2 * 2)) << "a cell the entrance cannot reach";
    EXPECT_EQ(white, pixelAt(form->Board, 1 + 2 * 1, 1 + 2 * 2)) << "a cell it reaches";

    form->HJ->trigger();
    EXPECT_EQ(QStringLiteral("2個の部分をつなぎました"), form->statusText());
    EXPECT_EQ(1, theMaze.checkShape().parts);
    EXPECT_NE(orange, pixelAt(form->Board, 1 + 2 * 6, 1 + 2 * 2)) << "the edit ends the showing";

    form->M2->trigger();
    ASSERT_EQ(msDone, theMaze.state);
    EXPECT_TRUE(isFinishedText(form->statusText(), theMaze));
    EXPECT_EQ("", wordFaults(theMaze));
    EXPECT_EQ("", treeFaults(theMaze));
    // The growth must fill the joined shape and nothing else, so it is measured against the inside
    // cells and not against 8 x 6.
    EXPECT_EQ(theMaze.insideCount(), theMaze.grownCount);

    // Joining was one step: after the maze goes, undo brings the parts back.
    answer = true;
    theMaze.confirmDiscard();
    form->U2->trigger();
    EXPECT_EQ(cut, shapePicture(theMaze));
}

TEST_F(ShapeTools, RefusalsOfF2AreToldAndChangeNothing)
{
    // Row 0 here and rows 1 to 5 in the loop put all 48 cells outside.
    theMaze.drawShapeLine(0, 0, 7, 0, true);
    for (int y = 1; y < 6; ++y)
        theMaze.drawShapeLine(0, y, 7, y, true);
    form->M2->trigger();
    EXPECT_EQ(msEdit, theMaze.state);
    EXPECT_EQ(QStringLiteral("迷路にするマスがありません: すべてのマスが迷路の外です"), form->statusText());
}

TEST_F(ShapeTools, ClearingTheShapeIsOneStep)
{
    theMaze.drawShapeLine(0, 0, 7, 5, true);
    // Restarting after the diagonal is drawn leaves the clearing as the one step to undo.
    form->history->restart();
    const std::int64_t inside = theMaze.insideCount();
    // How many cells a diagonal takes depends on how the line is drawn, so this only makes sure
    // that it cut something. Without a cut, the clearing would have nothing to prove.
    ASSERT_LT(inside, 48);
    form->HC->trigger();
    EXPECT_EQ(48, theMaze.insideCount());
    EXPECT_EQ(QStringLiteral("形を消しました"), form->statusText());
    EXPECT_EQ(white, pixelAt(form->Board, 1, 1));
    form->U2->trigger();
    EXPECT_EQ(inside, theMaze.insideCount());
}

TEST_F(ShapeTools, OverAFinishedMazeTheShapeToolAsksFirstAndNoKeepsTheMaze)
{
    form->M2->trigger();
    ASSERT_EQ(msDone, theMaze.state);
    form->TS->trigger();
    answer = false;
    // With the answer no, neither the press nor the move may cut a cell or end the finished maze.
    drag(Qt::LeftButton, at(1, 1), at(3, 1));
    EXPECT_EQ(msDone, theMaze.state);
    EXPECT_FALSE(theMaze.isOutside(1, 1));
    // The press asks, and the next cell asks again, as a road stroke does.
    ASSERT_EQ(2u, questions.size());
    EXPECT_EQ("生成した迷路を消していいですか？", questions[0]);
    answer = true;
    drag(Qt::LeftButton, at(1, 1), at(3, 1));
    EXPECT_EQ(msEdit, theMaze.state);
    // Cell (2, 1) lies between the press and the move, so the stroke went on after the yes instead
    // of ending with the question.
    EXPECT_TRUE(theMaze.isOutside(2, 1));
}

} // namespace
