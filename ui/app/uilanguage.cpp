// SPDX-License-Identifier: MIT
#include "app/uilanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

namespace {
// Settles which language the interface speaks and loads its texts. atStart() prefers a known
// language from the command line and otherwise lets choose() walk the system's list; install()
// then swaps the program's and Qt's translators together. The languages on offer are read from the
// names of the embedded translation files, while the source language needs no file.
const QString translationFolder = QStringLiteral(":/i18n");
const QString prefix = QStringLiteral("tavolix_");
const QString suffix = QStringLiteral(".qm");

// "en-US", "en_GB", "EN" -> "en".
QString languageOf(const QString &name)
{
    return name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
}
}

QString UiLanguage::source()
{
    return QStringLiteral("ja");
}

QStringList UiLanguage::translated()
{
    QStringList languages;
    const QStringList files = QDir(translationFolder).entryList({prefix + QLatin1Char('*') + suffix}, QDir::Files);
    for (const QString &file : files)
        languages << file.mid(prefix.size(), file.size() - prefix.size() - suffix.size());
    return languages;
}

QString UiLanguage::choose(const QStringList &preferred, const QStringList &translated)
{
    // The user's order decides: with fr-FR, ja-JP, en-US and only "en" translated, fr is passed
    // over and "ja" wins before en is looked at.
    for (const QString &name : preferred) {
        const QString language = languageOf(name);
        if (language == source() || translated.contains(language))
            return language;
    }
    return source();
}

QString UiLanguage::requested(const QStringList &arguments)
{
    const QString option = QStringLiteral("--lang");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("--"))
            break;
        // A trailing --lang with no value gives the same empty result as no option at all.
        if (a == option)
            return i + 1 < arguments.size() ? arguments[i + 1] : QString();
        if (a.startsWith(option + QLatin1Char('=')))
            return a.mid(option.size() + 1);
    }
    return QString();
}

QString UiLanguage::atStart(const QStringList &arguments)
{
    const QString asked = requested(arguments);
    const QStringList known = translated();
    // The request is compared as typed, without languageOf(): "en-US" does not match "en", and the
    // system's languages decide instead.
    if (asked == source() || known.contains(asked))
        return asked;
    return choose(QLocale::system().uiLanguages(), known);
}

bool UiLanguage::install(const QString &language)
{
    // Both translators come out first, so a second call leaves no texts of the previous language
    // behind.
    QCoreApplication::removeTranslator(&ownTexts);
    QCoreApplication::removeTranslator(&qtTexts);
    chosen = source();
    bool loaded = true;
    if (language != source()) {
        loaded = ownTexts.load(prefix + language, translationFolder);
        if (loaded)
            QCoreApplication::installTranslator(&ownTexts);
    }
    // When the program's own texts fail to load, Qt's follow the source language too, so the two
    // never differ by request; the caller learns of it from the false result.
    const QString texts = loaded ? language : source();
    // Qt speaks English by itself; Qt's translation of the language (Japanese
    // included) is used where Debian has one.
    if (qtTexts.load(QStringLiteral("qtbase_") + texts, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    chosen = texts;
    return loaded;
}
