// SPDX-License-Identifier: MIT
#include "look/formlook.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

// Builds the shared font, dresses dialogs with it and with colours taken from their own palette,
// and centres windows, keeping no state between calls.
QFont formLook::font()
{
    QFont face(QStringLiteral("ＭＳ Ｐゴシック"));
    face.setPixelSize(12);
    return face;
}

void formLook::applyToDialog(QWidget *dialog)
{
    dialog->setFont(font());
    QPalette colours = dialog->palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Text));
    dialog->setPalette(colours);
    dialog->setAutoFillBackground(true);
}

void formLook::centreOnScreen(QWidget *window)
{
    // Falls back to the primary screen; with neither, the window stays where it is.
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        // move() places a window by its frame's corner, so no correction for the title bar is
        // needed.
        window->move(frame.topLeft());
    }
}
