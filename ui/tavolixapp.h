#pragma once
#include <QApplication>
#include <QString>

// The application object: the title "Tavolix", the Japanese font's stand-ins,
// and an error box for any exception that escapes an event handler, after
// which the event loop goes on.
class TavolixApp : public QApplication {
    Q_OBJECT
public:
    TavolixApp(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The modal error box: caption "Tavolix", the message, an OK button.
    static void showError(const QString &message);
    // Maps "ＭＳ Ｐゴシック" onto the Japanese fonts the set-up installs.
    static void installFontSubstitutes();
};
