// SPDX-License-Identifier: MIT
// The generation options dialog driven as a person would: shown modally with
// exec(), worked from a timer through the active modal widget.
#include "dialogcheck.h"
#include "dialogs/param.h"

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Checks the generation options dialog's slider ranges and keys, the ways to close it, its focus
// order, hints and layout. GoogleTest builds a new fixture for each test, so a test starts with an
// unused dialog, but the rows of a table inside one test share it and must set the slider
// positions they rely on. Work that needs an open window goes in the lambda given to runModal,
// which ends by closing the dialog. What the lambda sees is kept in captured variables or in the
// returned result, and is often compared only after the dialog has closed.
class MazeParamTest : public ::testing::Test
{
protected:
    TMazeParam dialog;
};

TEST_F(MazeParamTest, SlidersStartAtZeroAndHoldOnlyTheirRanges)
{
    struct Case { QSlider *slider; int maximum; };
    // The starting value has to be read before the first setValue. Values outside the range are
    // clamped, not refused: for Straight, -1 gives 0, and both 21 and 1000 give 20. The final 3
    // shows that a value inside the range is still taken as it is afterwards.
    for (const Case &c : {Case{dialog.Straight, 20}, Case{dialog.Stop, 10}}) {
        SCOPED_TRACE(c.maximum);
        EXPECT_EQ(c.slider->value(), 0);
        c.slider->setValue(-1);
        EXPECT_EQ(c.slider->value(), 0);
        c.slider->setValue(c.maximum + 1);
        EXPECT_EQ(c.slider->value(), c.maximum);
        c.slider->setValue(1000);
        EXPECT_EQ(c.slider->value(), c.maximum);
        c.slider->setValue(3);
        EXPECT_EQ(c.slider->value(), 3);
    }
}

TEST_F(MazeParamTest, TicksBelowEveryFourAndEveryTwo)
{
    EXPECT_EQ(dialog.Straight->orientation(), Qt::Horizontal);
    EXPECT_EQ(dialog.Straight->tickPosition(), QSlider::TicksBelow);
    // With the ranges 0 to 20 and 0 to 10, steps of 4 and 2 divide both sliders into five equal
    // parts, with a tick on each end.
    EXPECT_EQ(dialog.Straight->tickInterval(), 4);
    EXPECT_EQ(dialog.Stop->orientation(), Qt::Horizontal);
    EXPECT_EQ(dialog.Stop->tickPosition(), QSlider::TicksBelow);
    EXPECT_EQ(dialog.Stop->tickInterval(), 2);
}

TEST_F(MazeParamTest, ArrowKeysMoveByOneAndPageKeysByTwoWithinTheEnds)
{
    // Each expected value is the position after its key, counted from where the key before it left
    // the slider. Stop starts at 1 so that a page down, which would reach -1, has to halt at 0;
    // from there page up gives 2, Right 3 and page up 5.
    struct Case { const char *name; QSlider *slider; int start; std::vector<std::pair<Qt::Key, int>> keys; };
    const Case cases[] = {
        {"Straight", dialog.Straight, 9,
         {{Qt::Key_Right, 10}, {Qt::Key_PageUp, 12}, {Qt::Key_Left, 11}, {Qt::Key_PageDown, 9},
          {Qt::Key_End, 20}, {Qt::Key_Right, 20}, {Qt::Key_PageUp, 20},
          {Qt::Key_Home, 0}, {Qt::Key_Left, 0}, {Qt::Key_PageDown, 0}}},
        {"Stop", dialog.Stop, 1,
         {{Qt::Key_PageDown, 0}, {Qt::Key_PageUp, 2}, {Qt::Key_Right, 3}, {Qt::Key_PageUp, 5},
          {Qt::Key_End, 10}, {Qt::Key_PageUp, 10}, {Qt::Key_Left, 9}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the dialog opens, so the first expected value also shows that opening leaves
        // the position alone: Straight reaches 10 on Right only if it still stands at 9.
        c.slider->setValue(c.start);
        std::vector<int> seen;
        const int result = runModal(dialog, [&] {
            c.slider->setFocus();
            for (const auto &[key, expected] : c.keys) {
                // Keys go to whatever holds the focus, not to the slider by name, so a key that
                // moved the focus away would show up as wrong values in the rest of the sequence.
                QTest::keyClick(dialog.focusWidget(), key);
                seen.push_back(c.slider->value());
            }
            QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
        });
        std::vector<int> expected;
        for (const auto &step : c.keys)
            expected.push_back(step.second);
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(result, QDialog::Accepted);
    }
}

TEST_F(MazeParamTest, ButtonsAndCloseBoxGiveTheirResultsAndKeepTheMovedPositions)
{
    // The result tells accepting from rejecting, while the sliders keep their moved positions
    // either way: the dialog takes nothing back on Cancel, so whoever opens it again has to set
    // them.
    struct Case { const char *how; std::function<void(TMazeParam &)> close; int result; };
    const Case cases[] = {
        {"OK clicked", [](TMazeParam &d) { QTest::mouseClick(d.OkButton, Qt::LeftButton); }, QDialog::Accepted},
        {"Cancel clicked", [](TMazeParam &d) { QTest::mouseClick(d.CancelButton, Qt::LeftButton); },
         QDialog::Rejected},
        {"close box", [](TMazeParam &d) { d.windowHandle()->close(); }, QDialog::Rejected},
        {"Alt+O", [](TMazeParam &d) { QTest::keyClick(&d, Qt::Key_O, Qt::AltModifier); }, QDialog::Accepted},
        {"Alt+C", [](TMazeParam &d) { QTest::keyClick(&d, Qt::Key_C, Qt::AltModifier); }, QDialog::Rejected},
        {"Space on Cancel",
         [](TMazeParam &d) {
             d.CancelButton->setFocus();
             QTest::keyClick(d.CancelButton, Qt::Key_Space);
         },
         QDialog::Rejected},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        // The row before left the sliders at 0 and 10, the very values checked below. Without this
        // reset a row whose keys did nothing would still pass.
        dialog.Straight->setValue(9);
        dialog.Stop->setValue(1);
        const int result = runModal(dialog, [&] {
            dialog.Straight->setFocus();
            QTest::keyClick(dialog.Straight, Qt::Key_Home);
            dialog.Stop->setFocus();
            QTest::keyClick(dialog.Stop, Qt::Key_End);
            c.close(dialog);
            QTest::qWait(300); // a button pressed by its key goes down and up on a timer
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(dialog.Straight->value(), 0);
        EXPECT_EQ(dialog.Stop->value(), 10);
    }
}

TEST_F(MazeParamTest, EscNeverClosesAndEnterPressesOnlyAFocusedButton)
{
    using Pick = QWidget *(*)(TMazeParam &);
    // The lambdas below spell out QWidget * as their return type because a lambda converts to this
    // function pointer only if the types match exactly; a deduced button or slider pointer would
    // not compile. For the same reason they capture nothing and get the dialog as an argument.
    struct Case { const char *where; Pick focus; Qt::Key key; int result; };
    const Case cases[] = {
        {"Esc on OK", [](TMazeParam &d) -> QWidget * { return d.OkButton; }, Qt::Key_Escape, leftOpen},
        {"Esc on Cancel", [](TMazeParam &d) -> QWidget * { return d.CancelButton; }, Qt::Key_Escape, leftOpen},
        {"Esc on a slider", [](TMazeParam &d) -> QWidget * { return d.Straight; }, Qt::Key_Escape, leftOpen},
        {"Enter on a slider", [](TMazeParam &d) -> QWidget * { return d.Stop; }, Qt::Key_Return, leftOpen},
        {"Enter on OK", [](TMazeParam &d) -> QWidget * { return d.OkButton; }, Qt::Key_Return, QDialog::Accepted},
        {"Enter on Cancel", [](TMazeParam &d) -> QWidget * { return d.CancelButton; }, Qt::Key_Enter,
         QDialog::Rejected},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        const int result = runModal(dialog, [&] {
            // Looked at while the dialog is open, because Qt may make an autoDefault button the
            // default when a dialog is shown. A default button would be pressed by Enter on a
            // slider.
            EXPECT_FALSE(dialog.OkButton->isDefault());
            EXPECT_FALSE(dialog.CancelButton->isDefault());
            QWidget *target = c.focus(dialog);
            target->setFocus();
            QTest::keyClick(target, c.key);
            QTest::qWait(20);
            // Ends the run for keys that closed nothing. The visibility check matters because
            // done() stores its argument as the result: after Enter on OK it would replace
            // Accepted with leftOpen.
            if (dialog.isVisible())
                dialog.done(leftOpen);
        });
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(MazeParamTest, TabRunsOkCancelStraightStopDifficultyAndStartsAtOk)
{
    std::vector<QWidget *> seen;
    runModal(dialog, [&] {
        seen.push_back(dialog.focusWidget());
        // The widget focused on opening is recorded first, then one after each Tab. Four presses
        // reach Difficulty and the fifth has to wrap round to OK, which gives six entries.
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
            seen.push_back(dialog.focusWidget());
        }
        dialog.reject();
    });
    const std::vector<QWidget *> expected = {dialog.OkButton, dialog.CancelButton, dialog.Straight, dialog.Stop,
                                             dialog.Difficulty, dialog.OkButton};
    EXPECT_EQ(seen, expected);
}

TEST_F(MazeParamTest, LabelsUnderlineTheirKeysButTheKeysMoveNoFocus)
{
    // Drawn with the access key underlined, the caption is as wide as without "&".
    struct Case { QLabel *label; const char *caption, *shown; Qt::Key key; };
    const Case cases[] = {
        {dialog.Label1, "直進性(&S)", "直進性(S)", Qt::Key_S},
        {dialog.Label2, "壁停止性(&P)", "壁停止性(P)", Qt::Key_P},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.label->text().toStdString(), c.caption);
        QLabel plain(QString::fromUtf8(c.shown));
        // Size hints can be compared only in the same font. The plain label has no ampersand at
        // all, so a caption that drew its own would come out wider.
        plain.setFont(c.label->font());
        EXPECT_EQ(c.label->sizeHint(), plain.sizeHint()) << "the ampersand is drawn";

        // Stays null unless the lambda runs, so a run that never got there fails the comparison
        // below.
        QWidget *focused = nullptr;
        runModal(dialog, [&] {
            // Cancel is neither the widget focused on opening nor a slider, so both a jump to the
            // slider beside the label and a return to the start would be noticed.
            dialog.CancelButton->setFocus();
            QTest::keyClick(&dialog, c.key, Qt::AltModifier);
            QTest::qWait(20);
            focused = dialog.focusWidget();
            dialog.reject();
        });
        EXPECT_EQ(focused, dialog.CancelButton);
    }
}

TEST_F(MazeParamTest, HintsOnlyOverTheFirstLabelAndTheSliders)
{
    // The last four rows are places without a hint, the dialog's own background among them. Label2
    // has none although its slider does, and Label1 and its slider have different texts.
    const std::vector<HintCase> cases = {
        {dialog.Label1, "迷路の直線になりやすさを指定します"},
        {dialog.Straight, "道の直線へのなりやすさを指定します。"},
        {dialog.Stop, "道を延ばす際に、壁で停止するかを指定します。"},
        {dialog.Label2, QString()},
        {dialog.OkButton, QString()},
        {dialog.CancelButton, QString()},
        {&dialog, QString()},
    };
    runModal(dialog, [&] {
        expectHints(cases);
        dialog.reject();
    });
}

TEST_F(MazeParamTest, SizeableWindowWhoseControlsKeepTheirPlaces)
{
    EXPECT_EQ(dialog.windowTitle().toStdString(), "迷路生成パラメータ");
    EXPECT_EQ(dialog.font().pixelSize(), 12);
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(dialog.OkButton->text().toStdString(), "設定(&O)");
    EXPECT_EQ(dialog.CancelButton->text().toStdString(), "キャンセル(&C)");
    runModal(dialog, [&] {
        // As wide as the numbers right of the sliders need, never narrower than 231.
        EXPECT_EQ(dialog.frameGeometry().height(), 218);
        EXPECT_GE(dialog.frameGeometry().width(), 231);
        // The sliders' x is read before the resize instead of being written as a number, unlike
        // their y, width and height, which are fixed below. The number labels are remembered the
        // same way.
        const int sliderX = dialog.Straight->x();
        const QRect straightValue = dialog.StraightValue->geometry();
        const QRect stopValue = dialog.StopValue->geometry();
        dialog.resize(400, 300);
        // Lets pending resize and layout events run first, so that a control that moves late is
        // caught.
        QTest::qWait(20);
        // Shows that the window really took the new size. Had the resize been refused, controls
        // that stayed in place would prove nothing.
        EXPECT_EQ(dialog.size(), QSize(400, 300));
        EXPECT_EQ(dialog.Straight->geometry(), QRect(sliderX, 16, 121, 33));
        EXPECT_EQ(dialog.Stop->geometry(), QRect(sliderX, 56, 121, 33));
        EXPECT_EQ(dialog.StraightValue->geometry(), straightValue);
        EXPECT_EQ(dialog.StopValue->geometry(), stopValue);
        EXPECT_EQ(dialog.OkButton->geometry(), QRect(16, 152, 81, 25));
        EXPECT_EQ(dialog.CancelButton->geometry(), QRect(120, 152, 81, 25));
        dialog.reject();
    });
}

// Straight stands for the straightness, one more than its position; Stop for the
// chance itself. The number follows keys, the mouse's page steps and setValue.
TEST_F(MazeParamTest, TheNumberBesideEachSliderFollowsIt)
{
    // No slider has moved yet, so these texts must already be there after construction and cannot
    // come from a change of value.
    EXPECT_EQ(dialog.StraightValue->text().toStdString(), "1");
    EXPECT_EQ(dialog.StopValue->text().toStdString(), "0");
    struct Case { const char *name; QSlider *slider; QLabel *number; int offset; };
    const Case cases[] = {
        {"Straight", dialog.Straight, dialog.StraightValue, 1},
        {"Stop", dialog.Stop, dialog.StopValue, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.slider->setValue(5);
        EXPECT_EQ(c.number->text(), QString::number(5 + c.offset));
        std::vector<std::string> seen;
        runModal(dialog, [&] {
            c.slider->setFocus();
            // From 5 these lead to 6, 8, 0 and the maximum. End comes last because the click that
            // follows needs the handle at the right, leaving groove to its left.
            for (Qt::Key key : {Qt::Key_Right, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End}) {
                QTest::keyClick(c.slider, key);
                seen.push_back(c.number->text().toStdString());
            }
            // A click on the groove left of the handle pages down by 2.
            QTest::mouseClick(c.slider, Qt::LeftButton, {}, QPoint(4, c.slider->height() / 3));
            QTest::qWait(20);
            seen.push_back(c.number->text().toStdString());
            dialog.reject();
        });
        // For Straight, with maximum 20 and offset 1, the numbers are 7, 9, 1, 21 and 19; for
        // Stop, with maximum 10 and offset 0, they are 6, 8, 0, 10 and 8.
        const int end = c.slider->maximum() + c.offset;
        const std::vector<std::string> expected = {std::to_string(6 + c.offset), std::to_string(8 + c.offset),
                                                   std::to_string(c.offset), std::to_string(end),
                                                   std::to_string(end - 2)};
        EXPECT_EQ(seen, expected);
    }
}

// Every caption and number shows its whole text, and none of them touches a slider.
TEST_F(MazeParamTest, CaptionsSlidersAndNumbersStandApart)
{
    // The maxima show as 21 and 10, two digits each, so the numbers are checked at their longest.
    dialog.Straight->setValue(dialog.Straight->maximum());
    dialog.Stop->setValue(dialog.Stop->maximum());
    runModal(dialog, [&] {
        for (QLabel *text : {dialog.Label1, dialog.Label2, dialog.StraightValue, dialog.StopValue}) {
            SCOPED_TRACE(text->text().toStdString());
            EXPECT_GE(text->width(), text->sizeHint().width()) << "the text is cut";
            // geometry() is relative to the parent widget, so this check and the distances below
            // hold only for direct children of the dialog.
            EXPECT_TRUE(dialog.rect().contains(text->geometry()));
        }
        // Left to right on one row, with at least 4 pixels between neighbours.
        const std::vector<std::vector<QWidget *>> rows = {
            {dialog.Label1, dialog.Straight, dialog.StraightValue},
            {dialog.Label2, dialog.Stop, dialog.StopValue},
        };
        for (const auto &row : rows) {
            // Compares neighbours, two pairs a row. Adding to i instead of subtracting from the
            // unsigned size() keeps the condition right for an empty row too.
            for (size_t i = 0; i + 1 < row.size(); ++i) {
                const QRect left = row[i]->geometry(), right = row[i + 1]->geometry();
                SCOPED_TRACE(std::to_string(left.right()) + " then " + std::to_string(right.left()));
                // QRect::right() is the last column inside the rectangle, hence the -1: a widget
                // ending at 99 and one starting at 104 have the 4 free columns 100 to 103 between
                // them.
                EXPECT_GE(right.left() - left.right() - 1, 4);
            }
        }
        // The two sliders share their x and width, so only their height on the dialog separates
        // them: one covers rows 16 to 48, the other starts at 56.
        EXPECT_FALSE(dialog.Straight->geometry().intersects(dialog.Stop->geometry()));
        dialog.reject();
    });
}

} // namespace
