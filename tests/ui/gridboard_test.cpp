// SPDX-License-Identifier: MIT
// The main board on the hex, triangle and circle grids: strokes slow and
// fast, the right button, F2, the maze document saved and opened again; and
// the zoom around the pointer and the fit, for every kind.
#include "boardfixture.h"
#include "boards/edithistory.h"
#include "boards/gridpainter.h"
#include "dialogs/paperdialog.h"
#include "grid/gridmazegraph.h"
#include "mazegrade.h"
#include "measurewalk.h"
#include "commandfixture.h"

#include <QCheckBox>
#include <QPushButton>

#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cmath>
#include <deque>
#include <set>

namespace {

struct KindCase {
    const char *name;
    GridSpec spec;
};
// The order matters, as later tests pick grids by index: 0 is the hex grid and 2 the circle. The
// names also serve as file names for the saved documents.
const KindCase kinds[] = {
    {"hex", GridSpec::planar(GridKind::Hex, 14, 12)},
    {"triangle", GridSpec::planar(GridKind::Triangle, 16, 12)},
    {"circle", GridSpec::circle(6)},
};

// The cells reached from `from` through the bits given per cell.
std::set<std::uint32_t> reached(const GridMaze &maze, std::uint32_t from, bool passages)
{
    const GridTopology &topo = maze.topology();
    // This is a breadth-first search in which bit s of a cell stands for the neighbour in slot s.
    // The start is part of the result, so a cell without connections gives a set of one.
    std::set<std::uint32_t> seen{from};
    std::deque<std::uint32_t> todo{from};
    while (!todo.empty()) {
        const std::uint32_t c = todo.front();
        todo.pop_front();
        const std::uint8_t bits = passages ? maze.passages(c) : maze.roads(c);
        // insert().second is true only when the cell is new, so a cell is queued at most once and
        // the search ends even where roads form loops.
        for (int s = 0; s < topo.slotCount(); ++s)
            if ((bits >> s & 1) && seen.insert(topo.neighbour(c, s)).second)
                todo.push_back(topo.neighbour(c, s));
    }
    return seen;
}

// The helpers take points in cell units and turn them into pixels of real mouse events on the main
// board, so the tests read the same for each kind of grid and go through the form's own handlers.
class GridBoard : public BoardFixture {
protected:
    // Gives a test a new blank grid. Restarting the history makes steps() count from zero and
    // leaves nothing of an earlier round to undo. The tool is not reset, so a test that changes it
    // has to set it back.
    void useGrid(const GridSpec &spec)
    {
        form->blockSize = 12;
        form->grid.setGrid(spec);
        form->history->restart();
        form->paintGridBoard();
    }
    // Every cell's roads and shape flags, to compare whole states.
    std::vector<int> cellsNow() const
    {
        // A cell becomes one number, with the roads above the low eight bits and the shape flags
        // in them. A blank grid gives all zeros, which the test of newMaze relies on, and the undo
        // test needs a placed exit to change these numbers too.
        const GridMaze &maze = form->grid.maze();
        std::vector<int> words;
        for (std::uint32_t c = 0; c < maze.cellCount(); ++c)
            words.push_back(maze.roads(c) << 8 | maze.shapeFlags(c));
        return words;
    }
    void click(GridPoint at)
    {
        press(form->Board, Qt::LeftButton, pixelOf(at));
        release(form->Board, Qt::LeftButton, pixelOf(at));
    }
    QPoint pixelOf(GridPoint p) const
    {
        // Mouse events carry whole pixels, so the exact position is rounded to the nearest one.
        const QPointF q = GridPainter::toPixel(p, form->blockSize);
        return {int(std::lround(q.x())), int(std::lround(q.y()))};
    }
    // From a to b in cell units, in `moves` moves of the pointer.
    void stroke(Qt::MouseButton button, GridPoint a, GridPoint b, int moves)
    {
        press(form->Board, button, pixelOf(a));
        // Counting from 1 to moves puts the last move exactly on b. With 4 moves the pointer stops
        // at a quarter, a half, three quarters and the end; with 1 it jumps straight from a to b,
        // as a fast hand would.
        for (int i = 1; i <= moves; ++i) {
            const double t = double(i) / moves;
            moveHeld(form->Board, button, pixelOf({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}));
        }
        release(form->Board, button, pixelOf(b));
    }
    // The cells under the segment, sampled finely.
    std::set<std::uint32_t> cellsUnder(GridPoint a, GridPoint b) const
    {
        std::set<std::uint32_t> cells;
        // 401 samples, both ends included. Points that fall in no cell, as can happen near a
        // ragged or round edge, are skipped.
        for (int i = 0; i <= 400; ++i) {
            const double t = i / 400.0;
            const std::uint32_t c = form->grid.geometry().cellAtPoint({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
            if (c != GridTopology::none)
                cells.insert(c);
        }
        return cells;
    }
    // A segment across the middle of the grid, a little off the cells' rows.
    std::pair<GridPoint, GridPoint> across() const
    {
        // The line starts 0.6 cells in from one side at 45 percent of the height and ends 0.6
        // cells before the other at 55 percent. The slight slope makes it pass through more than
        // one row.
        const GridGeometry &g = form->grid.geometry();
        return {{0.6, g.extentY() * 0.45}, {g.extentX() - 0.6, g.extentY() * 0.55}};
    }
};

TEST_F(GridBoard, StrokesLayTheRoadsOfEveryCellPassedAndTheRightButtonErasesThem)
{
    // Each grid is crossed once in 200 small moves and once in a single jump. The result must be
    // joined up in both cases, so the board has to fill in the cells between two distant pointer
    // positions.
    for (const KindCase &k : kinds)
        for (const int moves : {200, 1}) {
            SCOPED_TRACE(testing::Message() << k.name << ", " << moves << " moves");
            useGrid(k.spec);
            const auto [a, b] = across();
            stroke(Qt::LeftButton, a, b, moves);
            const GridMaze &maze = form->grid.maze();
            const GridGeometry &g = form->grid.geometry();
            // The ends are looked up from the geometry and not from the maze, which keeps the
            // expectation independent of what the stroke drew.
            const std::uint32_t first = g.cellAtPoint(a), last = g.cellAtPoint(b);
            const std::set<std::uint32_t> joined = reached(maze, first, false);
            EXPECT_TRUE(joined.count(last)) << "the roads join the stroke's ends without a gap";
            for (const std::uint32_t c : cellsUnder(a, b))
                EXPECT_TRUE(joined.count(c)) << "cell " << c << " under the path has no road";
            // Only cells near the path get roads: a walk fills corners, nothing more.
            EXPECT_LE(joined.size(), cellsUnder(a, b).size() * 2);
            EXPECT_FALSE(form->grid.saved);

            // The erasing stroke takes the same path with the same number of moves. As nothing
            // else has been drawn, no cell of the grid may have a road afterwards.
            stroke(Qt::RightButton, a, b, moves);
            for (std::uint32_t c = 0; c < maze.cellCount(); ++c)
                EXPECT_EQ(maze.roads(c), 0) << "cell " << c;
        }
}

TEST_F(GridBoard, ShapeToolCutsAlongThePathAndTheEndsGoWhereClicked)
{
    for (const KindCase &k : kinds) {
        SCOPED_TRACE(k.name);
        useGrid(k.spec);
        const auto [a, b] = across();
        form->setTool(BoardTool::Shape);
        // A single move is the hard case for the shape tool: the cells between press and move must
        // be cut although the pointer never stopped in them.
        stroke(Qt::LeftButton, a, b, 1);
        for (const std::uint32_t c : cellsUnder(a, b))
            EXPECT_TRUE(form->grid.maze().isOutside(c)) << "cell " << c;
        stroke(Qt::RightButton, a, b, 1);
        for (const std::uint32_t c : cellsUnder(a, b))
            EXPECT_FALSE(form->grid.maze().isOutside(c)) << "cell " << c;

        // Cell 3 can be used as the entrance because the right-button stroke has just brought the
        // cut cells back into the shape.
        const GridPoint at = form->grid.geometry().centre(3);
        form->setTool(BoardTool::Entrance);
        press(form->Board, Qt::LeftButton, pixelOf(at));
        release(form->Board, Qt::LeftButton, pixelOf(at));
        EXPECT_EQ(form->grid.maze().entranceCell(), 3u);
        form->setTool(BoardTool::Roads);
    }
}

// Each stroke, shape stroke, placed end and shape command is one step of the
// history; undo brings back the cells as they were, redo as they became, the
// board is painted again, and the saved state follows the history.
TEST_F(GridBoard, UndoTakesBackOneStrokeShapeEditOrEndAtATime)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const KindCase &k : kinds) {
        SCOPED_TRACE(k.name);
        useGrid(k.spec);
        const GridGeometry &g = form->grid.geometry();
        const auto [a, b] = across();
        // states[i] holds the cells after edit i: 0 blank, 1 road, 2 shape cut, 3 exit, 4 parts
        // joined. Undo and redo are compared against this list.
        std::vector<std::vector<int>> states{cellsNow()};
        stroke(Qt::LeftButton, a, b, 30);
        states.push_back(cellsNow());
        form->setTool(BoardTool::Shape);
        // A shape stroke crossing the road: it cuts the road's cells too.
        stroke(Qt::LeftButton, {g.extentX() * 0.5, 0.3}, {g.extentX() * 0.5, g.extentY() - 0.3}, 4);
        states.push_back(cellsNow());
        form->setTool(BoardTool::Exit);
        const GridMaze &maze = form->grid.maze();
        std::uint32_t end = 1;
        // The exit needs a cell that is inside the shape and is neither of the present ends;
        // otherwise the click could be refused or change nothing.
        while (maze.isOutside(end) || end == maze.entranceCell() || end == maze.exitCell())
            ++end;
        click(g.centre(end));
        states.push_back(cellsNow());
        form->setTool(BoardTool::Roads);
        // The shape stroke above ran from near the top to near the bottom, so there are parts to
        // join. This is a command and not a stroke, and it must still count as one step.
        form->joinShapeParts();
        states.push_back(cellsNow());
        // Each edit must have changed something. An edit without effect would let the undo checks
        // pass without testing anything.
        for (std::size_t i = 1; i < states.size(); ++i)
            ASSERT_NE(states[i], states[i - 1]) << "edit " << i << " changed nothing";
        // Five states mean four edits, so a drag of 30 moves has to be one step and not 30.
        ASSERT_EQ(form->history->steps(), int(states.size()) - 1);
        const QString path = dir.filePath(QString::fromLatin1(k.name) + QStringLiteral(".json"));
        form->saveGridTo(path);
        ASSERT_TRUE(form->grid.saved);

        // copy() takes the pixels themselves, so the picture kept here stays as it is while the
        // board goes on painting.
        const QImage joined = form->Board->image().copy();
        for (std::size_t i = states.size() - 1; i > 0; --i) {
            ASSERT_TRUE(form->U2->isEnabled());
            form->U2->trigger();
            EXPECT_EQ(cellsNow(), states[i - 1]) << "undo " << i;
            // The document was saved after the last edit, so each state before it differs from the
            // file. Only when redo arrives at that point again may the grid count as saved.
            EXPECT_FALSE(form->grid.saved);
        }
        EXPECT_FALSE(form->U2->isEnabled());
        // cellsNow() does not ask for the exit cell, so its return to the default place is checked
        // on its own.
        EXPECT_EQ(form->grid.maze().exitCell(), form->grid.maze().topology().defaultExit());
        const QImage blank = form->Board->image().copy();
        for (std::size_t i = 1; i < states.size(); ++i) {
            form->R1->trigger();
            EXPECT_EQ(cellsNow(), states[i]) << "redo " << i;
        }
        EXPECT_TRUE(form->grid.saved) << "back at the state saved";
        // Cell by cell the board comes out as painted whole.
        EXPECT_EQ(form->Board->image(), joined) << "the board shows the state redone";
        // Guards the comparison above: if the blank board looked the same as the finished one,
        // equal pictures would prove nothing.
        EXPECT_NE(blank, joined);
    }
}

// 新規作成 on the other grids clears roads, shape and ends as one step, and
// the cleared grid counts as saved; a finished maze is dropped first.
TEST_F(GridBoard, NewClearsTheGridAsOneStep)
{
    useGrid(kinds[2].spec);
    const auto [a, b] = across();
    stroke(Qt::LeftButton, a, b, 10);
    form->setTool(BoardTool::Shape);
    // A click without a move is enough to cut a cell, so the grid now has both a road and a
    // changed shape to be cleared.
    click(form->grid.geometry().centre(40));
    form->setTool(BoardTool::Roads);
    const std::vector<int> edited = cellsNow();
    QTemporaryDir dir;
    form->saveGridTo(dir.filePath(QStringLiteral("c.json")));
    ASSERT_TRUE(form->grid.saved) << "so that only the finished maze is asked about";
    form->makeMaze();
    ASSERT_TRUE(form->grid.maze().done());
    theMaze.setQuestion([](const std::string &) { return true; });
    form->newMaze();
    // The handler is taken out again as soon as newMaze has used it, so no later question is
    // answered by it.
    theMaze.setQuestion(nullptr);
    EXPECT_FALSE(form->grid.maze().done());
    EXPECT_EQ(cellsNow(), std::vector<int>(edited.size(), 0));
    EXPECT_TRUE(form->grid.saved);
    // A single undo must bring back the road and the cut cell together, which shows that the
    // clearing was recorded as one step.
    form->U2->trigger();
    EXPECT_EQ(cellsNow(), edited);
}

TEST_F(GridBoard, F2GrowsAPerfectMazeThatTheDocumentBringsBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const KindCase &k : kinds) {
        SCOPED_TRACE(k.name);
        useGrid(k.spec);
        const auto [a, b] = across();
        stroke(Qt::LeftButton, a, b, 50);
        form->makeMaze();
        const GridMaze &maze = form->grid.maze();
        ASSERT_TRUE(maze.done());
        // Each passage is seen from both of its cells, hence the halving below. The count alone
        // does not prove a tree; together with the next check, that all inside cells can be
        // reached from the entrance, it leaves no room for a loop.
        std::int64_t halfEdges = 0;
        for (std::uint32_t c = 0; c < maze.cellCount(); ++c)
            halfEdges += std::popcount(unsigned(maze.passages(c)));
        EXPECT_EQ(halfEdges / 2, maze.insideCount() - 1) << "a tree has one passage fewer than cells";
        EXPECT_EQ(std::int64_t(reached(maze, maze.entranceCell(), true).size()), maze.insideCount());
        // The finished text tells the grade and the answer's cells, as on the square grid.
        const MazeMeasures m = measureMaze(GridMazeGraph(maze));
        EXPECT_EQ(form->statusText(), QStringLiteral("迷路が完成しました　難しさ %1・答え %2 マス")
                                          .arg(MazeGrade::of(m))
                                          .arg(maze.answerPath().size()));
        EXPECT_TRUE(form->I1->isEnabled());
        // The answer shows in red somewhere on the board.
        bool redSeen = false;
        const QImage &picture = form->Board->image();
        // The mask drops the alpha byte so that just the colour is compared, and both loops stop
        // at the first red pixel.
        for (int y = 0; y < picture.height() && !redSeen; ++y)
            for (int x = 0; x < picture.width() && !redSeen; ++x)
                redSeen = (picture.pixel(x, y) & 0xffffff) == red;
        EXPECT_TRUE(redSeen);

        // Passages and answer are copied into containers of their own, because the form's grid is
        // about to be replaced.
        std::vector<std::uint8_t> passages(maze.cellCount());
        for (std::uint32_t c = 0; c < maze.cellCount(); ++c)
            passages[c] = maze.passages(c);
        const std::vector<std::uint32_t> answerCells = maze.answerPath();
        const QString path = dir.filePath(QString::fromLatin1(k.name) + QStringLiteral(".json"));
        form->saveGridTo(path);
        EXPECT_TRUE(form->grid.saved);
        // A hex grid of 10 by 10 matches none of the cases, so the spec, passages and answer
        // compared below can only have come from the file.
        form->grid.setGrid(GridSpec::planar(GridKind::Hex, 10, 10));
        form->openGridFile(path);
        ASSERT_TRUE(form->grid.active());
        EXPECT_EQ(form->grid.spec(), k.spec);
        ASSERT_TRUE(form->grid.maze().done());
        for (std::uint32_t c = 0; c < maze.cellCount(); ++c)
            EXPECT_EQ(form->grid.maze().passages(c), passages[c]) << "cell " << c;
        EXPECT_EQ(form->grid.maze().answerPath(), answerCells);
        EXPECT_EQ(form->fileName, path);
    }
}

TEST_F(GridBoard, F2GrowsToTheDifficultyChosenAndThePaperTakesTheGrade)
{
    // The same hex grid appears with grade 4 and with grade 2, which shows that the result follows
    // the wish and not just the size of the grid.
    const struct {
        GridSpec spec;
        int grade;
    } cases[] = {
        {GridSpec::planar(GridKind::Hex, 20, 20), 4}, {GridSpec::planar(GridKind::Hex, 20, 20), 2},
        {GridSpec::circle(10), 3}, {GridSpec::planar(GridKind::Triangle, 20, 16), 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(gridKindName(c.spec.kind)) + " grade " + std::to_string(c.grade));
        useGrid(c.spec);
        form->wantedGrade = c.grade;
        form->makeMaze();
        const GridMaze &maze = form->grid.maze();
        ASSERT_TRUE(maze.done());
        // The grade is measured anew from the finished maze, so neither the form's setting nor its
        // status text is taken on trust.
        EXPECT_EQ(MazeGrade::of(measureMaze(GridMazeGraph(maze))), c.grade);
        EXPECT_EQ(form->statusText(), QStringLiteral("迷路が完成しました　難しさ %1・答え %2 マス")
                                          .arg(c.grade)
                                          .arg(maze.answerPath().size()));
        // The grade box ticked in the paper dialog of PDFで保存, the file dialog cancelled.
        ModalScript::run([&] { form->D2->trigger(); },
                         {[&](QWidget *w) {
                              // The steps of the script handle the dialogs in the order they open:
                              // first the paper dialog, then the file dialog. A widget of another
                              // type makes the cast give null and the step stops there.
                              auto *dialog = qobject_cast<TPaperDialog *>(w);
                              ASSERT_NE(nullptr, dialog);
                              dialog->GradeBox->setChecked(true);
                              QTest::mouseClick(dialog->OK, Qt::LeftButton);
                          },
                          cancelFile()});
        // The paper settings must be kept although no file was written, and they hold the grade as
        // a number, not just the tick of the box.
        EXPECT_EQ(form->paperChoice().grade, c.grade);
        // The maze kept is the one the document saves: its seed grows it again.
        ASSERT_TRUE(form->grid.seed().has_value());
        // No roads were drawn in this test, so spec and seed are enough to grow the same maze.
        // step() returns false when the maze is finished, which ends the empty loop.
        GridMaze again(c.spec);
        ASSERT_TRUE(again.startGeneration(*form->grid.seed()));
        while (again.step()) {
        }
        EXPECT_EQ(again.answerPath(), maze.answerPath());
    }
    form->wantedGrade = 0;
}

TEST_F(GridBoard, ABadDocumentChangesNothing)
{
    QTemporaryDir dir;
    useGrid(kinds[0].spec);
    const QString path = dir.filePath(QStringLiteral("bad.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text is valid JSON with a known format name, so it is the version number that must lead
    // to the refusal.
    file.write("{\"format\": \"tavolix-maze\", \"version\": 99}");
    file.close();
    form->openGridFile(path);
    EXPECT_EQ(form->grid.spec(), kinds[0].spec);
    // Only the beginning is compared: the message gives the file name without its folder, and the
    // reason in the bracket is left open.
    EXPECT_TRUE(form->statusText().startsWith(QStringLiteral("読み込みに失敗しました: bad.json ("))) << form->statusText().toStdString();
}

// Zoom keeps the grid's point under the pointer; the fit shows the whole grid.
TEST_F(GridBoard, ZoomKeepsThePointUnderThePointerAndTheFitShowsTheWholeGrid)
{
    form->resize(700, 560);
    form->show();
    // The square grid is not in kinds because it takes another path: it lives in theMaze, and
    // grid.clear() sends the form back to it.
    const std::vector<KindCase> all = {{"square", GridSpec::planar(GridKind::Square, 60, 50)}, kinds[0], kinds[1],
                                       kinds[2]};
    for (const KindCase &k : all) {
        SCOPED_TRACE(k.name);
        if (k.spec.kind == GridKind::Square) {
            form->grid.clear();
            theMaze.setSize(60, 50, true);
            form->blockSize = 4;
            form->redrawBoard();
        } else {
            useGrid(k.spec);
            form->blockSize = 4;
            form->redrawBoard();
        }
        // Layout and scroll bars change only when events are handled. Without this the positions
        // mapped below would belong to the previous size.
        QApplication::processEvents();
        QScrollArea *area = form->ScrollBox1;
        // The steps build on one another, two zooms in and one out, each starting from the size
        // the last one left.
        for (const int steps : {3, 5, -2}) {
            const QPoint inView(area->viewport()->width() / 3, area->viewport()->height() / 2);
            const QPoint pixel = form->Board->mapFrom(area->viewport(), inView);
            const int before = form->blockSize;
            // Turns the pixel into cell units by taking off the margin and dividing by the block
            // size. On the square grid at size 4, pixel 41 gives (41 - 1) / 4 = 10. This number
            // should be the same before and after the zoom.
            const double ux = (pixel.x() - (k.spec.kind == GridKind::Square ? 1 : GridPainter::margin(before))) / double(before);
            form->zoomWheel(steps, pixel);
            QApplication::processEvents();
            const int after = form->blockSize;
            EXPECT_NE(before, after);
            const QPoint now = form->Board->mapFrom(area->viewport(), inView);
            const double vx = (now.x() - (k.spec.kind == GridKind::Square ? 1 : GridPainter::margin(after))) / double(after);
            // Where the scroll bar could reach: the point stays within a pixel.
            // Where the scroll bar could reach: the point stays within a pixel.
            const double wanted = ux * after + (k.spec.kind == GridKind::Square ? 1 : GridPainter::margin(after)) - inView.x();
            // wanted is the scroll position that would hold the point still. With the point at 10
            // cells, a new size of 10 and the pointer 60 pixels into the view it is 10 * 10 + 1 -
            // 60 = 41. A scroll bar cannot go below zero or past its maximum, so outside that
            // range the point has to move and is not checked.
            if (wanted > 1 && wanted < area->horizontalScrollBar()->maximum() - 1) {
                // One pixel is 1 / after of a cell, so this tolerance allows for the rounding of
                // the scroll position.
                EXPECT_NEAR(ux, vx, 1.0 / after);
            }
        }
        form->zoomToFit();
        QApplication::processEvents();
        EXPECT_LE(form->Board->width(), area->viewport()->width());
        EXPECT_LE(form->Board->height(), area->viewport()->height());
        // Fitting may go beyond maxBlockSize; the outer limit is largestBlockSize, which the last
        // check tests with far more wheel steps than are needed to reach it.
        EXPECT_GT(form->blockSize, TmainForm::maxBlockSize) << "a small grid fills the window";
    }
    form->zoomWheel(100, QPoint(10, 10));
    EXPECT_LE(form->blockSize, TmainForm::largestBlockSize);
}

} // namespace
