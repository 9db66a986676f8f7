// SPDX-License-Identifier: MIT
// A change of the grid's kind through 迷路サイズ is one step of the edit
// history: undo brings back the kind, the size, the roads, the shape and the
// ends that were there, the steps before it still undo, redo goes forward
// again, and the saved state follows. The step keeps only the cells that
// were not blank.
#include "boards/edithistory.h"
#include "boards/griddocument.h"
#include "commandfixture.h"

#include <QComboBox>

namespace {

// Chooses the kind and types its size (the rings alone for a circle), then Enter.
Step chooseGrid(const GridSpec &spec)
{
    return [spec](QWidget *w) {
        auto *dialog = qobject_cast<TSizeDialog *>(w);
        ASSERT_NE(nullptr, dialog) << describe(w).toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        dialog->Kind->setCurrentIndex(dialog->Kind->findData(int(spec.kind)));
        const bool circle = spec.kind == GridKind::Circle;
        std::vector<std::pair<QLineEdit *, int>> fields{{dialog->SizeX, circle ? spec.rings : spec.width}};
        if (!circle)
            fields.push_back({dialog->SizeY, spec.height});
        for (auto [field, value] : fields) {
            field->setFocus();
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, QString::number(value));
        }
        QTest::keyClick(fields.back().first, Qt::Key_Return);
    };
}

// What the window holds and shows.
struct Held {
    GridSpec spec;
    std::vector<CellWord> words;
    std::vector<std::uint8_t> roads, shape;
    std::uint32_t entrance = 0, exit = 0;
    QImage board;
    bool operator==(const Held &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Held &h)
{
    return out << gridKindName(h.spec.kind) << " " << h.spec.width << "x" << h.spec.height << " r" << h.spec.rings
               << ", " << h.words.size() << " words, " << h.roads.size() << " cells, ends " << h.entrance << " "
               << h.exit;
}

class KindUndo : public Commands {
protected:
    Held held() const
    {
        Held h;
        h.board = form->Board->image().copy();
        if (!form->grid.active()) {
            h.spec = GridSpec::planar(GridKind::Square, theMaze.width, theMaze.height);
            h.words.assign(theMaze.cells, theMaze.cells + std::size_t(theMaze.width) * theMaze.height);
            return h;
        }
        const GridMaze &maze = form->grid.maze();
        h.spec = form->grid.spec();
        for (std::uint32_t c = 0; c < maze.cellCount(); ++c) {
            h.roads.push_back(maze.roads(c));
            h.shape.push_back(maze.shapeFlags(c));
        }
        h.entrance = maze.entranceCell();
        h.exit = maze.exitCell();
        return h;
    }

    // The window on a blank grid of that kind and size, with a new history.
    void useGrid(const GridSpec &spec)
    {
        if (spec.kind == GridKind::Square) {
            form->grid.clear();
            theMaze.setSize(spec.width, spec.height, true);
        } else {
            form->blockSize = 8;
            form->grid.setGrid(spec);
        }
        form->history->restart();
        form->redrawBoard();
        form->updateActions();
    }

    // One step: roads along a walk of neighbours from a cell (`first` of the
    // cells in reading order), and on the second edit a cell cut out and the
    // entrance moved, as the tools make them.
    void edit(int n)
    {
        form->history->openStroke();
        if (!form->grid.active()) {
            if (n == 0) {
                theMaze.drawRoadLine(2, 3, 12, 3, true);
                theMaze.drawRoadLine(12, 3, 12, 9, true);
            } else {
                theMaze.setOutside(0, 0, true);
                ASSERT_TRUE(theMaze.setEntrance(4, 0));
            }
        } else {
            GridMaze &maze = form->grid.maze();
            const GridTopology &topo = maze.topology();
            std::vector<std::uint32_t> walk{topo.cellCount() / 3 + std::uint32_t(n) * 7};
            for (int i = 0; i < 8; ++i)
                for (int s = 0; s < topo.slotCount(); ++s) {
                    const std::uint32_t next = topo.neighbour(walk.back(), s);
                    if (next != GridTopology::none && std::find(walk.begin(), walk.end(), next) == walk.end()) {
                        walk.push_back(next);
                        break;
                    }
                }
            maze.drawRoadPath(walk, true);
            if (n > 0) {
                maze.setOutside(topo.cellCount() - 2, true);
                ASSERT_TRUE(maze.setEntrance(walk.back()));
            }
            form->paintGridBoard();
        }
        form->history->closeStroke();
    }

    void undo() { form->U2->trigger(); }
    void redo() { form->R1->trigger(); }
    bool saved() const { return form->grid.active() ? form->grid.saved : theMaze.saved; }
};

}

TEST_F(KindUndo, AChangeOfKindIsOneStepThatUndoesExactly)
{
    const struct {
        const char *name;
        GridSpec from, to;
    } cases[] = {
        {"square to hex", GridSpec::planar(GridKind::Square, 30, 20), GridSpec::planar(GridKind::Hex, 24, 20)},
        {"circle to square", GridSpec::circle(12), GridSpec::planar(GridKind::Square, 30, 20)},
        {"triangle to circle", GridSpec::planar(GridKind::Triangle, 30, 20), GridSpec::circle(8)},
        // The square model still holds the roads of the case before, which never come back.
        {"hex to a square of the size the model has", GridSpec::planar(GridKind::Hex, 20, 20),
         GridSpec::planar(GridKind::Square, 30, 20)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        useGrid(c.from);
        std::vector<Held> states{held()};
        edit(0);
        states.push_back(held());
        edit(1);
        states.push_back(held());
        ASSERT_FALSE(saved());

        BoxSeen box;
        ModalScript::run([&] { form->chgSize(); }, {answerBox("OK", &box), chooseGrid(c.to)});
        ASSERT_EQ(c.to, held().spec);
        EXPECT_EQ(QStringLiteral("迷路サイズを変更すると、編集内容は消えます。変更してよろしいですか？"),
                  box.text);
        // The blank grid counts as saved, as after 新規作成, and has no file name.
        EXPECT_TRUE(saved());
        EXPECT_TRUE(form->fileName.isEmpty());
        states.push_back(held());
        edit(0);
        states.push_back(held());
        EXPECT_EQ(4, form->history->steps());

        for (int i = 3; i >= 0; --i) {
            SCOPED_TRACE(testing::Message() << "undone to state " << i);
            ASSERT_TRUE(form->U2->isEnabled());
            undo();
            EXPECT_EQ(states[std::size_t(i)], held());
            EXPECT_EQ(i == 3, saved());
        }
        EXPECT_FALSE(form->U2->isEnabled());
        for (int i = 1; i <= 4; ++i) {
            SCOPED_TRACE(testing::Message() << "redone to state " << i);
            ASSERT_TRUE(form->R1->isEnabled());
            redo();
            EXPECT_EQ(states[std::size_t(i)], held());
            EXPECT_EQ(i == 3, saved());
        }
        EXPECT_FALSE(form->R1->isEnabled());
    }
}

// A new size of the same kind still starts a new history.
TEST_F(KindUndo, ANewSizeOfTheSameKindStartsANewHistory)
{
    for (const GridSpec &from : {GridSpec::planar(GridKind::Square, 30, 20), GridSpec::circle(12)}) {
        SCOPED_TRACE(gridKindName(from.kind));
        useGrid(from);
        edit(0);
        const GridSpec to = from.kind == GridKind::Circle ? GridSpec::circle(9) : GridSpec::planar(from.kind, 40, 25);
        BoxSeen box;
        ModalScript::run([&] { form->chgSize(); }, {answerBox("OK", &box), chooseGrid(to)});
        ASSERT_EQ(to, held().spec);
        EXPECT_EQ(0, form->history->steps());
        EXPECT_TRUE(saved());
    }
}

namespace {

// The history over a 1000 x 1000 grid without views.
class BigKindUndo : public ::testing::Test {
protected:
    void SetUp() override
    {
        theMaze.attachViews(nullptr, nullptr);
        theMaze.state = msEdit;
        theMaze.setSize(1000, 1000, false);
        history.attachGrid(&document);
    }
    void TearDown() override
    {
        document.clear();
        theMaze.setSize(100, 100, false);
    }

    GridDocument document;
    EditHistory history;
};

}

TEST_F(BigKindUndo, TheStepKeepsTheCellsThatWereNotBlankAndNoMore)
{
    history.openStroke();
    theMaze.drawRoadLine(0, 500, 999, 500, true);
    history.closeStroke();
    const std::size_t oneRow = history.bytesKept();

    history.changeKind(GridSpec::planar(GridKind::Hex, 1000, 1000));
    ASSERT_TRUE(document.active());
    // The square's row again, not its million words (two megabytes and more).
    EXPECT_LT(history.bytesKept(), 3 * oneRow);
    // A blank grid replaced keeps next to nothing.
    const std::size_t withHex = history.bytesKept();
    history.changeKind(GridSpec::circle(500));
    EXPECT_LT(history.bytesKept() - withHex, 1000u);

    history.undo();
    ASSERT_EQ(GridKind::Hex, document.spec().kind);
    history.undo();
    ASSERT_FALSE(document.active());
    EXPECT_EQ(ROAD_LEFT | ROAD_RIGHT, theMaze.cellAt(500, 500));
    EXPECT_EQ(0, theMaze.cellAt(500, 499));
    history.undo();
    EXPECT_EQ(0, theMaze.cellAt(500, 500));
    EXPECT_FALSE(history.canUndo());
}
