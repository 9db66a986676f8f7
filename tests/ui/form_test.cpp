// SPDX-License-Identifier: MIT
// The main window: its state at start-up, its menus, the zoom commands, the
// board's pixels to cells and status texts, the double-click into the
// magnified view and what the board shows after the finished-maze question.
#include "boardfixture.h"
#include "dialogs/questionbox.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QTimer>

using MainWindow = BoardFixture;

// The form is checked as the fixture leaves it, before any show() or input. The rest of this file
// depends on these values: block size 2, an editing state, and zoom out disabled because 2 is the
// smallest size.
TEST_F(MainWindow, StartsWithABlankHundredByHundredGrid)
{
    EXPECT_EQ(QStringLiteral("Tavolix"), form->windowTitle());
    EXPECT_EQ(100, theMaze.width);
    EXPECT_EQ(100, theMaze.height);
    EXPECT_TRUE(theMaze.saved);
    EXPECT_EQ(2, form->blockSize);
    EXPECT_EQ(msEdit, form->shownState);
    EXPECT_TRUE(form->fileName.isEmpty());
    EXPECT_FALSE(form->stroke.dblClicked);
    // The picture is cells times block size plus one more pixel, here 100 * 2 + 1 = 201. The
    // widget has the same size, so a pixel of the board is a pixel of the image.
    EXPECT_EQ(QSize(201, 201), form->Board->image().size());
    EXPECT_EQ(QSize(201, 201), form->Board->size());
    EXPECT_TRUE(allPixels(form->Board, 0, 0, 201, 201, white));
    EXPECT_EQ(QStringLiteral("マウスで道を作り、Ｆ２を押すと迷路が出来ます"), form->statusText());
    EXPECT_TRUE(form->U1->isEnabled());
    EXPECT_FALSE(form->D1->isEnabled());
    EXPECT_FALSE(form->I1->isEnabled());
    EXPECT_FALSE(form->J1->isEnabled());
    // The fixture creates both windows hidden. Tests that need real geometry, focus or window
    // events have to call show() themselves.
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(zoom->isVisible());
}

TEST_F(MainWindow, LayoutAtDesignSize)
{
    form->show();
    // The sizes below hold only once the window has been laid out, so the test waits for it to be
    // exposed and stops here if that fails.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The client area below the menu bar: scroll box over a 19-pixel status bar.
    EXPECT_EQ(688, form->ScrollBox1->width());
    EXPECT_EQ(415, form->ScrollBox1->height());
    EXPECT_EQ(688, form->StatusBar->width());
    EXPECT_EQ(19, form->StatusBar->height());
    EXPECT_EQ(QPoint(0, 0), form->Board->pos());
    EXPECT_EQ(QStringLiteral("ステータスを表示します"), form->StatusBar->toolTip());
    EXPECT_EQ(QStringLiteral("ＭＳ Ｐゴシック"), form->font().family());
    EXPECT_EQ(12, form->font().pixelSize());
}

TEST_F(MainWindow, MenusWithCaptionsShortcutsAndSeparators)
{
    EXPECT_EQ(QStringLiteral("ファイル(&F)"), form->F1->title());
    EXPECT_EQ(QStringLiteral("編集(&E)"), form->E2->title());
    EXPECT_EQ(QStringLiteral("迷路(&M)"), form->E1->title());
    EXPECT_EQ(QStringLiteral("道具(&T)"), form->T1->title());
    EXPECT_EQ(QStringLiteral("形(&H)"), form->H1->title());
    // The menu bar stores one action per menu, and menu() on that action leads back to the menu.
    // Comparing by position therefore fixes the order of the menus as well as their presence.
    const QList<QAction *> bar = form->MainMenu1->actions();
    ASSERT_EQ(5, bar.size());
    EXPECT_EQ(form->F1, bar[0]->menu());
    EXPECT_EQ(form->E2, bar[1]->menu());
    EXPECT_EQ(form->E1, bar[2]->menu());
    EXPECT_EQ(form->T1, bar[3]->menu());
    EXPECT_EQ(form->H1, bar[4]->menu());

    // The five arrays share this unnamed struct. Rows stand in the order of the menu and
    // separators have rows of their own, so adding, moving or removing an item means changing the
    // same place here. Separators are listed as enabled because that is the default of a QAction.
    const struct {
        QAction *item;
        const char *caption; // null for a separator
        const char *shortcut;
        bool enabled;
    } file[] = {
        {form->N1, "新規作成(&N)", "Ctrl+N", true},
        {form->O1, "開く(&O)", "Ctrl+O", true},
        {form->N2, nullptr, "", true},
        {form->S1, "保存(&S)", "Ctrl+S", true},
        {form->N5, "別名で保存(&A)", "", true},
        {form->I1, "迷路保存(答無)(&I)", "", false},
        {form->J1, "迷路保存(答有)(&J)", "", false},
        {form->P2, "印刷(&P)...", "Ctrl+P", false},
        {form->D2, "PDFで保存(&D)...", "", false},
        {form->G1, "グラフで保存(&G)...", "", true},
        {form->B2, "迷路の本(&B)...", "", true},
        {form->N3, nullptr, "", true},
        {form->X1, "終了(&X)", "Ctrl+Q", true},
    },
      edit[] = {
          {form->U2, "元に戻す(&U)", "Ctrl+Z", false},
          {form->R1, "やり直し(&R)", "Ctrl+Y", false},
      },
      maze[] = {
          {form->M2, "迷路生成(&M)", "F2", true},
          {form->S2, "迷路サイズ(&S)", "", true},
          {form->P1, "生成オプション(&P)", "", true},
          {form->N4, nullptr, "", true},
          {form->U1, "拡大(&U)", "Ctrl+U", true},
          {form->D1, "縮小(&D)", "Ctrl+D", false},
          {form->ZF, "全体を表示(&F)", "Ctrl+0", true},
      },
      tools[] = {
          {form->TR, "道(&R)", "R", true},
          {form->TS, "形(&S)", "S", true},
          {form->TE, "入口(&E)", "E", true},
          {form->TX, "出口(&X)", "X", true},
      },
      shape[] = {
          {form->HP, "画像から形(&P)...", "", true},
          {form->HT, "文字から形(&T)...", "", true},
          {form->HJ, "部分をつなぐ(&J)", "", true},
          {form->HC, "形を消す(&C)", "", true},
      };
    // Taking the table as const auto & keeps it an array, so std::size gives its row count. The
    // ASSERT on the sizes protects the indexing below. Being inside a lambda, it leaves only this
    // call, and the remaining menus are still checked.
    const auto check = [](QMenu *menu, const auto &items) {
        const QList<QAction *> actions = menu->actions();
        ASSERT_EQ(std::size(items), std::size_t(actions.size()));
        for (std::size_t i = 0; i < std::size(items); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(items[i].item, actions[qsizetype(i)]);
            EXPECT_EQ(items[i].caption == nullptr, actions[qsizetype(i)]->isSeparator());
            if (items[i].caption) {
                EXPECT_EQ(QString::fromUtf8(items[i].caption), actions[qsizetype(i)]->text());
            }
            // toString() gives the portable form, such as "Ctrl+N", whatever the platform
            // displays, and an empty string if there is no shortcut. shortcut() returns just the
            // first one of an action, which is why the second key of R1 is checked separately at
            // the end.
            EXPECT_EQ(QString::fromLatin1(items[i].shortcut), actions[qsizetype(i)]->shortcut().toString());
            EXPECT_EQ(items[i].enabled, actions[qsizetype(i)]->isEnabled());
        }
    };
    check(form->F1, file);
    check(form->E2, edit);
    check(form->E1, maze);
    check(form->T1, tools);
    check(form->H1, shape);
    // The tools are one choice, roads at start, and the tool bar holds them all.
    EXPECT_TRUE(form->TR->isChecked());
    EXPECT_EQ(QList<QAction *>({form->TR, form->TS, form->TE, form->TX}), form->ToolBar1->actions());
    // One trigger has to do two things: the action group unchecks the road tool, and the stroke
    // takes over the new tool.
    form->TS->trigger();
    EXPECT_FALSE(form->TR->isChecked());
    EXPECT_EQ(BoardTool::Shape, form->stroke.tool);
    EXPECT_EQ(QList<QKeySequence>({QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}),
              form->R1->shortcuts());
}

// Key presses go through Qt's shortcut handling, which serves the active window, so the form must
// be shown and active before the first click. Without the wait the keys could go unheard and the
// size would stay at 2.
TEST_F(MainWindow, ZoomShortcutsWorkFromTheKeyboard)
{
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier); // disabled at 2
    EXPECT_EQ(2, form->blockSize);
    QTest::keyClick(form.get(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(3, form->blockSize);
    QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(2, form->blockSize);
}

// The steps are one continuous walk, not separate cases: each row starts from the size the row
// before left. It goes 2, 3, 4, 5 and back to 2, so both ends are reached and the menu items are
// checked at each stop.
TEST_F(MainWindow, ZoomCommandsStopAtTheirLimits)
{
    theMaze.setRoad(0, 0, 2, true);
    // The enabled flags describe the state after the step. At 5 zooming up is off and at 2 zooming
    // down is off; in between both are on.
    const struct {
        bool up;
        int blockSize;
        bool upEnabled, downEnabled;
        const char *status;
        int roadEnd; // the road from cell 0 to cell 1 darkens pixels 1 .. roadEnd - 1 of row 1
    } steps[] = {
        {true, 3, true, true, "表示を拡大しました", 6},   {true, 4, true, true, "表示を拡大しました", 7},
        {true, 5, false, true, "表示を拡大しました", 9},  {false, 4, true, true, "表示を縮小しました", 7},
        {false, 3, true, true, "表示を縮小しました", 6},  {false, 2, true, false, "表示を縮小しました", 4},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.blockSize);
        if (s.up)
            form->blockUP();
        else
            form->blockDown();
        EXPECT_EQ(s.blockSize, form->blockSize);
        EXPECT_EQ(s.upEnabled, form->U1->isEnabled());
        EXPECT_EQ(s.downEnabled, form->D1->isEnabled());
        EXPECT_EQ(QString::fromUtf8(s.status), form->statusText());
        // At block size 5 this gives 501 pixels. Image and widget must both follow, otherwise the
        // scroll area would work with an outdated size.
        const int side = 100 * s.blockSize + 1;
        EXPECT_EQ(QSize(side, side), form->Board->image().size());
        EXPECT_EQ(QSize(side, side), form->Board->size());
        // The road from cell 0 to cell 1 is repainted at the new size.
        EXPECT_TRUE(allPixels(form->Board, 1, 1, s.roadEnd, 2, black));
        // The pixel just past the road must still be white. Together with the check above this
        // fixes the road's exact end: at size 3, pixels 1 to 5 are black and pixel 6 is white.
        EXPECT_EQ(white, pixelAt(form->Board, s.roadEnd, 1));
    }
    // Called past a limit (a shortcut cannot, a direct call can), the size stays in 2..5.
    form->blockDown();
    EXPECT_EQ(2, form->blockSize);
    // Starting from 2, three calls reach 5 and the other two must change nothing.
    for (int i = 0; i < 5; ++i)
        form->blockUP();
    EXPECT_EQ(5, form->blockSize);
}

// The expected cells follow (pixel - 1) / blockSize with C++ integer division, where the 1 is the
// leading grid line. At size 3, pixel -1 gives -2 / 3 = 0, while pixel -2 gives -3 / 3 = -1. The
// result is not clamped: at size 4, pixel 401 gives cell 100, one past the last column, so users
// of curX and curY must do their own bounds check.
TEST_F(MainWindow, PixelToCellTruncatesTowardZero)
{
    const struct {
        int blockSize, pixel, cell;
    } cases[] = {{2, 0, 0},  {2, 1, 0},  {2, 2, 0},   {2, 3, 1},  {3, 0, 0},  {3, 3, 0},  {3, 4, 1},
                 {3, -1, 0}, {3, -2, -1}, {5, -3, 0}, {5, -4, -1}, {5, 5, 0}, {5, 6, 1}, {4, 401, 100}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "blockSize " << c.blockSize << ", pixel " << c.pixel);
        // The size is set directly, without repainting, because the conversion in the press
        // handler is the thing under test. The same number is used for x and y, so one press
        // checks both axes.
        form->blockSize = c.blockSize;
        press(form->Board, Qt::LeftButton, QPoint(c.pixel, c.pixel));
        EXPECT_EQ(c.cell, form->stroke.curX);
        EXPECT_EQ(c.cell, form->stroke.curY);
    }
}

namespace {
// The centre pixel of cell (x, y) at blockSize 2.
QPoint cellPixel(int x, int y) { return QPoint(x * 2 + 1, y * 2 + 1); }
}

// The status line tells what a press will do, and until the first drag step a
// move with no button held gives the hint. (The strokes themselves are in
// strokes_test.cpp, for both boards.)
TEST_F(MainWindow, StatusTextsOfPressesAndTheFirstHint)
{
    press(form->Board, Qt::LeftButton, cellPixel(2, 2));
    EXPECT_EQ(QStringLiteral("左マウスボタン押しながらマウスを動かすと、道が出来ます"), form->statusText());
    press(form->Board, Qt::RightButton, cellPixel(2, 2));
    EXPECT_EQ(QStringLiteral("右マウスボタン押しながらマウスを動かすと、道が消えます"), form->statusText());
    // The "x" is a marker: if it is still there later, nothing has written to the status line in
    // between.
    form->setStatusText(QStringLiteral("x"));
    // The middle button sets no text but must still record its cell. If it did not, the current
    // cell would stay (2, 2), and the move to (7, 7) below would count as entering another cell
    // and replace the marker.
    press(form->Board, Qt::MiddleButton, cellPixel(7, 7));
    EXPECT_EQ(QStringLiteral("x"), form->statusText());
    // A move in the pressed cell gives no hint; one into another cell does.
    moveHeld(form->Board, Qt::NoButton, cellPixel(7, 7));
    EXPECT_EQ(QStringLiteral("x"), form->statusText());
    moveHeld(form->Board, Qt::NoButton, cellPixel(5, 5));
    EXPECT_EQ(QStringLiteral("左マウスボタンで道を作り、右マウスボタンで道を消します"), form->statusText());
    // Showing the hint does not use it up. It is the drag step with a button held, further down,
    // that turns firstHint off, after which a plain move leaves the status line alone.
    EXPECT_TRUE(firstHint);

    press(form->Board, Qt::LeftButton, cellPixel(1, 1));
    moveHeld(form->Board, Qt::LeftButton, cellPixel(2, 1));
    release(form->Board, Qt::LeftButton, cellPixel(2, 1));
    EXPECT_FALSE(firstHint);
    form->setStatusText(QStringLiteral("x"));
    moveHeld(form->Board, Qt::NoButton, cellPixel(20, 20));
    EXPECT_EQ(QStringLiteral("x"), form->statusText());
}

// The view begins 17 cells left of and 14 cells above the clicked cell: 50 - 17 = 33 and 50 - 14 =
// 36. Its cells are 10 pixels wide here, so cell (53, 50) starts at ((53 - 33) * 10, (50 - 36) *
// 10) = (200, 140).
TEST_F(MainWindow, DoubleClickOpensTheMagnifiedViewCentred)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    doubleClick(form->Board, Qt::LeftButton, cellPixel(50, 50));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(zoom.get()));
    EXPECT_TRUE(form->stroke.dblClicked);
    EXPECT_EQ(50, zoom->centerX);
    EXPECT_EQ(50, zoom->centerY);
    EXPECT_EQ(33, zoom->viewLeft);
    EXPECT_EQ(68, zoom->viewRight);
    EXPECT_EQ(36, zoom->viewTop);
    EXPECT_EQ(65, zoom->viewBottom);
    // Painted in the editing style: grid lines.
    EXPECT_EQ(black, pixelAt(zoom->Board, 10, 5));
    EXPECT_EQ(white, pixelAt(zoom->Board, 5, 5));

    // The moves after the double-click draw nothing, until the next press.
    moveHeld(form->Board, Qt::LeftButton, cellPixel(53, 50));
    // Cell (51, 50) lies between the double-clicked cell and the pointer, so a stroke that was
    // still active would have left a road in it.
    EXPECT_EQ(0, theMaze.cellAt(51, 50));
    // A new press clears dblClicked, and drawing works again from that cell on. Without the reset
    // the form would ignore drags after the first double-click.
    press(form->Board, Qt::LeftButton, cellPixel(53, 50));
    EXPECT_FALSE(form->stroke.dblClicked);
    moveHeld(form->Board, Qt::LeftButton, cellPixel(54, 50));
    EXPECT_EQ(ROAD_RIGHT, theMaze.cellAt(53, 50));
    // The magnified view shows the new road: cell (53, 50) is at (200, 140).
    EXPECT_EQ(black, pixelAt(zoom->Board, 208, 145));
}

// The finished state is put together by hand instead of being generated, so the place of the
// answer is known exactly and pixels can be checked against it.
class FinishedMaze : public BoardFixture {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        // This road is no part of the answer. It is there to show that the user's roads survive
        // when the finished maze is given up.
        theMaze.setRoad(5, 5, 2, true);
        theMaze.state = msDone;
        // A passage with the answer through (1, 1)-(2, 1).
        theMaze.cells[1 * 100 + 1] |= OPEN_RIGHT | ANS_RIGHT;
        // Cells are stored row by row, so 1 * 100 + 2 is cell (2, 1). A passage is noted in both
        // cells it joins, and so is the answer; the two sides have to agree.
        theMaze.cells[1 * 100 + 2] |= OPEN_LEFT | ANS_LEFT;
        // Writing to the cells directly tells no view about it. This call brings the picture and
        // the menu up to date, which the two ASSERTs confirm; if one fails, GoogleTest does not
        // run the test body.
        theMaze.viewsSyncState();
        ASSERT_EQ(red, pixelAt(form->Board, 3, 3));
        ASSERT_TRUE(form->I1->isEnabled());
    }
};

// What the board and the menu show after each answer to the question of a
// drag over the finished maze (the question itself: strokes_test.cpp).
TEST_F(FinishedMaze, DragAnswersShowOnTheBoardAndTheMenu)
{
    // The fixture answers the question from this variable. With no, the drag step must leave the
    // answer drawn and the maze still available for saving.
    answer = false;
    press(form->Board, Qt::LeftButton, cellPixel(10, 10));
    moveHeld(form->Board, Qt::LeftButton, cellPixel(11, 10));
    ASSERT_EQ(1u, questions.size());
    EXPECT_EQ(red, pixelAt(form->Board, 3, 3));
    EXPECT_TRUE(form->I1->isEnabled());

    answer = true;
    // There is no new press: the button is still held since (10, 10), and the next step of the
    // same stroke meets the question again, this time with yes.
    moveHeld(form->Board, Qt::LeftButton, cellPixel(12, 10));
    EXPECT_EQ(msEdit, form->shownState);
    EXPECT_FALSE(form->I1->isEnabled());
    EXPECT_FALSE(form->J1->isEnabled());
    EXPECT_EQ(ROAD_RIGHT, theMaze.cellAt(5, 5));
    // The answer is gone from the picture; the old road and the new one show.
    EXPECT_EQ(white, pixelAt(form->Board, 3, 3));
    EXPECT_EQ(white, pixelAt(form->Board, 0, 0));
    EXPECT_EQ(black, pixelAt(form->Board, 11, 11));
    // Pixel (21, 21) is the centre of cell (10, 10), as 10 * 2 + 1 = 21. The new road thus starts
    // in the pressed cell, although the first step out of it was refused.
    EXPECT_EQ(black, pixelAt(form->Board, 21, 21));
}

// The question box itself, worked as a person would.
TEST(QuestionBoxTest, YesIsTheDefaultAndEscapeIsNo)
{
    const struct {
        const char *how;
        bool expected;
    } cases[] = {{"yes", true}, {"no", false}, {"enter", true}, {"escape", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        QString title, text, yesText, noText;
        bool noIcon = false, yesDefault = false;
        // askYesNo blocks in the box's own event loop, so the timer has to be set beforehand; it
        // fires inside that loop, when the box is already open. The strings are copied out there,
        // because the box is gone by the time they are compared.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(nullptr, box);
            title = box->windowTitle();
            text = box->text();
            noIcon = box->icon() == QMessageBox::NoIcon;
            const QList<QAbstractButton *> buttons = box->buttons();
            ASSERT_EQ(2, buttons.size());
            for (QAbstractButton *b : buttons) {
                // The buttons are told apart by role and not by position, since their order
                // depends on the platform's style.
                if (box->buttonRole(b) == QMessageBox::YesRole)
                    yesText = b->text();
                if (box->buttonRole(b) == QMessageBox::NoRole)
                    noText = b->text();
            }
            yesDefault = box->defaultButton() && box->buttonRole(box->defaultButton()) == QMessageBox::YesRole;
            const std::string how = c.how;
            if (how == "yes" || how == "no") {
                for (QAbstractButton *b : buttons)
                    if (box->buttonRole(b) == (how == "yes" ? QMessageBox::YesRole : QMessageBox::NoRole))
                        b->click();
            } else {
                // The keys go to the box itself and not to a button. Return must reach the default
                // button and give yes, while Escape must count as no.
                QTest::keyClick(box, how == "enter" ? Qt::Key_Return : Qt::Key_Escape);
            }
        });
        const bool result = QuestionBox::askYesNo(nullptr, QStringLiteral("生成した迷路を消していいですか？"));
        EXPECT_EQ(c.expected, result);
        EXPECT_EQ(QStringLiteral("Tavolix"), title);
        EXPECT_EQ(QStringLiteral("生成した迷路を消していいですか？"), text);
        EXPECT_TRUE(noIcon);
        EXPECT_EQ(QStringLiteral("はい(&Y)"), yesText);
        EXPECT_EQ(QStringLiteral("いいえ(&N)"), noText);
        EXPECT_TRUE(yesDefault);
    }
}

// Closing the main window ends the message loop even while the magnified view is shown.
TEST_F(MainWindow, ClosingTheMainWindowEndsTheLoop)
{
    form->show();
    zoom->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(zoom.get()));
    bool timedOut = false;
    // The close is queued so that it happens inside the running loop; before exec() there would be
    // no loop to end. With the magnified view still visible, Qt's rule of quitting after the last
    // window closes is not enough, so the form must end the loop itself.
    QTimer::singleShot(0, form.get(), [this] { form->close(); });
    // A loop that does not end would hang the whole test program. This timer quits it after three
    // seconds and records that it had to.
    QTimer::singleShot(3000, qApp, [&timedOut] {
        timedOut = true;
        QApplication::quit();
    });
    QApplication::exec();
    EXPECT_FALSE(timedOut);
    EXPECT_FALSE(form->isVisible());
}
