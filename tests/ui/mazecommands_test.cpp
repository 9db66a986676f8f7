// SPDX-License-Identifier: MIT
// The maze menu's commands worked as a person would: the size command with
// its dialog, the generation options and F2 with its progress.
#include "commandfixture.h"
#include "boards/edithistory.h"
#include "mazecheck.h"
#include "mazegrade.h"
#include "mazerandom.h"
#include "measurewalk.h"
#include "squaremazegraph.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QStatusBar>
#include <QWindow>

#include <functional>
#include <new>
#include <set>

namespace {

using MazeCommands = Commands;

// The status texts in the order the status line painted them.
class PaintedTexts : public QObject {
public:
    explicit PaintedTexts(QLabel *label) : label(label) { label->installEventFilter(this); }
    ~PaintedTexts() override { label->removeEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == label && event->type() == QEvent::Paint)
            texts << label->text();
        return false;
    }

private:
    QLabel *label;
};

// ---- the size command ---------------------------------------------------------

TEST_F(MazeCommands, SizeInputIsCheckedInOrder)
{
    struct Case {
        const char *width, *height, *status;
        int newWidth, newHeight; // 100 x 100 when refused
    };
    const Case cases[] = {
        {"abc", "50", "横幅の値が異常です。", 100, 100},
        {"", "50", "横幅の値が異常です。", 100, 100},
        {"-20", "50", "横幅の値が異常です。", 100, 100},
        {"5", "x", "縦幅の値が異常です。", 100, 100},
        {"1001", "5", "横幅の値は１０００以下にしてください。", 100, 100},
        {"9", "100", "横幅の値は１０以上にしてください。", 100, 100},
        {"1001", "100", "横幅の値は１０００以下にしてください。", 100, 100},
        {"100", "9", "縦幅の値は１０以上にしてください", 100, 100},
        {"100", "1001", "縦幅の値は１０００以下にしてください", 100, 100},
        {"10", "1000", "迷路の大きさを変更しました", 10, 1000},
        {"1000", "10", "迷路の大きさを変更しました", 1000, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.width << "\" x \"" << c.height << '"');
        theMaze.setSize(100, 100, true);
        drawRoad(true);
        form->fileName = path("kept.bmp");
        form->setStatusText(QStringLiteral("x"));
        QStringList shown;
        ModalScript::run([&] { form->S2->trigger(); },
                         {typeSize(QString::fromUtf8(c.width), QString::fromUtf8(c.height), &shown)});
        EXPECT_EQ(QStringList({QStringLiteral("100"), QStringLiteral("100")}), shown);
        EXPECT_EQ(QString::fromUtf8(c.status), form->statusText());
        EXPECT_EQ(c.newWidth, theMaze.width);
        EXPECT_EQ(c.newHeight, theMaze.height);
        const bool resized = c.newWidth != 100;
        EXPECT_EQ(!resized, roadThere());
        EXPECT_EQ(resized ? QString() : path("kept.bmp"), form->fileName);
        EXPECT_EQ(QSize(c.newWidth * 2 + 1, c.newHeight * 2 + 1), form->Board->image().size());
    }
}

TEST_F(MazeCommands, PresetFillsBothFieldsAndOkResizes)
{
    QStringList afterPreset;
    ModalScript::run([&] { form->chgSize(); }, {[&](QWidget *w) {
                         auto *dialog = qobject_cast<TSizeDialog *>(w);
                         ASSERT_NE(nullptr, dialog);
                         const QPoint at(10, 10);
                         QContextMenuEvent click(QContextMenuEvent::Mouse, at, dialog->SizeY->mapToGlobal(at));
                         QApplication::sendEvent(dialog->SizeY, &click);
                         ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog->PopupMenu));
                         QTest::mouseClick(dialog->PopupMenu, Qt::LeftButton, {},
                                           dialog->PopupMenu->actionGeometry(dialog->A4).center());
                         afterPreset = {dialog->SizeX->text(), dialog->SizeY->text()};
                         ASSERT_TRUE(dialog->isVisible());
                         QTest::mouseClick(dialog->OK, Qt::LeftButton);
                     }});
    EXPECT_EQ(QStringList({QStringLiteral("257"), QStringLiteral("170")}), afterPreset);
    EXPECT_EQ(257, theMaze.width);
    EXPECT_EQ(170, theMaze.height);
    EXPECT_EQ(QStringLiteral("迷路の大きさを変更しました"), form->statusText());
    EXPECT_EQ(QSize(515, 341), form->Board->image().size());
}

TEST_F(MazeCommands, CancelAndTheCloseBoxChangeNothing)
{
    struct Case {
        const char *how;
        std::function<void(TSizeDialog *)> close;
    };
    const Case cases[] = {
        {"Cancel", [](TSizeDialog *d) { QTest::mouseClick(d->Cancel, Qt::LeftButton); }},
        {"close box", [](TSizeDialog *d) { d->windowHandle()->close(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        theMaze.setSize(128, 80, true);
        drawRoad(true);
        form->fileName = path("kept.bmp");
        form->setStatusText(QStringLiteral("x"));
        QStringList shown;
        ModalScript::run([&] { form->chgSize(); }, {[&](QWidget *w) {
                             auto *dialog = qobject_cast<TSizeDialog *>(w);
                             ASSERT_NE(nullptr, dialog);
                             shown = {dialog->SizeX->text(), dialog->SizeY->text()};
                             dialog->SizeX->setText(QStringLiteral("30"));
                             dialog->SizeY->setText(QStringLiteral("40"));
                             c.close(dialog);
                         }});
        EXPECT_EQ(QStringList({QStringLiteral("128"), QStringLiteral("80")}), shown);
        EXPECT_EQ(128, theMaze.width);
        EXPECT_EQ(80, theMaze.height);
        EXPECT_TRUE(roadThere());
        EXPECT_EQ(path("kept.bmp"), form->fileName);
        EXPECT_EQ(QStringLiteral("x"), form->statusText());
    }
}

// 設定 with the size as it was is no change of size: the roads, their unsaved
// state and the file name stay.
TEST_F(MazeCommands, TheSameSizeAgainChangesNothing)
{
    drawRoad(false);
    form->history->markUnsaved();
    form->fileName = path("kept.bmp");
    form->setStatusText(QStringLiteral("x"));
    BoxSeen box;
    ModalScript::run([&] { form->chgSize(); },
                     {answerBox("OK", &box), typeSize(QStringLiteral("100"), QStringLiteral("100"))});
    EXPECT_EQ(100, theMaze.width);
    EXPECT_EQ(100, theMaze.height);
    EXPECT_TRUE(roadThere());
    EXPECT_FALSE(theMaze.saved);
    EXPECT_EQ(path("kept.bmp"), form->fileName);
    EXPECT_EQ(QStringLiteral("x"), form->statusText());
    EXPECT_EQ(black, pixelAt(form->Board, 4 * 2 + 1, 4 * 2 + 1));
}

// The magnified view follows the grid to any size, through 迷路サイズ and
// through a file of another size: its range inside the new grid, its cells
// painted, its drags drawing, and after F2 no wall beyond the grid.
TEST_F(MazeCommands, TheMagnifiedViewFollowsEveryNewSize)
{
    Tavolix small;
    small.setSize(30, 20, false);
    small.drawRoadLine(2, 3, 12, 3, true);
    ASSERT_TRUE(small.saveFile(path("small.bmp").toStdString()));
    struct Case {
        const char *how;
        std::function<void()> resize;
        int width, height;
    };
    const Case cases[] = {
        {"迷路サイズ", [&] {
             ModalScript::run([&] { form->chgSize(); }, {typeSize(QStringLiteral("20"), QStringLiteral("15"))});
         }, 20, 15},
        {"a file opened", [&] { form->openMazeFile(path("small.bmp").toStdString()); }, 30, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        theMaze.state = msEdit;
        theMaze.viewsSyncState();
        theMaze.setSize(100, 100, true);
        form->history->restart();
        zoom->centerOn(90, 90);
        zoom->resetBoard();
        zoom->drawBoard();
        zoom->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(zoom.get()));
        c.resize();
        ASSERT_EQ(c.width, theMaze.width);
        EXPECT_EQ(0, zoom->viewLeft);
        EXPECT_EQ(0, zoom->viewTop);
        EXPECT_EQ(c.width, zoom->viewRight);
        EXPECT_EQ(c.height, zoom->viewBottom);
        // Painted in the editing style: the grid lines of cell (0, 0), and
        // white beyond the last cell.
        EXPECT_TRUE(allPixels(zoom->Board, 0, 0, 11, 1, black));
        EXPECT_TRUE(allPixels(zoom->Board, 10, 1, 11, 10, black));
        EXPECT_TRUE(allPixels(zoom->Board, c.width * 10 + 2, 0, zoom->Board->width(), 10, white));
        if (c.width == 30) {
            EXPECT_EQ(black, pixelAt(zoom->Board, 5 * 10 + 5, 3 * 10 + 5)) << "the file's road";
        }

        // A drag in the view draws on the new grid.
        press(zoom->Board, Qt::LeftButton, QPoint(15, 75));
        moveHeld(zoom->Board, Qt::LeftButton, QPoint(65, 75));
        release(zoom->Board, Qt::LeftButton, QPoint(65, 75));
        EXPECT_EQ(ROAD_LEFT | ROAD_RIGHT, theMaze.cellAt(3, 7));
        EXPECT_EQ(black, pixelAt(zoom->Board, 35, 75));

        // F2: the walls end with the grid.
        ModalScript::run([&] { form->makeMaze(); }, {});
        ASSERT_EQ(msDone, theMaze.state);
        EXPECT_EQ(black, pixelAt(zoom->Board, c.width * 10 - 1, 5)) << "the grid's right wall";
        EXPECT_TRUE(allPixels(zoom->Board, c.width * 10 + 1, 0, zoom->Board->width(), c.height * 10, white));
        zoom->hide();
    }
}

// ---- the generation options ---------------------------------------------------

TEST_F(MazeCommands, OptionsDialogCarriesTheTwoOptions)
{
    struct Case {
        const char *how;
        int straightness, wallStop;        // in the model before
        int shownStraight, shownStop;      // the sliders on opening
        Qt::Key straightKey, stopKey;      // pressed on each slider
        std::function<void(TMazeParam *)> close;
        int newStraightness, newWallStop;  // in the model after
    };
    const auto ok = [](TMazeParam *d) { QTest::mouseClick(d->OkButton, Qt::LeftButton); };
    // The first row is the dialog's first opening, its sliders at 0 until then;
    // every later row opens on the model's values, not where the row before left the sliders.
    const Case cases[] = {
        {"OK untouched", 10, 1, 9, 1, Qt::Key_unknown, Qt::Key_unknown, ok, 10, 1},
        {"left and right ends", 10, 1, 9, 1, Qt::Key_Home, Qt::Key_End, ok, 1, 10},
        {"right and left ends", 4, 7, 3, 7, Qt::Key_End, Qt::Key_Home, ok, 21, 0},
        {"Cancel", 1, 10, 0, 10, Qt::Key_End, Qt::Key_Home,
         [](TMazeParam *d) { QTest::mouseClick(d->CancelButton, Qt::LeftButton); }, 1, 10},
        {"close box", 6, 4, 5, 4, Qt::Key_PageDown, Qt::Key_PageUp,
         [](TMazeParam *d) { d->windowHandle()->close(); }, 6, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        theMaze.straightness = c.straightness;
        theMaze.wallStop = c.wallStop;
        int shownStraight = -1, shownStop = -1;
        ModalScript::run([&] { form->P1->trigger(); }, {[&](QWidget *w) {
                             auto *dialog = qobject_cast<TMazeParam *>(w);
                             ASSERT_NE(nullptr, dialog);
                             ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
                             shownStraight = dialog->Straight->value();
                             shownStop = dialog->Stop->value();
                             for (auto [slider, key] : {std::pair{dialog->Straight, c.straightKey},
                                                        std::pair{dialog->Stop, c.stopKey}}) {
                                 slider->setFocus();
                                 if (key != Qt::Key_unknown)
                                     QTest::keyClick(slider, key);
                             }
                             c.close(dialog);
                         }});
        EXPECT_EQ(c.shownStraight, shownStraight);
        EXPECT_EQ(c.shownStop, shownStop);
        EXPECT_EQ(c.newStraightness, theMaze.straightness);
        EXPECT_EQ(c.newWallStop, theMaze.wallStop);
    }
}

TEST_F(MazeCommands, TheDifficultyChosenIsTheGradeF2GrowsTo)
{
    // Chosen in the options dialog: the combo box's item k is grade k, 0 any maze.
    const auto choose = [&](int item, bool ok) {
        ModalScript::run([&] { form->P1->trigger(); }, {[&](QWidget *w) {
                             auto *dialog = qobject_cast<TMazeParam *>(w);
                             ASSERT_NE(nullptr, dialog);
                             dialog->Difficulty->setCurrentIndex(item);
                             QTest::mouseClick(ok ? dialog->OkButton : dialog->CancelButton, Qt::LeftButton);
                         }});
    };
    choose(4, false);
    EXPECT_EQ(0, form->wantedGrade) << "Cancel keeps any maze";
    for (const int grade : {4, 1, 5}) {
        SCOPED_TRACE(grade);
        choose(grade, true);
        ASSERT_EQ(grade, form->wantedGrade);
        // Yes to throwing the last maze away.
        answer = true;
        form->M2->trigger();
        ASSERT_EQ(msDone, theMaze.state);
        EXPECT_EQ(grade, MazeGrade::of(measureMaze(SquareMazeGraph(theMaze))));
        EXPECT_EQ("", treeFaults(theMaze));
        EXPECT_EQ("", answerFaults(theMaze));
        EXPECT_TRUE(isFinishedText(form->statusText(), theMaze));
        EXPECT_TRUE(form->statusText().contains(QStringLiteral("難しさ %1・").arg(grade))) << form->statusText().toStdString();
    }
    choose(0, true);
    EXPECT_EQ(0, form->wantedGrade);
}

TEST_F(MazeCommands, AGradeThatDoesNotComeOutLeavesTheClosestAndSaysSo)
{
    // Roads along the top row and down every column: a tree over the whole
    // grid, so every growing keeps it as it is, a comb whose answer is the
    // shortest way, grade 1.
    theMaze.setSize(10, 10, true);
    theMaze.drawRoadLine(0, 0, 9, 0, true);
    for (int x = 0; x < 10; ++x)
        theMaze.drawRoadLine(x, 0, x, 9, true);
    form->wantedGrade = 5;
    form->M2->trigger();
    ASSERT_EQ(msDone, theMaze.state);
    EXPECT_TRUE(form->statusText().startsWith(QStringLiteral("迷路が完成しました　難しさ 1・答え ")))
        << form->statusText().toStdString();
    EXPECT_TRUE(form->statusText().endsWith(QStringLiteral("（難しさ 5 は 5000 回で出ず）"))) << form->statusText().toStdString();
}

// ---- F2 -----------------------------------------------------------------------

int percentOf(const QString &text)
{
    static const QString prefix = QStringLiteral("迷路生成 ");
    if (!text.startsWith(prefix) || !text.endsWith('%'))
        return -1;
    bool ok = false;
    const int n = text.mid(prefix.size(), text.size() - prefix.size() - 1).toInt(&ok);
    return ok ? n : -1;
}

TEST_F(MazeCommands, F2ShowsTheProgressAndEndsWithTheFinishedMaze)
{
    auto *label = form->StatusBar->findChild<QLabel *>();
    ASSERT_NE(nullptr, label);
    ASSERT_EQ(form->statusText(), label->text());
    drawRoad(false);
    form->fileName = path("kept.bmp");
    mazeRandom::seed(7);
    QTest::qWait(20);

    PaintedTexts painted(label);
    ModalScript::run([&] { form->M2->trigger(); }, {});
    const QStringList whileRunning = painted.texts;
    QTest::qWait(50);

    // The texts painted while the command ran: the board's own "迷路描画中..."
    // at each change of state, and the percentages from 0% on, at most one a
    // frame, so a fast F2 may skip some, 100% included.
    QStringList progress;
    for (const QString &text : whileRunning) {
        if (text != QStringLiteral("迷路描画中..."))
            progress << text;
    }
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(QStringLiteral("迷路生成 0%"), progress.first());
    for (qsizetype i = 1; i < progress.size(); ++i) {
        SCOPED_TRACE(progress[i].toStdString());
        const int before = percentOf(progress[i - 1]), now = percentOf(progress[i]);
        EXPECT_GE(now, before);
        EXPECT_LE(now, 100);
    }
    // A percentage is painted once, not again for every step that leaves it as it is.
    for (qsizetype i = 1; i < whileRunning.size(); ++i) {
        if (whileRunning[i] != QStringLiteral("迷路描画中...")) {
            EXPECT_NE(whileRunning[i - 1], whileRunning[i]) << "painted twice in a row";
        }
    }

    ASSERT_FALSE(painted.texts.isEmpty());
    EXPECT_TRUE(isFinishedText(painted.texts.last(), theMaze));
    EXPECT_TRUE(isFinishedText(form->statusText(), theMaze));
    EXPECT_EQ(msDone, theMaze.state);
    EXPECT_EQ(10000, theMaze.grownCount);
    EXPECT_TRUE(form->I1->isEnabled());
    EXPECT_TRUE(form->J1->isEnabled());
    EXPECT_EQ(path("kept.bmp"), form->fileName);
    // The finished style: black border and corners, the answer in red from the entrance to the exit.
    EXPECT_EQ(black, pixelAt(form->Board, 0, 0));
    EXPECT_EQ(black, pixelAt(form->Board, 2, 2));
    EXPECT_EQ(red, pixelAt(form->Board, 1, 1));
    EXPECT_EQ(red, pixelAt(form->Board, 199, 199));
    EXPECT_TRUE(questions.empty());
}

// A view that fails on its n-th repaint of a cell, as a step whose memory
// runs out half way through the growing would.
class FailingView : public BoardView {
public:
    explicit FailingView(int failAt) : left(failAt) {}
    void drawCell(int, int) override
    {
        if (--left == 0)
            throw std::bad_alloc();
    }
    void resetBoard() override {}
    void drawBoard() override {}
    void syncState() override {}

private:
    int left;
};

// F2 leaves the carved cells unpainted until the repaint of the next state;
// a step that fails before then must still leave the board showing every
// word as it is.
TEST_F(MazeCommands, F2ThatFailsHalfWayLeavesTheBoardShowingTheWords)
{
    drawRoad(false);
    FailingView failing(3000);
    theMaze.attachViews(form.get(), &failing);
    mazeRandom::seed(7);
    EXPECT_THROW(form->makeMaze(), std::bad_alloc);
    ASSERT_EQ(msGrow, theMaze.state);
    ASSERT_GT(theMaze.grownCount, 700);
    const QImage shown = form->Board->image().copy();
    form->drawBoard();
    EXPECT_EQ(form->Board->image(), shown);
}

// The magnified view is not told of single cells during F2 either; after a
// failed step it too shows every word as it is.
TEST_F(MazeCommands, F2ThatFailsHalfWayLeavesTheMagnifiedViewShowingTheWords)
{
    drawRoad(false);
    FailingView failing(3000);
    theMaze.attachViews(&failing, zoom.get());
    mazeRandom::seed(7);
    EXPECT_THROW(form->makeMaze(), std::bad_alloc);
    ASSERT_EQ(msGrow, theMaze.state);
    const QImage shown = zoom->Board->image().copy();
    zoom->drawBoard();
    EXPECT_EQ(zoom->Board->image(), shown);
    EXPECT_TRUE(zoom->cellsWanted);
}

TEST_F(MazeCommands, F2OverAFinishedMazeAsksOnlyWhetherToThrowItAway)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        theMaze.state = msEdit;
        theMaze.viewsSyncState();
        theMaze.clearRoads();
        mazeRandom::seed(11);
        finishMaze(false);
        const std::vector<CellWord> before(theMaze.cells, theMaze.cells + 100 * 100);
        const QImage board = form->Board->image();
        form->setStatusText(QStringLiteral("x"));
        questions.clear();
        answer = yes;
        mazeRandom::seed(12);
        // No question about the unsaved roads: growing keeps them.
        ModalScript::run([&] { form->M2->trigger(); }, {});
        EXPECT_EQ(std::vector<std::string>{"生成した迷路を消していいですか？"}, questions);
        EXPECT_EQ(msDone, theMaze.state);
        EXPECT_FALSE(theMaze.saved);
        EXPECT_TRUE(roadThere());
        EXPECT_TRUE(isFinishedText(form->statusText(), theMaze));
        // No keeps the very maze and picture; Yes grows another one.
        EXPECT_EQ(!yes, before == std::vector<CellWord>(theMaze.cells, theMaze.cells + 100 * 100));
        if (!yes) {
            EXPECT_EQ(board, form->Board->image());
        }
    }
}

// F2 and Yes at the question, again and again within a second, with no seed
// given: each press grows a maze not seen before in this run.
TEST_F(MazeCommands, F2AgainAtOnceGrowsANewMaze)
{
    finishMaze(false);
    answer = true;
    std::set<std::vector<CellWord>> seen{std::vector<CellWord>(theMaze.cells, theMaze.cells + 100 * 100)};
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE(press);
        questions.clear();
        ModalScript::run([&] { form->M2->trigger(); }, {});
        ASSERT_EQ(std::vector<std::string>{"生成した迷路を消していいですか？"}, questions);
        ASSERT_EQ(msDone, theMaze.state);
        EXPECT_TRUE(seen.insert(std::vector<CellWord>(theMaze.cells, theMaze.cells + 100 * 100)).second)
            << "the same maze again";
    }
}

} // namespace
