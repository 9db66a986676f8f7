// SPDX-License-Identifier: MIT
#pragma once

class QFileDialog;

// Every file dialog of the program opens through here. Qt's own dialog opens
// small and sizes its detail columns from English samples ("128.88 GB",
// "mp3Folder"), so the type and date of a file came out cut ("Win...age").
namespace fileDialogFit {
// A first size with room for the columns, within the screen's free area, and
// the size, type and date columns as wide as what they show, the name taking
// the rest. Call once, after the dialog's options are set.
void apply(QFileDialog *dialog);
}
