// SPDX-License-Identifier: MIT
#include "batchbookoptions.h"

#include "uilanguage.h"
#include "wallpen.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <charconv>

namespace {
// Every value given is checked, the last one counts.
template <typename Named, typename Value>
bool readEach(const QCommandLineParser &parser, const char *name, const char *accepted, Named named, Value &into,
              std::string &error)
{
    // With no values the loop does not run, so the caller's setting stays as it was. Values are
    // written as they are read: with "--per-page 2 --per-page 3", into already holds 2 when the 3
    // is refused and false returned.
    for (const QString &given : parser.values(QString::fromLatin1(name))) {
        const auto value = named(given);
        if (!value) {
            error = std::string("--") + name + " accepts " + accepted + ", not \"" + given.toStdString() + "\"";
            return false;
        }
        into = *value;
    }
    return true;
}

// One of a few whole numbers.
auto oneOf(std::initializer_list<int> allowed)
{
    // The copied initializer_list still points at the caller's temporary array, which lasts only
    // to the end of the full expression calling oneOf. Use the lambda within that expression; do
    // not store it.
    return [allowed](const QString &text) -> std::optional<int> {
        bool ok = false;
        const int n = text.toInt(&ok);
        // Comparing with the number written back refuses spellings toInt takes, such as "+4" or
        // "04".
        if (ok && text == QString::number(n) && std::find(allowed.begin(), allowed.end(), n) != allowed.end())
            return n;
        return std::nullopt;
    };
}

// Matching is exact, so "Red" gives nullopt, which readEach turns into the error text.
std::optional<AnswerStyle> answerStyleNamed(const QString &name)
{
    if (name == QLatin1String("red"))
        return AnswerStyle::Red;
    if (name == QLatin1String("black"))
        return AnswerStyle::Black;
    if (name == QLatin1String("dashed"))
        return AnswerStyle::Dashed;
    return std::nullopt;
}

std::optional<int> startNumberNamed(const QString &text)
{
    const std::string digits = text.toStdString();
    int n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The end check refuses trailing text: "12a" parses as 12 but stops at the a. Empty text, a
    // leading space or plus, and overflow all set ec. Leading zeros pass, so "007" is 7.
    if (ec != std::errc() || end != digits.data() + digits.size() || n < 1 || n > 1000000)
        return std::nullopt;
    return n;
}
}

// On false, error holds the message, but paper and book may already be partly changed, so the
// caller should not go on with them.
bool BatchBookOptions::read(const QCommandLineParser &parser, Paper &paper, BookSettings &book, bool &bookLayout,
                            std::string &error)
{
    bookLayout = false;
    for (const QString &given : parser.values(QStringLiteral("paper"))) {
        book.autoSheet = given == QLatin1String("auto");
        if (const std::optional<Paper> preset = PageRule::paperNamed(given)) {
            paper = *preset;
            bookLayout = false;
            // For auto, the sheet already in book is left alone.
            if (!book.autoSheet)
                book.sheet = PaperSheet::of(*preset);
        } else if (const std::optional<PaperSheet> sheet = PaperSheet::named(given)) {
            // Its SVG pages too, when the page rule knows it.
            paper = PageRule::paperOf(sheet->pageSize()).value_or(Paper::Auto);
            book.sheet = *sheet;
            // A later preset name clears this again, since the last --paper decides the layout.
            bookLayout = true;
        } else {
            error = std::string("--paper accepts ") + PaperSheet::acceptedNames() + ", not \"" + given.toStdString() +
                    "\"";
            return false;
        }
    }
    // The || chain stops at the first refusal, so error describes that option and the ones after
    // it are not read.
    if (!readEach(parser, "wall", "a width such as 0.5pt or 0.2mm (above 0, at most 10 mm)", WallPen::pointsNamed,
                  book.wallPoints, error) ||
        !readEach(parser, "answer-style", "red, black or dashed", answerStyleNamed, book.answerStyle, error) ||
        !readEach(parser, "per-page", "1, 2, 4 or 6", oneOf({1, 2, 4, 6}), book.perPage, error) ||
        !readEach(parser, "answers-per-page", "1, 4, 6 or 9", oneOf({1, 4, 6, 9}), book.answersPerPage, error) ||
        !readEach(parser, "start-number", "a whole number from 1 to 1000000", startNumberNamed, book.startNumber,
                  error))
        return false;
    if (parser.isSet(QStringLiteral("page-numbers")) && parser.isSet(QStringLiteral("no-page-numbers"))) {
        error = "--page-numbers and --no-page-numbers cannot both be given";
        return false;
    }
    if (parser.isSet(QStringLiteral("page-numbers")))
        book.pageNumbers = true;
    if (parser.isSet(QStringLiteral("no-page-numbers")))
        book.pageNumbers = false;
    // Unlike the settings above, these five are overwritten on each call: an absent flag turns off
    // a true passed in.
    book.bleed = parser.isSet(QStringLiteral("bleed"));
    book.gutter = parser.isSet(QStringLiteral("gutter"));
    book.titlePage = parser.isSet(QStringLiteral("title-page"));
    book.divider = parser.isSet(QStringLiteral("answers-divider"));
    book.evenPages = parser.isSet(QStringLiteral("even-pages"));
    // This must follow the --paper loop, which may have cleared bookLayout: a preset paper with
    // --gutter is still a book.
    if (asksForBook(parser))
        bookLayout = true;
    if (parser.isSet(QStringLiteral("start-number")))
        book.numberEachMaze = true;
    return true;
}

// A book option missing from this list would be read but would not switch to the book layout by
// itself. --paper is absent because read() decides the layout from its value.
bool BatchBookOptions::asksForBook(const QCommandLineParser &parser)
{
    for (const char *name : {"bleed", "gutter", "wall", "answer-style", "per-page", "answers-per-page", "start-number",
                             "page-numbers", "no-page-numbers", "title-page", "answers-divider", "even-pages"})
        if (parser.isSet(QString::fromLatin1(name)))
            return true;
    return false;
}

bool BatchBookOptions::readLanguage(const QCommandLineParser &parser, QString &language, std::string &error)
{
    const QStringList known = QStringList{UiLanguage::source()} + UiLanguage::translated();
    // Each value is checked before language is touched, so a refusal leaves it unchanged, even
    // when a later value is known.
    for (const QString &given : parser.values(QStringLiteral("lang")))
        if (!known.contains(given)) {
            error = "--lang accepts " + known.join(QStringLiteral(" or ")).toStdString() + ", not \"" +
                    given.toStdString() + "\"";
            return false;
        }
    // The program's own rule: --lang when given, else the preferred languages.
    QStringList arguments{QStringLiteral("tavolix-batch")};
    // constLast() needs a non-empty list, hence the isSet test; of several values only the last is
    // passed on.
    if (parser.isSet(QStringLiteral("lang")))
        arguments << QStringLiteral("--lang") << parser.values(QStringLiteral("lang")).constLast();
    language = UiLanguage::atStart(arguments);
    return true;
}
