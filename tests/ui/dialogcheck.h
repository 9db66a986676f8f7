// SPDX-License-Identifier: MIT
// Shared by the dialog tests: showing a dialog modally with work to do on it,
// and hovering over its parts to read the hint each one shows.
#pragma once
#include <QApplication>
#include <QDialog>
#include <QHelpEvent>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

// exec()'s result when the work left the dialog open and the watchdog closed it.
constexpr int leftOpen = 99;

// Shows the dialog modally, as its command does, and runs `work` on it once it
// is the active modal window. Returns exec()'s result.
inline int runModal(QDialog &dialog, const std::function<void()> &work)
{
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        work();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &dialog, [&] { dialog.done(leftOpen); });
    watchdog.start(5000);
    return dialog.exec();
}

struct HintCase {
    QWidget *over;
    QString hint; // empty: no hint at all
};

// Hovers over each part in turn: a part with a hint shows exactly that text,
// a part without shows none. Leaves no hint shown.
inline void expectHints(const std::vector<HintCase> &cases)
{
    for (const HintCase &c : cases) {
        SCOPED_TRACE(c.over->metaObject()->className());
        QToolTip::hideText(); // takes a moment
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
        const QPoint at(2, 2);
        QHelpEvent hover(QEvent::ToolTip, at, c.over->mapToGlobal(at));
        QApplication::sendEvent(c.over, &hover);
        EXPECT_EQ(QToolTip::isVisible(), !c.hint.isEmpty());
        if (!c.hint.isEmpty()) {
            EXPECT_EQ(QToolTip::text().toStdString(), c.hint.toStdString());
        }
    }
    QToolTip::hideText();
}
