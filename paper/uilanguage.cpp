// SPDX-License-Identifier: MIT
#include "uilanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

namespace {
// Picks the language of the program's texts and swaps the matching translations into the running
// application. A start language comes from the arguments, or else from the system's preferred
// languages, checked against the translation files compiled in. Loading fills two translators and
// records which of them hold texts; applying then installs just those, so it must come after
// loading.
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
    // "tavolix_en.qm" has 13 characters; less 8 in front and 3 behind, the 2 from position 8 are
    // left: "en".
    for (const QString &file : files)
        languages << file.mid(prefix.size(), file.size() - prefix.size() - suffix.size());
    return languages;
}

QString UiLanguage::choose(const QStringList &preferred, const QStringList &translated)
{
    for (const QString &name : preferred) {
        const QString language = languageOf(name);
        if (language == source() || translated.contains(language))
            return language;
    }
    return source();
}

QString UiLanguage::requested(const QStringList &arguments)
{
    // With one dash or two, as the command line takes every long option; the
    // last one counts, as for the command line's parser.
    QString value;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("--"))
            break;
        for (const QString &option : {QStringLiteral("--lang"), QStringLiteral("-lang")}) {
            // The next argument is taken as the value whatever it is, even "--". A --lang at the
            // very end gives an empty value, which replaces an earlier one.
            if (a == option)
                value = ++i < arguments.size() ? arguments[i] : QString();
            else if (a.startsWith(option + QLatin1Char('=')))
                value = a.mid(option.size() + 1);
            else
                continue;
            break;
        }
    }
    return value;
}

QString UiLanguage::atStart(const QStringList &arguments)
{
    const QString asked = requested(arguments);
    const QStringList known = translated();
    // The name must match exactly: "en-US" is not shortened to "en" here, and falls through to the
    // system's languages.
    if (asked == source() || known.contains(asked))
        return asked;
    return choose(QLocale::system().uiLanguages(), known);
}

bool UiLanguage::load(const QString &language, bool withQtTexts)
{
    takeOut();
    ownLoaded = false;
    qtLoaded = false;
    bool loaded = true;
    // Japanese loads no file, so ownLoaded stays false while the result is still true.
    if (language != source())
        loaded = ownLoaded = ownTexts.load(prefix + language, translationFolder);
    // Settled before Qt's texts are loaded, so that after a failure they follow Japanese too.
    chosen = loaded ? language : source();
    // Qt speaks English by itself; Qt's translation of the language (Japanese
    // included) is used where Debian has one.
    qtLoaded = withQtTexts && qtTexts.load(QStringLiteral("qtbase_") + chosen, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return loaded;
}

void UiLanguage::takeOut()
{
    // Without an application object there is nothing to take them out of.
    if (!QCoreApplication::instance())
        return;
    QCoreApplication::removeTranslator(&ownTexts);
    QCoreApplication::removeTranslator(&qtTexts);
}

void UiLanguage::apply()
{
    // Qt would list a translator twice if it were installed twice, so a repeated call starts by
    // removing both.
    takeOut();
    if (ownLoaded)
        QCoreApplication::installTranslator(&ownTexts);
    if (qtLoaded)
        QCoreApplication::installTranslator(&qtTexts);
}

bool UiLanguage::install(const QString &language, bool withQtTexts)
{
    const bool loaded = load(language, withQtTexts);
    apply();
    return loaded;
}

QString UiLanguage::text(const char *context, const char *source) const
{
    // Asks the translator directly rather than the application, so it works before apply(). An
    // empty answer means no translation was found.
    const QString translated = ownLoaded ? ownTexts.translate(context, source) : QString();
    return translated.isEmpty() ? QString::fromUtf8(source) : translated;
}
