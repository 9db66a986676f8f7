// SPDX-License-Identifier: MIT
#pragma once
#include <QApplication>
#include "app/settingsfolder.h"
#include "uilanguage.h"

#include <QString>

// The application object: the title "Tavolix", the Japanese font's stand-ins,
// an error box for any exception that escapes an event handler, after which
// the event loop goes on, and the watch that gives the keyboard back after
// every dialog (WindowReturn); the texts of the language chosen before it
// existed (UiLanguage, which must outlive it).
class TavolixApp : public QApplication {
    Q_OBJECT
public:
    TavolixApp(int &argc, char **argv, UiLanguage &language);

    bool notify(QObject *receiver, QEvent *event) override;

    // The modal error box: caption "Tavolix", the message, an OK button.
    static void showError(const QString &message);
    // Maps "ＭＳ Ｐゴシック" onto the Japanese fonts the set-up installs.
    static void installFontSubstitutes();

private:
    // Qt's own dialogs (the file dialogs) would remember their folders in the
    // user's Qt settings; the program remembers nothing between runs, so they
    // keep them in a folder that goes with the process.
    SettingsFolder settingsDir;
};
