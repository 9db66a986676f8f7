// The program's windows together, as on a desktop: the main menu's shortcuts
// from whichever window is active.
#include "boardfixture.h"
#include "modalscript.h"
#include "param.h"

#include <QAction>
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

class Windows : public BoardFixture {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        MazeParam = new TMazeParam(form.get());
        form->show();
        zoom->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(zoom.get()));
    }
    void TearDown() override
    {
        MazeParam = nullptr; // goes with the main window
        BoardFixture::TearDown();
    }
    void activate(QWidget *window)
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
};

TEST_F(Windows, EveryMenuShortcutWorksWhileTheMagnifiedViewIsActive)
{
    // Unsaved roads: new, open and quit ask first, and the refusal keeps everything.
    theMaze.drawRoadLine(3, 4, 6, 4, true);
    form->blockUP(); // so that 縮小 is enabled
    QStringList pressed;
    for (QAction *action : menuActions(form->MainMenu1->actions())) {
        if (action->shortcut().isEmpty() || !action->isEnabled())
            continue;
        SCOPED_TRACE(action->text().toStdString());
        activate(zoom.get());
        QSignalSpy triggered(action, &QAction::triggered);
        {
            RefuseModals refuse;
            const QKeyCombination key = action->shortcut()[0];
            QTest::keyClick(zoom.get(), key.key(), key.keyboardModifiers());
        }
        EXPECT_EQ(1, triggered.count());
        pressed << action->shortcut().toString();
        ASSERT_TRUE(form->isVisible());
    }
    for (const char *key : {"F2", "Ctrl+U", "Ctrl+D", "Ctrl+S", "Ctrl+O", "Ctrl+N", "Ctrl+Q"})
        EXPECT_TRUE(pressed.contains(QString::fromLatin1(key))) << key;
    // What they did: F2 grew a maze, Ctrl+U then Ctrl+D left the zoom where it was.
    EXPECT_EQ(msDone, theMaze.state);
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

} // namespace
