// Shared by the dialog tests: hovering over the parts of a window and reading
// the hint each one shows.
#pragma once
#include <QApplication>
#include <QHelpEvent>
#include <QString>
#include <QTest>
#include <QToolTip>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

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
