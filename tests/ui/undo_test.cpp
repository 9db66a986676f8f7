// SPDX-License-Identifier: MIT
// The edit history: strokes of both windows and 新規作成 undone and redone
// from the keyboard, through a finished maze and back, the saved state
// following the history, and the caps that drop the oldest steps.
#include "commandfixture.h"
#include "boards/edithistory.h"
#include "mazecheck.h"

#include <QAction>

namespace {

// The centre pixel of cell (x, y) on the main board at blockSize 2.
QPoint cellPixel(int x, int y) { return QPoint(x * 2 + 1, y * 2 + 1); }

class UndoHistory : public Commands {
protected:
    void SetUp() override
    {
        Commands::SetUp();
        zoom->centerOn(0, 0);
        zoom->resetBoard();
        zoom->drawBoard();
    }

    // A left-button stroke from cell to cell on the main board (2 pixels a cell) or the view (10).
    void strokeOn(BoardPicture *board, std::vector<QPoint> cells, Qt::MouseButton button = Qt::LeftButton)
    {
        const int size = board == form->Board ? 2 : 10;
        const auto pixel = [&](QPoint c) { return QPoint(c.x() * size + size / 2, c.y() * size + size / 2); };
        press(board, button, pixel(cells.front()));
        for (std::size_t i = 1; i < cells.size(); ++i)
            moveHeld(board, button, pixel(cells[i]));
        release(board, button, pixel(cells.back()));
    }
    // The keys go to the active window; a question box that closed may have left none.
    void activate()
    {
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void undoKey()
    {
        activate();
        QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    }
    void redoKey(bool shifted = false)
    {
        activate();
        if (shifted)
            QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        else
            QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier);
    }
    std::vector<CellWord> words() const
    {
        return std::vector<CellWord>(theMaze.cells, theMaze.cells + std::size_t(theMaze.width) * theMaze.height);
    }
    // Whether the close asks the unsaved-roads question; a question is answered キャンセル.
    bool closeAsks()
    {
        BoxSeen box;
        bool closes = true;
        if (theMaze.saved)
            ModalScript::run([&] { closes = form->closeQuery(); }, {});
        else
            ModalScript::run([&] { closes = form->closeQuery(); }, {answerBox("キャンセル", &box)});
        EXPECT_EQ(theMaze.saved, closes);
        return !closes;
    }
};

// What the grid and both boards show.
struct Shown {
    std::vector<CellWord> words;
    QImage main, magnified;
    bool operator==(const Shown &) const = default;
};

}

TEST_F(UndoHistory, FourStrokesInBothWindowsUndoneAndRedoneFromTheKeyboard)
{
    const auto shown = [&] { return Shown{words(), form->Board->image().copy(), zoom->Board->image().copy()}; };
    std::vector<Shown> states = {shown()};
    strokeOn(form->Board, {{1, 1}, {8, 1}});
    states.push_back(shown());
    strokeOn(form->Board, {{2, 0}, {2, 5}, {6, 5}});
    states.push_back(shown());
    strokeOn(form->Board, {{1, 1}, {4, 1}}, Qt::RightButton);
    states.push_back(shown());
    strokeOn(zoom->Board, {{7, 3}, {7, 9}, {12, 9}});
    states.push_back(shown());
    EXPECT_EQ(4, form->history->steps());
    EXPECT_TRUE(closeAsks());

    for (int i = 3; i >= 0; --i) {
        SCOPED_TRACE(testing::Message() << "undone to state " << i);
        undoKey();
        EXPECT_TRUE(states[std::size_t(i)] == shown());
    }
    EXPECT_TRUE(allPixels(form->Board, 0, 0, 201, 201, white));
    EXPECT_FALSE(form->U2->isEnabled());
    EXPECT_TRUE(form->R1->isEnabled());
    // Back at the state last saved (the blank grid at start): closing asks nothing.
    EXPECT_TRUE(theMaze.saved);
    EXPECT_FALSE(closeAsks());

    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(testing::Message() << "redone to state " << i);
        redoKey(i % 2 == 0);
        EXPECT_TRUE(states[std::size_t(i)] == shown());
    }
    EXPECT_FALSE(form->R1->isEnabled());
    EXPECT_TRUE(closeAsks());
}

TEST_F(UndoHistory, SavedFollowsTheHistoryToTheStateLastSaved)
{
    form->fileName = path("roads.bmp");
    strokeOn(form->Board, {{1, 1}, {5, 1}});
    form->saveMaze();
    ASSERT_TRUE(theMaze.saved);
    strokeOn(form->Board, {{1, 3}, {5, 3}});
    EXPECT_FALSE(theMaze.saved);
    undoKey();
    EXPECT_TRUE(theMaze.saved);
    EXPECT_FALSE(closeAsks());
    // Past the saved state, before it: unsaved.
    undoKey();
    EXPECT_FALSE(theMaze.saved);
    EXPECT_TRUE(closeAsks());
    redoKey();
    EXPECT_TRUE(theMaze.saved);

    // A stroke that changes nothing (erasing where there is no road) adds no step and keeps them saved.
    const int steps = form->history->steps();
    strokeOn(form->Board, {{1, 7}, {9, 7}}, Qt::RightButton);
    EXPECT_EQ(steps, form->history->steps());
    EXPECT_TRUE(theMaze.saved);
    EXPECT_TRUE(form->R1->isEnabled()) << "the undone stroke can still be redone";

    // A new stroke from before the saved state: the saved state can no longer be reached.
    undoKey();
    strokeOn(form->Board, {{1, 5}, {5, 5}});
    EXPECT_FALSE(form->R1->isEnabled());
    undoKey();
    EXPECT_FALSE(theMaze.saved);
    EXPECT_TRUE(closeAsks());
}

TEST_F(UndoHistory, NewIsOneStepAndItsBlankGridCountsAsSaved)
{
    strokeOn(form->Board, {{1, 1}, {5, 1}});
    strokeOn(zoom->Board, {{3, 3}, {3, 6}});
    const std::vector<CellWord> drawn = words();
    BoxSeen box;
    ModalScript::run([&] { form->newMaze(); }, {answerBox("OK", &box)});
    EXPECT_EQ(std::vector<CellWord>(drawn.size(), 0), words());
    EXPECT_TRUE(theMaze.saved);
    EXPECT_EQ(3, form->history->steps());

    undoKey();
    EXPECT_EQ(drawn, words());
    EXPECT_FALSE(theMaze.saved);
    EXPECT_EQ(black, pixelAt(form->Board, 7, 3));
    redoKey();
    EXPECT_EQ(std::vector<CellWord>(drawn.size(), 0), words());
    EXPECT_TRUE(theMaze.saved);
    EXPECT_EQ(white, pixelAt(form->Board, 7, 3));
    // A blank grid made new again changes nothing: no step.
    ModalScript::run([&] { form->newMaze(); }, {});
    EXPECT_EQ(3, form->history->steps());
}

TEST_F(UndoHistory, OpenAndANewSizeStartANewHistory)
{
    strokeOn(form->Board, {{1, 1}, {5, 1}});
    form->fileName = path("roads.bmp");
    form->saveMaze();
    strokeOn(form->Board, {{1, 3}, {5, 3}});
    form->saveMaze();
    ASSERT_EQ(2, form->history->steps());
    ModalScript::run([&] { form->openMaze(); }, {chooseFile(folder.path(), QStringLiteral("roads.bmp"))});
    EXPECT_EQ(0, form->history->steps());
    EXPECT_FALSE(form->U2->isEnabled());

    strokeOn(form->Board, {{1, 5}, {5, 5}});
    BoxSeen box;
    ModalScript::run([&] { form->chgSize(); },
                     {answerBox("OK", &box), typeSize(QStringLiteral("20"), QStringLiteral("30"))});
    ASSERT_EQ(20, theMaze.width);
    EXPECT_EQ(0, form->history->steps());
    EXPECT_TRUE(theMaze.saved);
}

TEST_F(UndoHistory, ThroughAFinishedMazeAndBack)
{
    strokeOn(form->Board, {{0, 0}, {9, 0}});
    ModalScript::run([&] { form->makeMaze(); }, {});
    ASSERT_EQ(msDone, theMaze.state);
    // Both items are off while the maze is shown, and the keys do nothing.
    EXPECT_FALSE(form->U2->isEnabled());
    EXPECT_FALSE(form->R1->isEnabled());
    const std::vector<CellWord> maze = words();
    undoKey();
    EXPECT_EQ(maze, words());
    EXPECT_EQ(msDone, theMaze.state);

    // Yes to erase the maze: the history goes on from the roads.
    answer = true;
    strokeOn(form->Board, {{0, 2}, {9, 2}});
    ASSERT_EQ(msEdit, theMaze.state);
    EXPECT_TRUE(form->U2->isEnabled());
    undoKey();
    EXPECT_EQ(0, theMaze.cellAt(5, 2));
    EXPECT_EQ(ROAD_LEFT | ROAD_RIGHT, theMaze.cellAt(5, 0));
    undoKey();
    EXPECT_EQ(std::vector<CellWord>(words().size(), 0), words());
    redoKey();
    redoKey();
    EXPECT_EQ(ROAD_LEFT | ROAD_RIGHT, theMaze.cellAt(5, 0));
    EXPECT_EQ(ROAD_LEFT | ROAD_RIGHT, theMaze.cellAt(5, 2));
    EXPECT_EQ("", wordFaults(theMaze));
}

// A key pressed while the button is still held ends the stroke first, so that
// the stroke so far is one step of its own.
TEST_F(UndoHistory, UndoDuringAStrokeEndsItFirst)
{
    strokeOn(form->Board, {{1, 1}, {5, 1}});
    press(form->Board, Qt::LeftButton, cellPixel(1, 3));
    moveHeld(form->Board, Qt::LeftButton, cellPixel(5, 3));
    undoKey();
    EXPECT_EQ(0, theMaze.cellAt(3, 3));
    EXPECT_EQ(ROAD_LEFT | ROAD_RIGHT, theMaze.cellAt(3, 1));
    // The drag goes on as a new stroke from where it stood.
    moveHeld(form->Board, Qt::LeftButton, cellPixel(5, 6));
    release(form->Board, Qt::LeftButton, cellPixel(5, 6));
    EXPECT_EQ(ROAD_UP | ROAD_DOWN, theMaze.cellAt(5, 4));
    EXPECT_EQ(2, form->history->steps());
}

namespace {

// The history alone over a grid without views.
class HistoryCaps : public ::testing::Test {
protected:
    void SetUp() override
    {
        theMaze.attachViews(nullptr, nullptr);
        theMaze.state = msEdit;
        theMaze.setSize(1000, 1000, false);
    }
    void TearDown() override { theMaze.setSize(100, 100, false); }

    // Row y laid or erased as one stroke.
    static void rowStroke(EditHistory &history, int y, bool on)
    {
        history.openStroke();
        theMaze.drawRoadLine(0, y, theMaze.width - 1, y, on);
        history.closeStroke();
    }
};

}

TEST_F(HistoryCaps, AThousandStepsAtMostTheOldestDroppedFirst)
{
    EditHistory history;
    for (int y = 0; y <= 1000; ++y)
        rowStroke(history, y % 1000, y < 1000);
    EXPECT_EQ(1000, history.steps());
    while (history.canUndo())
        history.undo();
    // The first stroke could not be undone: its row is still laid, every other is blank.
    EXPECT_EQ(ROAD_LEFT | ROAD_RIGHT, theMaze.cellAt(500, 0));
    EXPECT_EQ(0, theMaze.cellAt(500, 1));
    EXPECT_EQ(0, theMaze.cellAt(500, 999));
}

TEST_F(HistoryCaps, SixtyFourMebibytesAtMost)
{
    EditHistory history;
    // Each stroke changes every word of the grid: about 8 MB a step.
    const auto wholeGrid = [&](bool on) {
        history.openStroke();
        for (int y = 0; y < 1000; ++y)
            theMaze.drawRoadLine(0, y, 999, y, on);
        history.closeStroke();
    };
    for (int i = 0; i < 9; ++i)
        wholeGrid(i % 2 == 0);
    EXPECT_EQ(8, history.steps());
    EXPECT_LE(history.bytesKept(), EditHistory::byteLimit);
    EXPECT_GT(history.bytesKept(), 8 * 8'000'000u);
}

TEST_F(HistoryCaps, TheSavedStateMovesWithTheStepsKeptAndGoesWithADroppedOne)
{
    EditHistory measure;
    rowStroke(measure, 0, true);
    const std::size_t oneStep = measure.bytesKept();
    theMaze.setSize(1000, 1000, false);

    // Room for two row steps.
    EditHistory history(nullptr, EditHistory::stepLimit, oneStep * 2 + oneStep / 2);
    rowStroke(history, 1, true);
    rowStroke(history, 2, true);
    history.markSaved();
    rowStroke(history, 3, true); // the first step goes
    ASSERT_EQ(2, history.steps());
    history.undo();
    EXPECT_TRUE(theMaze.saved);
    history.redo();
    EXPECT_FALSE(theMaze.saved);
    rowStroke(history, 4, true); // the second goes; the saved state is now where the history begins
    ASSERT_EQ(2, history.steps());
    history.undo();
    history.undo();
    EXPECT_TRUE(theMaze.saved);
    EXPECT_EQ(ROAD_LEFT | ROAD_RIGHT, theMaze.cellAt(9, 2));
    EXPECT_EQ(0, theMaze.cellAt(9, 3));

    // Saved at the newest step, which then falls out of the history too: no
    // state counts as saved any more.
    history.redo();
    history.redo();
    history.markSaved();
    rowStroke(history, 5, true);
    rowStroke(history, 6, true);
    rowStroke(history, 7, true);
    for (int i = 0; i < 2; ++i) {
        history.undo();
        EXPECT_FALSE(theMaze.saved);
    }
    EXPECT_FALSE(history.canUndo());
}
