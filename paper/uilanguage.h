// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <QStringList>
#include <QTranslator>

// The language of the windows. Japanese is the language the program's texts
// are written in and needs no translation; every other language is a
// translation compiled in as ":/i18n/tavolix_LANG.qm". Qt's own texts (the
// file dialogs' buttons, the print preview) follow the same choice.
class UiLanguage {
public:
    // "ja".
    static QString source();
    // The languages compiled in besides Japanese, named as their files are ("en").
    static QStringList translated();
    // The first of `preferred` (names such as "en-US" or "ja", as
    // QLocale::uiLanguages gives them) that is Japanese or one of `translated`;
    // Japanese when none is, so also for the C and POSIX locales.
    static QString choose(const QStringList &preferred, const QStringList &translated);
    // The value of the last --lang (or -lang) among the arguments (the program's name first), or
    // empty. Read before the command line is, so that its help and its
    // complaints are already in the language asked for.
    static QString requested(const QStringList &arguments);
    // The language to start in: the one --lang names when it is known, else
    // the user's preferred UI languages decide.
    static QString atStart(const QStringList &arguments);

    // Reads the texts of `language` (source() or one of translated()), taking
    // out of the application any installed before; needs no application
    // object. False when its translation would not load: the texts are then
    // Japanese. Without Qt's texts Qt's own words stay English (tavolix-batch's
    // messages are English whatever the pages' language).
    bool load(const QString &language, bool withQtTexts = true);
    // Puts the texts loaded last into the running application.
    void apply();
    // load(), then apply().
    bool install(const QString &language, bool withQtTexts = true);
    // The language loaded last: source() before any.
    const QString &current() const { return chosen; }
    // `text` (UTF-8, of `context`) in the language loaded last, also before
    // the application object exists; as it is where there is no translation.
    QString text(const char *context, const char *source) const;

private:
    // Takes both translations out of the running application, if any.
    void takeOut();

    QTranslator ownTexts;
    QTranslator qtTexts;
    bool ownLoaded = false;
    bool qtLoaded = false;
    QString chosen = source();
};
