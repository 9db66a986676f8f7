// SPDX-License-Identifier: MIT
// The program's windows together, as on a desktop: the main menu's shortcuts
// from whichever window is active, the keyboard given back after a dialog,
// no popup left behind by one, and the finished-maze question of a drag:
// asked over the drag's window, and the held stroke going on after Yes.
#include "commandfixture.h"
#include "boards/edithistory.h"
#include "dialogs/questionbox.h"
#include "app/windowreturn.h"

#include <QAction>
#include <QCompleter>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTimer>

#include <functional>

namespace {

// Every action of the menu bar's menus, submenus included.
QList<QAction *> menuActions(const QList<QAction *> &actions)
{
    QList<QAction *> all;
    for (QAction *action : actions) {
        if (QMenu *menu = action->menu())
            all += menuActions(menu->actions());
        else if (!action->isSeparator())
            all << action;
    }
    return all;
}

// Answers every modal window that opens while it lives with its refusal
// (Cancel, No, the close box), and counts them.
class RefuseModals : public QObject {
public:
    RefuseModals()
    {
        connect(&poll, &QTimer::timeout, this, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                ++refused;
                closeModal(modal);
            }
        });
        poll.start(10);
    }
    int refused = 0;

private:
    QTimer poll;
};

// Both board windows shown, with the program's watch over its dialogs.
class Windows : public Commands {
protected:
    void SetUp() override
    {
        Commands::SetUp();
        qApp->installEventFilter(&windowReturn);
        zoom->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(zoom.get()));
    }
    void TearDown() override
    {
        qApp->removeEventFilter(&windowReturn);
        Commands::TearDown();
    }
    // QWindow::isActive counts the focus of a transient child (the magnified
    // view's, for the main window): what counts here is the application's.
    void activate(QWidget *window)
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 5000));
    }

    // The model's question as the program asks it: a real box.
    void askAsTheProgramDoes()
    {
        theMaze.setQuestion([this](const std::string &text) { return QuestionBox::askForModel(form.get(), text); });
    }

    struct Board {
        const char *name;
        QWidget *window;
        BoardPicture *picture;
        int pixelsACell;
    };
    std::vector<Board> boards() const
    {
        return {{"main board", form.get(), form->Board, form->blockSize}, {"magnified view", zoom.get(), zoom->Board, 10}};
    }
    // The middle of cell (x, y) on a board's picture (the magnified view shows the grid from its corner).
    static QPoint inPicture(const Board &b, int x, int y)
    {
        const int half = b.pixelsACell / 2;
        return QPoint(x * b.pixelsACell + half, y * b.pixelsACell + half);
    }
    static QPoint inWindow(const Board &b, int x, int y) { return b.picture->mapTo(b.window, inPicture(b, x, y)); }

    // A finished maze, the board's window active and the left button pressed on cell (1, 1).
    QWindow *pressOverAFinishedMaze(const Board &b)
    {
        theMaze.clearRoads();
        theMaze.setRoad(4, 4, 2, true);
        enterState(msDone);
        activate(b.window);
        QWindow *window = b.window->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, inWindow(b, 1, 1));
        return window;
    }

    WindowReturn windowReturn;
};

// The magnified view is a tool window of the main window: the window system
// keeps it above the main window (its transient parent), and the questions
// asked over it lie above it in turn.
TEST_F(Windows, TheMagnifiedViewIsAToolWindowOfTheMainWindow)
{
    EXPECT_EQ(Qt::Tool, zoom->windowType());
    ASSERT_NE(nullptr, zoom->windowHandle());
    EXPECT_EQ(form->windowHandle(), zoom->windowHandle()->transientParent());
    EXPECT_FALSE(zoom->testAttribute(Qt::WA_QuitOnClose));
    // Closing it only hides it; the main window goes on.
    EXPECT_TRUE(zoom->close());
    EXPECT_FALSE(zoom->isVisible());
    EXPECT_TRUE(form->isVisible());
    zoom->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(zoom.get()));

    askAsTheProgramDoes();
    theMaze.setRoad(4, 4, 2, true);
    enterState(msDone);
    activate(zoom.get());
    QWindow *over = nullptr;
    ModalScript::run(
        [&] {
            press(zoom->Board, Qt::LeftButton, {15, 15});
            moveHeld(zoom->Board, Qt::LeftButton, {25, 15});
        },
        {[&over](QWidget *w) {
            over = w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
            closeModal(w);
        }});
    release(zoom->Board, Qt::LeftButton, {25, 15});
    EXPECT_EQ(zoom->windowHandle(), over);
    EXPECT_TRUE(zoom->isVisible());
}

TEST_F(Windows, EveryMenuShortcutWorksWhileTheMagnifiedViewIsActive)
{
    // A stroke in the magnified view: unsaved roads, so that new, open and quit
    // ask first (the refusal keeps everything), and a step to undo.
    press(zoom->Board, Qt::LeftButton, {15, 45});
    moveHeld(zoom->Board, Qt::LeftButton, {65, 45});
    release(zoom->Board, Qt::LeftButton, {65, 45});
    ASSERT_FALSE(theMaze.saved);
    form->blockUP(); // so that 縮小 is enabled
    QStringList pressed;
    for (QAction *action : menuActions(form->MainMenu1->actions())) {
        for (const QKeySequence &shortcut : action->shortcuts()) {
            // Ctrl+Shift+Z finds nothing left to redo after Ctrl+Y; the fit's
            // zoom depends on the window's size, checked in gridboard_test.
            if (!action->isEnabled() || action == form->ZF)
                continue;
            SCOPED_TRACE(shortcut.toString().toStdString());
            activate(zoom.get());
            QSignalSpy triggered(action, &QAction::triggered);
            {
                RefuseModals refuse;
                QTest::keyClick(zoom.get(), shortcut[0].key(), shortcut[0].keyboardModifiers());
            }
            EXPECT_EQ(1, triggered.count());
            pressed << shortcut.toString();
            ASSERT_TRUE(form->isVisible());
        }
    }
    for (const char *key : {"F2", "Ctrl+U", "Ctrl+D", "Ctrl+S", "Ctrl+O", "Ctrl+N", "Ctrl+Q", "Ctrl+Z", "Ctrl+Y"})
        EXPECT_TRUE(pressed.contains(QString::fromLatin1(key))) << key;
    // What they did: Ctrl+Z and Ctrl+Y took the stroke back and laid it again,
    // F2 grew a maze from it, Ctrl+U then Ctrl+D left the zoom where it was.
    EXPECT_EQ(msDone, theMaze.state);
    EXPECT_TRUE(theMaze.cellAt(3, 4) & OPEN_RIGHT);
    EXPECT_EQ(3, form->blockSize);
}

TEST_F(Windows, AModalDialogStillBlocksTheShortcuts)
{
    QSignalSpy enlarged(form->U1, &QAction::triggered);
    QTimer::singleShot(0, MazeParam, [] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(MazeParam));
        QTest::keyClick(MazeParam, Qt::Key_U, Qt::ControlModifier);
        QTest::keyClick(MazeParam, Qt::Key_F2);
        MazeParam->reject();
    });
    MazeParam->exec();
    EXPECT_EQ(0, enlarged.count());
    EXPECT_EQ(2, form->blockSize);
    EXPECT_EQ(msEdit, theMaze.state);
}

TEST_F(Windows, TheWindowActiveBeforeADialogIsActiveAfterIt)
{
    QFile existing(path("old.bmp"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    BoxSeen question;
    struct Case {
        const char *name;
        QWidget *activeBefore;
        std::function<void()> command;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"a question asked over the magnified view", zoom.get(),
         [this] { QuestionBox::askYesNo(form.get(), QStringLiteral("生成した迷路を消していいですか？")); },
         {answerBox("はい(&Y)", &question)}},
        {"save as over an existing file", form.get(), [this] { form->saveOtherName(); },
         {chooseFile(folder.path(), QStringLiteral("old.bmp")), replaceFile()}},
        {"the options dialog from the magnified view", zoom.get(), [this] { form->setOpt(); },
         {[](QWidget *w) { static_cast<QDialog *>(w)->reject(); }}},
        {"the size dialog", form.get(), [this] { form->chgSize(); },
         {[](QWidget *w) { static_cast<QDialog *>(w)->reject(); }}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        activate(c.activeBefore);
        ModalScript::run(c.command, c.steps);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == c.activeBefore; }, 1000))
            << "active: " << (QApplication::activeWindow() ? describe(QApplication::activeWindow()).toStdString()
                                                            : std::string("none"));
    }
    EXPECT_GT(QFile(path("old.bmp")).size(), 0) << "the save as did not replace the file";
}

TEST_F(Windows, TheCompletionListClosesWithTheFileDialog)
{
    for (const char *name : {"abc.bmp", "abd.bmp"})
        ASSERT_TRUE(theMaze.saveFile(path(name).toStdString()));
    activate(form.get());
    bool listShown = false;
    ModalScript::run([this] { form->openMaze(); },
                     {[&](QWidget *w) {
                         auto *dialog = qobject_cast<QFileDialog *>(w);
                         ASSERT_NE(nullptr, dialog) << describe(w).toStdString();
                         dialog->setDirectory(folder.path());
                         auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                         ASSERT_NE(nullptr, edit);
                         edit->setFocus();
                         typeText(edit, QStringLiteral("abc"));
                         QWidget *list = edit->completer() ? edit->completer()->popup() : nullptr;
                         ASSERT_NE(nullptr, list);
                         listShown = QTest::qWaitFor([list] { return list->isVisible(); }, 3000);
                         // The keyboard goes to the list while it is open.
                         QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : edit,
                                         Qt::Key_Return);
                     }});
    EXPECT_TRUE(listShown) << "the completion list never opened";
    EXPECT_EQ(path("abc.bmp"), form->fileName);
    QTest::qWait(50);
    EXPECT_EQ(nullptr, QApplication::activePopupWidget());
    // The next shortcut reaches the main window.
    QTest::keyClick(form.get(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(3, form->blockSize);
}

TEST_F(Windows, TheFinishedMazeQuestionOfADragIsAskedOverTheDragsWindow)
{
    askAsTheProgramDoes();
    theMaze.setRoad(4, 4, 2, true);
    enterState(msDone);
    for (const Board &b : boards()) {
        SCOPED_TRACE(b.name);
        activate(b.window);
        QWidget *over = nullptr;
        ModalScript::run(
            [&] {
                press(b.picture, Qt::LeftButton, inPicture(b, 1, 1));
                moveHeld(b.picture, Qt::LeftButton, inPicture(b, 2, 1));
            },
            {[&over](QWidget *w) {
                over = w->parentWidget() ? w->parentWidget()->window() : nullptr;
                closeModal(w); // No: the maze stays
            }});
        release(b.picture, Qt::LeftButton, inPicture(b, 2, 1));
        EXPECT_EQ(b.window, over);
        EXPECT_EQ(msDone, theMaze.state);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == b.window; }, 1000));
    }
}

// Through the window, as the mouse goes: the box blocks the window, and the
// button is still held when Yes is answered from the keyboard.
TEST_F(Windows, AHeldStrokeGoesOnAfterYes)
{
    askAsTheProgramDoes();
    for (const Board &b : boards()) {
        SCOPED_TRACE(b.name);
        QWindow *window = pressOverAFinishedMaze(b);
        ModalScript::run([&] { QTest::mouseMove(window, inWindow(b, 2, 1)); },
                         {[](QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }});
        ASSERT_EQ(msEdit, theMaze.state);
        QTest::mouseMove(window, inWindow(b, 3, 1));
        QTest::mouseMove(window, inWindow(b, 4, 1));
        QTest::mouseMove(window, inWindow(b, 4, 2));
        QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(b, 4, 2));
        // Released: a move with no button lays nothing.
        QTest::mouseMove(window, inWindow(b, 4, 3));
        EXPECT_EQ(ROAD_RIGHT, theMaze.cellAt(1, 1));
        EXPECT_EQ(ROAD_LEFT | ROAD_RIGHT, theMaze.cellAt(3, 1));
        EXPECT_EQ(ROAD_LEFT | ROAD_DOWN, theMaze.cellAt(4, 1));
        EXPECT_EQ(ROAD_UP, theMaze.cellAt(4, 2));
        EXPECT_EQ(nullptr, QWidget::mouseGrabber());
    }
}

// Let go while the question is open: after Yes the window does not keep the
// mouse, and the piece drawn is a step of the history at once, not only when
// the pointer moves again.
TEST_F(Windows, AStrokeLetGoDuringTheQuestionEndsThere)
{
    askAsTheProgramDoes();
    for (const Board &b : boards()) {
        SCOPED_TRACE(b.name);
        QWindow *window = pressOverAFinishedMaze(b);
        form->history->restart();
        ModalScript::run([&] { QTest::mouseMove(window, inWindow(b, 2, 1)); },
                         {[window, &b](QWidget *w) {
                             QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(b, 2, 1));
                             QTest::keyClick(w, Qt::Key_Return);
                         }});
        ASSERT_EQ(msEdit, theMaze.state);
        EXPECT_EQ(nullptr, QWidget::mouseGrabber());
        EXPECT_EQ(1, form->history->steps());
        EXPECT_TRUE(form->U2->isEnabled());
        EXPECT_FALSE(theMaze.saved);
        form->history->undo();
        EXPECT_EQ(0, theMaze.cellAt(1, 1));
        EXPECT_TRUE(theMaze.saved);
        form->history->redo();
        QTest::mouseMove(window, inWindow(b, 3, 1));
        EXPECT_EQ(ROAD_RIGHT, theMaze.cellAt(1, 1));
        EXPECT_EQ(ROAD_LEFT, theMaze.cellAt(2, 1));
    }
}

} // namespace
