// SPDX-License-Identifier: MIT
// The size dialog driven as a person would: shown modally with exec(), worked from
// a timer through the active modal widget (typing, the presets menu, Enter, Esc,
// the access keys, the close box).
#include "dialogcheck.h"
#include "dialogs/size.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <functional>
#include <gtest/gtest.h>

namespace {

// A right click in `field` as the platform delivers it; returns the menu it opened.
QWidget *rightClick(QLineEdit *field)
{
    // The event carries the same point twice, in the field's coordinates and in the screen's.
    // sendEvent returns once the field has handled it, so a menu opened without blocking is
    // already the active popup. If none opened, the result is null.
    const QPoint at(10, 10);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
    QApplication::sendEvent(field, &click);
    return QApplication::activePopupWidget();
}

// The click is aimed by the item's place inside the menu, so the menu must be on screen first. A
// failed wait returns from this helper only, and the caller's script goes on.
void chooseFromMenu(QMenu *menu, QAction *item)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

class SizeDialogTest : public ::testing::Test
{
protected:
    // New for each test but shared by the cases within one, so texts and focus carry over from
    // showing to showing. The loops below therefore set the texts again.
    TSizeDialog dialog;
};

TEST_F(SizeDialogTest, PresetFromEitherFieldFillsBothAndLeavesTheDialogOpen)
{
    // The item is a pointer to member, so a row names a preset without needing a dialog;
    // dialog.*c.item looks it up.
    struct Case { QAction *TSizeDialog::*item; bool fromWidthField; const char *caption, *width, *height; };
    const Case cases[] = {
        {&TSizeDialog::A3, true, "A3(380x257)", "380", "257"},
        {&TSizeDialog::B4, false, "B4(324x217)", "324", "217"},
        {&TSizeDialog::A4, true, "A4(257x170)", "257", "170"},
        {&TSizeDialog::B5, false, "B5(227x152)", "227", "152"},
        {&TSizeDialog::A5, true, "A5(180x118)", "180", "118"},
        {&TSizeDialog::POST, false, "葉書(128x80)", "128", "80"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        dialog.SizeX->setText("100");
        // Text that is no number must be replaced as well, whichever field the menu was opened
        // from.
        dialog.SizeY->setText("abc");
        bool stayedOpen = false;
        const int result = runModal(dialog, [&] {
            QLineEdit *field = c.fromWidthField ? dialog.SizeX : dialog.SizeY;
            QWidget *menu = rightClick(field);
            // A line edit has a standard context menu of its own, so finding some popup is not
            // enough.
            ASSERT_EQ(menu, dialog.PopupMenu) << "the field's own menu opened instead of the presets";
            QAction *item = dialog.*c.item;
            EXPECT_EQ(item->text().toStdString(), c.caption);
            chooseFromMenu(dialog.PopupMenu, item);
            // Read before Cancel is clicked, as afterwards the dialog is closed in any case.
            stayedOpen = dialog.isVisible();
            QTest::mouseClick(dialog.Cancel, Qt::LeftButton);
        });
        EXPECT_TRUE(stayedOpen);
        // Rejected comes from the Cancel click. Had the preset closed the dialog by accepting it,
        // the result would differ.
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_EQ(dialog.SizeX->text().toStdString(), c.width);
        EXPECT_EQ(dialog.SizeY->text().toStdString(), c.height);
    }
}

TEST_F(SizeDialogTest, PresetMenuListsTheSixPaperSizesInOrder)
{
    QStringList captions;
    for (QAction *item : dialog.PopupMenu->actions())
        captions << item->text();
    // The whole list is compared, so an added, missing or moved item fails the test, not only a
    // changed caption.
    EXPECT_EQ(captions, QStringList({"A3(380x257)", "B4(324x217)", "A4(257x170)", "B5(227x152)",
                                     "A5(180x118)", "葉書(128x80)"}));
}

using Pick = QWidget *(*)(TSizeDialog &);
// These four give fields and buttons one common type, so a table or a loop can name where the
// focus goes and look the widget up later.
QWidget *widthField(TSizeDialog &d) { return d.SizeX; }
QWidget *heightField(TSizeDialog &d) { return d.SizeY; }
QWidget *okButton(TSizeDialog &d) { return d.OK; }
QWidget *cancelButton(TSizeDialog &d) { return d.Cancel; }

TEST_F(SizeDialogTest, EnterGivesOkFromEitherFieldAndCancelFromAFocusedCancel)
{
    struct Case { const char *where; Pick focus; int result; const char *width, *height; };
    // A row with a field expects 257 in that field and 100 in the other. The button rows type
    // nothing, so both stay at 100. Return on a focused Cancel must reject and not fall through to
    // OK.
    const Case cases[] = {
        {"width field", widthField, QDialog::Accepted, "257", "100"},
        {"height field", heightField, QDialog::Accepted, "100", "257"},
        {"OK button", okButton, QDialog::Accepted, "100", "100"},
        {"Cancel button", cancelButton, QDialog::Rejected, "100", "100"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        dialog.SizeX->setText("100");
        dialog.SizeY->setText("100");
        const int result = runModal(dialog, [&] {
            QWidget *target = c.focus(dialog);
            target->setFocus();
            // The cast gives null for a button, which then gets only the Return key.
            if (auto *field = qobject_cast<QLineEdit *>(target)) {
                field->selectAll();
                QTest::keyClicks(field, "257");
            }
            QTest::keyClick(target, Qt::Key_Return);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(dialog.SizeX->text().toStdString(), c.width);
        EXPECT_EQ(dialog.SizeY->text().toStdString(), c.height);
    }
}

TEST_F(SizeDialogTest, EveryShowingStartsInTheWidthFieldReadyToBeTypedOver)
{
    // Two showings of the same dialog: the first ends with the focus moved on by Tab, so the
    // second passes only if showing the dialog puts it back in the width field.
    for (const char *typed : {"380", "20"}) {
        SCOPED_TRACE(typed);
        dialog.SizeX->setText("100");
        dialog.SizeY->setText("100");
        QWidget *focused = nullptr;
        const int result = runModal(dialog, [&] {
            focused = dialog.focusWidget();
            // Nothing is selected here by the test. The result is 380, and not 380 joined to the
            // old 100, only if the dialog selected the text itself.
            QTest::keyClicks(focused, typed);
            QTest::keyClick(focused, Qt::Key_Tab); // leaves the first showing's focus elsewhere
            // Sent to whichever widget Tab reached, since the first field no longer has the focus.
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        });
        EXPECT_EQ(focused, dialog.SizeX);
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(dialog.SizeX->text().toStdString(), typed);
    }
}

TEST_F(SizeDialogTest, EscLeavesTheDialogOpenWhereverTheFocusIs)
{
    // A QDialog normally rejects on Esc, so the dialog has to hold the key back from each of these
    // four widgets.
    for (Pick focus : {widthField, heightField, cancelButton, okButton}) {
        bool stayedOpen = false;
        const int result = runModal(dialog, [&] {
            QWidget *target = focus(dialog);
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Escape);
            // Leaves time for a close that was only queued, which a check made at once would miss.
            QTest::qWait(20);
            stayedOpen = dialog.isVisible();
            // Ends the showing. Accepted then also shows that Esc had not already set a result.
            QTest::mouseClick(dialog.OK, Qt::LeftButton);
        });
        EXPECT_TRUE(stayedOpen) << focus(dialog)->metaObject()->className();
        EXPECT_EQ(result, QDialog::Accepted);
    }
}

TEST_F(SizeDialogTest, CloseBoxAndCancelGiveCancelAndKeepTheTexts)
{
    struct Case { const char *how; std::function<void(TSizeDialog &)> close; };
    const Case cases[] = {
        {"close box", [](TSizeDialog &d) { d.windowHandle()->close(); }},
        {"Cancel clicked", [](TSizeDialog &d) { QTest::mouseClick(d.Cancel, Qt::LeftButton); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        dialog.SizeX->setText("100");
        dialog.SizeY->setText("100");
        const int result = runModal(dialog, [&] {
            dialog.SizeX->setFocus();
            dialog.SizeX->selectAll();
            QTest::keyClicks(dialog.SizeX, "9");
            c.close(dialog);
        });
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
        // The typed 9 stays: cancelling neither puts the old 100 back nor minds that 9 is below
        // the 10 named in the hint.
        EXPECT_EQ(dialog.SizeX->text().toStdString(), "9");
        EXPECT_EQ(dialog.SizeY->text().toStdString(), "100");
    }
}

TEST_F(SizeDialogTest, TabRunsWidthHeightCancelOkAndStartsAtTheWidth)
{
    std::vector<QWidget *> seen;
    runModal(dialog, [&] {
        // Six entries in all: the start, four Tabs, of which the fourth wraps round to the width,
        // and one Backtab, which wraps the other way to OK.
        seen.push_back(dialog.focusWidget());
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
            seen.push_back(dialog.focusWidget());
        }
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Backtab);
        seen.push_back(dialog.focusWidget());
        dialog.reject();
    });
    const std::vector<QWidget *> expected = {dialog.SizeX, dialog.SizeY, dialog.Cancel, dialog.OK,
                                             dialog.SizeX, dialog.OK};
    EXPECT_EQ(seen, expected);
}

TEST_F(SizeDialogTest, AccessKeysFocusTheFieldsAndPressTheButtons)
{
    EXPECT_EQ(dialog.Label1->text().toStdString(), "横幅(&W)");
    EXPECT_EQ(dialog.Label2->text().toStdString(), "縦幅(&H)");
    // Ties the labels to the right fields: the access keys below are checked against SizeX and
    // SizeY, which would pass even if the two were laid out the other way round.
    EXPECT_LT(dialog.SizeX->y(), dialog.SizeY->y()) << "the width field is the upper one";

    struct Case { Qt::Key key; QWidget *focused; int result; };
    // W and H only move the focus, so the script itself ends the showing with leftOpen. O and C
    // close the dialog, which leaves no focus to compare.
    const Case cases[] = {
        {Qt::Key_W, dialog.SizeX, leftOpen},
        {Qt::Key_H, dialog.SizeY, leftOpen},
        {Qt::Key_O, nullptr, QDialog::Accepted},
        {Qt::Key_C, nullptr, QDialog::Rejected},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        QWidget *focused = nullptr;
        const int result = runModal(dialog, [&] {
            // Starting on OK means that a focus found in a field was moved there by the key.
            dialog.OK->setFocus();
            QTest::keyClick(&dialog, c.key, Qt::AltModifier);
            QTest::qWait(300); // a button pressed by its key goes down and up on a timer
            if (dialog.isVisible()) {
                focused = dialog.focusWidget();
                dialog.done(leftOpen);
            }
        });
        EXPECT_EQ(result, c.result);
        if (c.focused) {
            EXPECT_EQ(focused, c.focused);
        }
    }
}

TEST_F(SizeDialogTest, HintsShowOverEachPartAndTheDialogsOwnOverTheRest)
{
    // The labels are expected to show the dialog's text: in Qt a tooltip request that a widget
    // does not take goes on to its parent.
    const QString dialogHint = "新しい迷路の大きさを指定してください。";
    const std::vector<HintCase> cases = {
        {dialog.SizeX, "横幅を10～1000の範囲で指定します。"},
        {dialog.SizeY, "縦幅を10～1000の範囲で指定します。"},
        {dialog.Cancel, "迷路の大きさの変更を中止します。"},
        {dialog.Label1, dialogHint},
        {dialog.Label2, dialogHint},
        {&dialog, dialogHint},
        {dialog.OK, QString()},
    };
    // The hints are asked for during a showing, and the script then has to end it, or runModal
    // would not return.
    runModal(dialog, [&] {
        expectHints(cases);
        dialog.reject();
    });
}

TEST_F(SizeDialogTest, FixedSizeWindowWithEveryControlInside)
{
    EXPECT_EQ(dialog.windowTitle().toStdString(), "サイズ設定");
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(dialog.minimumSize(), QSize(208, 160));
    EXPECT_EQ(dialog.maximumSize(), QSize(208, 160));
    EXPECT_EQ(dialog.font().pixelSize(), 12);
    // Compared with the application's palette and not with a fixed colour, so the test holds under
    // other styles.
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(dialog.OK->text().toStdString(), "設定(&O)");
    EXPECT_EQ(dialog.Cancel->text().toStdString(), "キャンセル(&C)");
    // The dialog is never shown here, so the positions must be set by its constructor. They count
    // from each control's parent, so the check means something only for direct children of the
    // dialog.
    for (QWidget *w : std::initializer_list<QWidget *>{dialog.Label1, dialog.Label2, dialog.SizeX, dialog.SizeY,
                                                       dialog.OK, dialog.Cancel})
        EXPECT_TRUE(QRect(0, 0, 208, 160).contains(w->geometry())) << w->metaObject()->className();
}

} // namespace
