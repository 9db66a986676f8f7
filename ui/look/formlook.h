// SPDX-License-Identifier: MIT
#pragma once
#include <QFont>

class QWidget;

// The look every window of the program shares.
namespace formLook {
// "ＭＳ Ｐゴシック" at a character height of 12 pixels (stand-ins are set up by the application).
QFont font();
// The font, and the button-face background with window-text labels of a dialog.
void applyToDialog(QWidget *dialog);
// Moves a window, frame and all (a frame not known yet counts as none), to the
// middle of the free area of its screen.
void centreOnScreen(QWidget *window);
}
