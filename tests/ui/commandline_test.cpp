// SPDX-License-Identifier: MIT
// The program's command line: what starts the windows with a file, and what
// ends the program at once with which status and text.
#include "app/commandline.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CommandLineTest, AFileArgumentBecomesAnAbsolutePathInItsOwnBytes)
{
    const std::string here = QDir::currentPath().toStdString();
    const struct {
        const char *name;
        std::vector<std::string> arguments;
        std::string file;
    } cases[] = {
        {"no file", {}, ""},
        {"relative", {"道.bmp"}, here + "/道.bmp"},
        {"in a folder", {"a/../b/./m.bmp"}, here + "/b/m.bmp"},
        {"absolute", {"/tmp/m.bmp"}, "/tmp/m.bmp"},
        {"after --, a name like an option", {"--", "-m.bmp"}, here + "/-m.bmp"},
        {"a lone dash", {"-"}, here + "/-"},
        // Not UTF-8: kept byte for byte, never turned into U+FFFD.
        {"Shift_JIS name", {"\x96\xc0\x98\x48.bmp"}, here + "/\x96\xc0\x98\x48.bmp"},
        // Qt's own options are the application object's, with their values.
        {"after Qt's own option and its value", {"-platform", "offscreen", "m.bmp"}, here + "/m.bmp"},
        {"Qt's own option with two dashes and =", {"--style=fusion", "m.bmp", "-reverse"}, here + "/m.bmp"},
        {"after --lang and its value", {"--lang", "en", "m.bmp"}, here + "/m.bmp"},
        {"after --lang=", {"--lang=ja", "m.bmp"}, here + "/m.bmp"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments{"tavolix"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const CommandLine line(arguments);
        EXPECT_TRUE(line.startsProgram());
        EXPECT_EQ(c.file, line.file());
        EXPECT_EQ(QString(), line.output());
        EXPECT_EQ(QString(), line.error());
    }
}

#ifdef TAVOLIX_PROGRAM
namespace {
struct Ran {
    int status = -1;
    QString out;
    QString err;
};

// The real program with `arguments`, offscreen or with no display at all, in
// a C.UTF-8 locale with LANGUAGE set to `language` (unset when null).
Ran runProgram(const QStringList &arguments, bool display, const QString &home, const char *language)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (display) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
    }
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        env.remove(QString::fromLatin1(name));
    if (language)
        env.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(language));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TAVOLIX_PROGRAM), arguments);
    Ran ran;
    // A window would keep it running: the timeout fails the case.
    EXPECT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(QProcess::NormalExit, program.exitStatus());
    ran.status = program.exitCode();
    ran.out = QString::fromUtf8(program.readAllStandardOutput());
    ran.err = QString::fromUtf8(program.readAllStandardError());
    return ran;
}

// Nothing at all where nothing is expected, else the start.
void expectStart(const char *want, const QString &got)
{
    const QString start = QString::fromUtf8(want);
    EXPECT_EQ(start, start.isEmpty() ? got : got.left(start.size()));
}
}

// The real program, which must print and end before it opens any window, and
// before it needs a display: each case runs offscreen and with no display.
TEST(CommandLineTest, TheProgramPrintsAndEndsWithItsStatus)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const struct {
        const char *name;
        QStringList arguments;
        int status;
        const char *out; // the start of standard output
        const char *err; // the start of standard error
        QStringList mentions; // in standard output
    } cases[] = {
        {"version", {QStringLiteral("--version")}, 0, "tavolix 1.0.0\n", "", {}},
        {"short version", {QStringLiteral("-v")}, 0, "tavolix 1.0.0\n", "", {}},
        {"help", {QStringLiteral("--help")}, 0, "使い方: ", "",
         {QStringLiteral("-h, --help"), QStringLiteral("-v, --version"), QStringLiteral("[FILE]")}},
        {"help before a wrong file count", {QStringLiteral("-h"), QStringLiteral("a"), QStringLiteral("b")}, 0,
         "使い方: ", "", {}},
        {"unknown option", {QStringLiteral("--print")}, 2, "", "tavolix: '--print' は未知のオプションです。\n", {}},
        {"unknown short option", {QStringLiteral("-x")}, 2, "", "tavolix: '-x' は未知のオプションです。\n", {}},
        {"unknown option with a value", {QStringLiteral("--bogus=3")}, 2, "",
         "tavolix: '--bogus' は未知のオプションです。\n", {}},
        {"Qt's help-all is not ours", {QStringLiteral("--help-all")}, 2, "", "tavolix: '--help-all' は", {}},
        {"a value where none is taken", {QStringLiteral("--version=2")}, 2, "",
         "tavolix: '--version' は値を取りません。\n", {}},
        {"Qt's own option without its value", {QStringLiteral("-platform")}, 2, "",
         "tavolix: '-platform' の後に値がありません。\n", {}},
        {"Qt's own option before ours", {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-v")},
         0, "tavolix 1.0.0\n", "", {}},
        {"two files", {QStringLiteral("a.bmp"), QStringLiteral("b.bmp")}, 2, "",
         "tavolix: 開けるファイルは一つです (2 個あります)\n", {}},
        {"empty name", {QString()}, 2, "", "tavolix: ファイル名が空です\n", {}},
    };
    for (const bool display : {true, false})
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(display ? "offscreen" : "no display at all");
        const Ran ran = runProgram(c.arguments, display, home.path(), nullptr);
        EXPECT_EQ(c.status, ran.status);
        expectStart(c.out, ran.out);
        expectStart(c.err, ran.err);
        for (const QString &text : c.mentions)
            EXPECT_TRUE(ran.out.contains(text)) << text.toStdString();
    }
}

// The help and the complaints speak the language the windows would: --lang
// first, then LANGUAGE (as the locale's other variables, through Qt).
TEST(CommandLineTest, TheProgramSpeaksTheLanguageChosenAtStart)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const struct {
        const char *name;
        const char *language; // LANGUAGE, or unset
        QStringList arguments;
        int status;
        const char *out;
        const char *err;
    } cases[] = {
        {"Japanese with no preference", nullptr, {QStringLiteral("--help")}, 0, "使い方: ", ""},
        {"English first", "en_GB:ja", {QStringLiteral("--help")}, 0, "Usage: ", ""},
        {"Japanese first", "ja:en", {QStringLiteral("--help")}, 0, "使い方: ", ""},
        {"--lang over the environment", "en", {QStringLiteral("--lang"), QStringLiteral("ja"), QStringLiteral("-h")},
         0, "使い方: ", ""},
        {"--lang=en", nullptr, {QStringLiteral("--lang=en"), QStringLiteral("--bogus")}, 2, "",
         "tavolix: unknown option '--bogus'\n"},
        {"English wrong usage", "en", {QStringLiteral("a.bmp"), QStringLiteral("b.bmp")}, 2, "",
         "tavolix: only one file can be opened (2 given)\n"},
        {"an unknown language", nullptr, {QStringLiteral("--lang"), QStringLiteral("xx")}, 2, "",
         "tavolix: 'xx' は未知の言語です。ja, en のどれかです。\n"},
        {"an unknown language, in English", "en", {QStringLiteral("--lang=fr")}, 2, "",
         "tavolix: unknown language 'fr' (choose one of ja, en)\n"},
        {"-lang with one dash", "ja", {QStringLiteral("-lang"), QStringLiteral("en"), QStringLiteral("-h")}, 0,
         "Usage: ", ""},
        {"--lang without its value", nullptr, {QStringLiteral("--lang")}, 2, "",
         "tavolix: '--lang' の後に値がありません。\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Ran ran = runProgram(c.arguments, false, home.path(), c.language);
        EXPECT_EQ(c.status, ran.status);
        expectStart(c.out, ran.out);
        expectStart(c.err, ran.err);
        if (c.status == 0) {
            EXPECT_TRUE(ran.out.contains(QStringLiteral("--lang LANG"))) << ran.out.toStdString();
        }
    }
}
#endif
