// SPDX-License-Identifier: MIT
#include "app/commandline.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <filesystem>

namespace {

// The application object's own options (Qt's), which it takes out of the
// command line after this one has been read: known here so that they are no
// wrong usage, and their values no file.
const char *const qtValueOptions[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                                      "geometry", "qwindowtitle", "title", "qwindowicon", "icon", "display",
                                      "name", "session", "style", "stylesheet", "qmljsdebugger"};
const char *const qtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "testability", "sync"};
// Our one option that takes a value: the language.
const char *const langOption = "lang";

// The option's name as QCommandLineParser knows it: no dashes, no "=value".
QString optionName(const std::string &argument)
{
    const std::size_t start = argument.find_first_not_of('-');
    const std::size_t end = argument.find('=');
    return QString::fromStdString(argument.substr(start, end == std::string::npos ? end : end - start));
}

// The option as typed, dashes kept, without its "=value".
QString typedOption(const std::string &argument)
{
    return QString::fromStdString(argument.substr(0, argument.find('=')));
}

bool takesValue(const QString &name)
{
    if (name == QLatin1String(langOption))
        return true;
    for (const char *option : qtValueOptions)
        if (name == QLatin1String(option))
            return true;
    return false;
}

// A text marked below for translation, in `language`.
QString said(const UiLanguage &language, const char *source)
{
    return language.text("CommandLine", source);
}

// The languages --lang knows, the program's own first: "ja", "en".
QStringList knownLanguages()
{
    return QStringList{UiLanguage::source()} + UiLanguage::translated();
}

// The file arguments in their own bytes: QCommandLineParser hands them back
// decoded, with U+FFFD for bytes that are not UTF-8. What is no option, no
// option's value and no "--" is a file, as for the parser.
std::vector<std::string> fileArguments(const std::vector<std::string> &arguments)
{
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string &a = arguments[i];
        if (!optionsEnded && a == "--")
            optionsEnded = true;
        else if (optionsEnded || a.size() < 2 || a[0] != '-')
            files.push_back(a);
        else if (a.find('=') == std::string::npos && takesValue(optionName(a)))
            ++i;
    }
    return files;
}

}

CommandLine::CommandLine(const std::vector<std::string> &arguments, const UiLanguage &language)
{
    // Read before the application object exists: Qt's translations and its
    // own help are not there yet, and need not be.
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption lang(QString::fromLatin1(langOption), QString(), QStringLiteral("LANG"));
    parser.addOptions({help, version, lang});
    for (const char *name : qtValueOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char *name : qtFlagOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    QStringList decoded;
    for (const std::string &a : arguments)
        decoded << QString::fromStdString(a);
    const QString program = QStringLiteral("tavolix: ");
    const bool parsed = parser.parse(decoded);
    const std::vector<std::string> files = fileArguments(arguments);
    if (!parsed) {
        complaint = program + usageError(arguments, parser, language);
    } else if (parser.isSet(help)) {
        printed = helpText(arguments.empty() ? std::string("tavolix") : arguments.front(), language);
    } else if (parser.isSet(version)) {
        printed = QStringLiteral("tavolix " TAVOLIX_VERSION "\n");
    } else if (parser.isSet(lang) && !knownLanguages().contains(parser.value(lang))) {
        complaint = program +
                    said(language, QT_TRANSLATE_NOOP("CommandLine", "'%1' は未知の言語です。%2 のどれかです。"))
                        .arg(parser.value(lang), knownLanguages().join(QStringLiteral(", ")));
    } else if (files.size() > 1) {
        complaint = program + said(language, QT_TRANSLATE_NOOP("CommandLine", "開けるファイルは一つです (%1 個あります)"))
                                  .arg(files.size());
    } else if (files.size() == 1 && files.front().empty()) {
        complaint = program + said(language, QT_TRANSLATE_NOOP("CommandLine", "ファイル名が空です"));
    } else {
        // Absolute, as the file dialog gives it, so that a later save goes to
        // the same file; made from the bytes, not from the decoded text.
        if (!files.empty()) {
            std::error_code noFolder; // the working folder may be gone: the name stays as given
            const std::filesystem::path path = std::filesystem::absolute(files.front(), noFolder);
            filePath = noFolder ? files.front() : path.lexically_normal().string();
        }
        return;
    }
    if (!complaint.isEmpty())
        complaint += QLatin1Char('\n');
    starts = false;
    status = complaint.isEmpty() ? 0 : 2;
}

QString CommandLine::usageError(const std::vector<std::string> &arguments, const QCommandLineParser &parser,
                                const UiLanguage &language)
{
    // The parser names an unknown option without its dashes: the user reads
    // it back as typed.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        QString typed = unknown.front();
        for (std::size_t i = 1; i < arguments.size() && arguments[i] != "--"; ++i) {
            if (arguments[i].size() > 1 && arguments[i][0] == '-' && optionName(arguments[i]) == unknown.front()) {
                typed = typedOption(arguments[i]);
                break;
            }
        }
        return said(language, QT_TRANSLATE_NOOP("CommandLine", "'%1' は未知のオプションです。")).arg(typed);
    }
    // The other two errors name the option as typed, in English.
    const QString error = parser.errorText();
    const QRegularExpressionMatch quoted = QRegularExpression(QStringLiteral("'(.*)'")).match(error);
    const QString option = quoted.hasMatch() ? quoted.captured(1) : error;
    if (error.startsWith(QStringLiteral("Missing value")))
        return said(language, QT_TRANSLATE_NOOP("CommandLine", "'%1' の後に値がありません。")).arg(option);
    return said(language, QT_TRANSLATE_NOOP("CommandLine", "'%1' は値を取りません。")).arg(option);
}

QString CommandLine::helpText(const std::string &program, const UiLanguage &language)
{
    return said(language, QT_TRANSLATE_NOOP("CommandLine", "使い方: %1 [オプション] [FILE]\n"
                                               "マス目に道を描き、その道を通る迷路を作ります。\n"
                                               "\n"
                                               "オプション:\n"
                                               "  -h, --help     このヘルプを表示して終了します。\n"
                                               "  -v, --version  バージョンを表示して終了します。\n"
                                               "  --lang LANG    画面の言語 (%2)。なければ環境変数で決まります。\n"
                                               "\n"
                                               "引数:\n"
                                               "  FILE           開始時に開く迷路ファイル (BMP)\n"))
        .arg(QString::fromLocal8Bit(program.c_str()), knownLanguages().join(QStringLiteral(", ")));
}
