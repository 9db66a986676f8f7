// SPDX-License-Identifier: MIT
// Shared by the command tests: works the modal windows a command opens, as a
// person would, one step per window in the order they appear.
#pragma once
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "../qstringprint.h"

using Step = std::function<void(QWidget *)>;

inline QString describe(QWidget *w)
{
    QString text = QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" \"") + w->windowTitle() + '"';
    if (auto *box = qobject_cast<QMessageBox *>(w))
        text += QStringLiteral(": ") + box->text();
    return text;
}

inline void closeModal(QWidget *w)
{
    if (auto *dialog = qobject_cast<QDialog *>(w))
        dialog->reject();
    else
        w->close();
}

// Answers Qt's own question before a file is replaced: Yes.
inline Step replaceFile()
{
    return [](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(nullptr, box) << describe(w).toStdString();
        ASSERT_NE(nullptr, box->button(QMessageBox::Yes));
        box->button(QMessageBox::Yes)->click();
    };
}

// Watches for modal windows while a command runs and works each new one with the
// next step. A window the script did not expect, or one still open five seconds
// after its step began, fails the test and is closed, so that nothing hangs.
class ModalScript : public QObject {
public:
    explicit ModalScript(std::vector<Step> steps) : steps(std::move(steps))
    {
        connect(&poll, &QTimer::timeout, this, &ModalScript::look);
        poll.start(10);
    }
    ~ModalScript() override
    {
        poll.stop();
        EXPECT_EQ(steps.size(), used) << "a window the script expected did not open";
    }

    // Runs the command with the script watching.
    static void run(const std::function<void()> &command, std::vector<Step> steps)
    {
        ModalScript script(std::move(steps));
        command();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == current && event->type() == QEvent::Hide)
            current = nullptr;
        return false;
    }

private:
    void look()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // A window whose step opened a question of its own is on top again
        // once that question closes, often only for the moment before it
        // closes too: it counts as new only if it is still there a look later.
        if (modal != current && worked.contains(modal) && modal != backOnTop) {
            backOnTop = modal;
            return;
        }
        backOnTop = nullptr;
        if (modal == current) {
            if (since.elapsed() > 5000) {
                ADD_FAILURE() << "left open: " << describe(modal).toStdString();
                closeModal(modal);
            }
            return;
        }
        current = modal;
        worked.append(modal);
        modal->installEventFilter(this);
        since.restart();
        if (used == steps.size()) {
            ADD_FAILURE() << "a window opened that the script did not expect: " << describe(modal).toStdString();
            closeModal(modal);
            return;
        }
        // Run from a timer of its own: this one must go on firing inside the
        // event loops that the step may start.
        const Step step = steps[used++];
        QPointer<QWidget> target = modal;
        QTimer::singleShot(0, this, [step, target] {
            if (target)
                step(target);
        });
    }

    std::vector<Step> steps;
    std::size_t used = 0;
    QTimer poll;
    QPointer<QWidget> current;
    // Gone windows leave null pointers, so a new window at a freed address is new.
    QList<QPointer<QWidget>> worked;
    QPointer<QWidget> backOnTop;
    QElapsedTimer since;
};
