// SPDX-License-Identifier: MIT
#include "app/windowreturn.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWidget>

// Gives the active window back after a dialog closes. As an event filter it acts only on objects
// it is installed on: a dialog window's Show goes to opened, which notes the active window in
// openedFrom, and its Hide goes to closed, which takes that entry out and activates the window
// again.
WindowReturn::WindowReturn(QObject *parent) : QObject(parent) {}

bool WindowReturn::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType()) {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (dialog && dialog->isWindow()) {
            if (type == QEvent::Show)
                opened(dialog);
            else
                closed(dialog);
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowReturn::opened(QWidget *dialog)
{
    // The show event comes before the window system has activated the dialog.
    QWidget *active = QApplication::activeWindow();
    // A repeated Show keeps the first entry, so a later active window does not replace the one to
    // return to.
    if (active == dialog || openedFrom.contains(dialog))
        return;
    openedFrom.insert(dialog, active);
    // A dialog destroyed without a Hide would leave its address behind as a key, which a later
    // dialog at the same address would match.
    connect(dialog, &QObject::destroyed, this, [this, dialog] { openedFrom.remove(dialog); });
}

void WindowReturn::closed(QWidget *dialog)
{
    const auto found = openedFrom.constFind(dialog);
    if (found == openedFrom.constEnd())
        return;
    const QPointer<QWidget> back = found.value();
    openedFrom.erase(found);
    disconnect(dialog, &QObject::destroyed, this, nullptr);
    // Popups grab the keyboard; none may outlive the dialog it came from.
    for (int left = 8; left > 0; --left) {
        QWidget *popup = QApplication::activePopupWidget();
        if (!popup)
            break;
        popup->close();
    }
    if (back && back->isVisible() && !back->isMinimized())
        back->activateWindow();
}
