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
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (display) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        } else {
            for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                env.remove(QString::fromLatin1(name));
        }
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(TAVOLIX_PROGRAM), c.arguments);
        // A window would keep it running: the timeout fails the case.
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(QProcess::NormalExit, program.exitStatus());
        EXPECT_EQ(c.status, program.exitCode());
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        const QString err = QString::fromUtf8(program.readAllStandardError());
        // Nothing at all where nothing is expected.
        const QString wantOut = QString::fromUtf8(c.out), wantErr = QString::fromUtf8(c.err);
        EXPECT_EQ(wantOut, wantOut.isEmpty() ? out : out.left(wantOut.size()));
        EXPECT_EQ(wantErr, wantErr.isEmpty() ? err : err.left(wantErr.size()));
        for (const QString &text : c.mentions)
            EXPECT_TRUE(out.contains(text)) << text.toStdString();
    }
}
#endif
