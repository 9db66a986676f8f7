// SPDX-License-Identifier: MIT
#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

// Watches every dialog of the application (questions, file dialogs, the
// program's own) and, when one closes, gives the keyboard back to the window
// that was active when it opened. Left alone, a window manager picks a window
// of its own (openbox often the magnified view lying under the main window),
// and a bare X server none at all, so the next shortcut would go nowhere.
// A popup the dialog left open (the file name's completion list) closes with
// it: it would go on grabbing the keyboard over the main window.
class WindowReturn : public QObject {
    Q_OBJECT
public:
    explicit WindowReturn(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void opened(QWidget *dialog);
    void closed(QWidget *dialog);

    QHash<QWidget *, QPointer<QWidget>> openedFrom;
};
