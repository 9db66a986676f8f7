// SPDX-License-Identifier: MIT
// The language the windows start in: the user's preferred UI languages, or
// --lang, and the translations compiled into the program.
#include "uilanguage.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// Each row hands choose() a preference list and a set of translations. The first preferred
// language that is Japanese or has a translation is expected, with Japanese when none qualifies:
// {"de-DE", "en-GB"} with only "en" translated passes over German and gives "en".
TEST(UiLanguageTest, ThePreferredLanguagesChooseEnglishOrJapanese)
{
    const QStringList english{QStringLiteral("en")};
    const struct {
        const char *name;
        // Region, script, case and the separator don't matter, but the language part has to match
        // whole: "EN_gb" counts as "en", while "eng" does not.
        QStringList preferred;
        // Japanese is never listed here, because choose() is expected to accept it without a
        // translation.
        QStringList translated;
        const char *chosen;
    } cases[] = {
        {"English before Japanese", {"en-US", "ja"}, english, "en"},
        {"Japanese before English", {"ja-JP", "en"}, english, "ja"},
        {"Japanese alone", {"ja-JP", "ja-Jpan-JP", "ja"}, english, "ja"},
        {"the C locale", {"C"}, english, "ja"},
        {"the POSIX locale", {"POSIX"}, english, "ja"},
        {"nothing preferred", {}, english, "ja"},
        {"German first, English next", {"de-DE", "en-GB"}, english, "en"},
        {"French alone: neither", {"fr"}, english, "ja"},
        {"French, then Japanese, then English", {"fr", "ja", "en"}, english, "ja"},
        {"underscore and capitals", {"EN_gb"}, english, "en"},
        {"English without its translation", {"en-US", "ja"}, {}, "ja"},
        {"a third language compiled in", {"de-AT", "en"}, {"de", "en"}, "de"},
        {"a language that only starts like one", {"eng", "enx-US"}, english, "ja"},
    };
    for (const auto &c : cases) {
        // Names the row in a failure message; EXPECT_EQ doesn't stop the loop, so the remaining
        // rows still run.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QString::fromLatin1(c.chosen), UiLanguage::choose(c.preferred, c.translated));
    }
}

// requested() only extracts the value and doesn't check that the language is known: "xx" comes
// back unchanged.
TEST(UiLanguageTest, LangOnTheCommandLineIsReadBeforeTheRest)
{
    const struct {
        const char *name;
        QStringList arguments; // after the program's name
        const char *requested;
    } cases[] = {
        {"none", {"m.bmp"}, ""},
        {"separate value", {"--lang", "en", "m.bmp"}, "en"},
        {"after an equals sign", {"--lang=ja"}, "ja"},
        {"one dash, as Qt's own options", {"-lang", "en"}, "en"},
        {"one dash and an equals sign", {"-lang=en"}, "en"},
        {"the last of two, as for the parser", {"--lang", "en", "-lang=ja"}, "ja"},
        {"the value as given", {"--lang", "xx"}, "xx"},
        {"no value at the end", {"--lang"}, ""},
        {"after --, a file's name", {"--", "--lang", "en"}, ""},
        {"a longer option is not --lang", {"--language", "en"}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The list is shaped like QCoreApplication::arguments(), with the program at index 0, so a
        // row's own arguments start at index 1.
        EXPECT_EQ(QString::fromLatin1(c.requested),
                  UiLanguage::requested(QStringList{QStringLiteral("tavolix")} + c.arguments));
    }
}

TEST(UiLanguageTest, EnglishIsCompiledInAndInstallsWithQtsOwnTexts)
{
    EXPECT_EQ(QStringList{QStringLiteral("en")}, UiLanguage::translated());
    // A known --lang wins over the user's preferred languages.
    EXPECT_EQ(QStringLiteral("en"), UiLanguage::atStart({QStringLiteral("tavolix"), QStringLiteral("--lang=en")}));
    EXPECT_EQ(QStringLiteral("ja"), UiLanguage::atStart({QStringLiteral("tavolix"), QStringLiteral("--lang=ja")}));

    // A lambda, so that the text is looked up anew after every install; a stored string would keep
    // the earlier language. The context belongs to Qt, not to this program.
    const auto qtCancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    UiLanguage language;
    EXPECT_EQ(QStringLiteral("ja"), language.current());
    // ASSERT, because the checks below mean nothing if the install failed.
    ASSERT_TRUE(language.install(QStringLiteral("en")));
    EXPECT_EQ(QStringLiteral("en"), language.current());
    // translate() returns its source text when no translator has an entry, so this also holds
    // without an English catalogue.
    EXPECT_EQ(QStringLiteral("Cancel"), qtCancel());
    ASSERT_TRUE(language.install(QStringLiteral("ja")));
    EXPECT_EQ(QStringLiteral("ja"), language.current());
    EXPECT_EQ(QStringLiteral("キャンセル"), qtCancel());
    // A language with no translation compiled in leaves the windows Japanese.
    EXPECT_FALSE(language.install(QStringLiteral("xx")));
    // The failed install must change neither the reported language nor Qt's texts.
    EXPECT_EQ(QStringLiteral("ja"), language.current());
    EXPECT_EQ(QStringLiteral("キャンセル"), qtCancel());
}
