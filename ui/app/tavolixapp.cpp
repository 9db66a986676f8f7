// SPDX-License-Identifier: MIT
#include "app/tavolixapp.h"

#include "mazepage.h"
#include "app/windowreturn.h"
#include "dialogs/modeltext.h"

#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QSettings>

#include <exception>

// Prepares what the whole program shares before any window exists, then guards event delivery
// while it runs. The settings folder is a member, so it is ready when the constructor body points
// QSettings at it, and without one the usual Qt paths stay. Afterwards each event passes through
// notify(), which turns an escaped exception into a modal box.
TavolixApp::TavolixApp(int &argc, char **argv, UiLanguage &language) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Tavolix"));
    setApplicationVersion(QStringLiteral(TAVOLIX_VERSION));
    // The desktop entry and the icon theme know the program by this id; the
    // compiled-in icon shows also when the program is not installed.
    setDesktopFileName(QStringLiteral("io.github.tavolix.Tavolix"));
    QIcon icon;
    for (const char *size : {"48", "128", "256"})
        icon.addFile(QStringLiteral(":/icons/%1/io.github.tavolix.Tavolix.png").arg(QLatin1String(size)));
    setWindowIcon(icon);
    installFontSubstitutes();
    if (!settingsDir.path().isEmpty()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    }
    language.apply();
    installEventFilter(new WindowReturn(this));
}

bool TavolixApp::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        showError(ModelText::shown(error.what()));
    } catch (...) {
        // Something thrown that is not a std::exception carries no text to show, so the box opens
        // with an empty message.
        showError(QString());
    }
    // Reached only after an exception: the event is reported as not handled.
    return false;
}

void TavolixApp::showError(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Tavolix"), message, QMessageBox::Ok,
                    QApplication::activeWindow());
    // exec() runs its own event loop, so events delivered while the box is open pass through
    // notify() too.
    box.exec();
}

void TavolixApp::installFontSubstitutes()
{
    MazePage::installFontSubstitutes();
}
