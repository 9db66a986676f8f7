// SPDX-License-Identifier: MIT
#pragma once
#include "uilanguage.h"

#include <QString>

#include <string>
#include <vector>

class QCommandLineParser;

// The program's command line: at most one maze file to open at start and
// --lang, or --help / --version, which print and end the program before any
// window opens. It is read before the application object exists, so that these and
// wrong usage need no display; Qt's own options (-platform, -style ...) are
// let through to the application object.
class CommandLine {
public:
    // arguments: the command line's bytes, the program name first, as argv
    // holds them; language: the texts the help and the complaints are in.
    explicit CommandLine(const std::vector<std::string> &arguments, const UiLanguage &language = UiLanguage());

    // False when the program ends at once with exitStatus: 0 after the help
    // or the version, 2 for wrong usage (an unknown language included).
    bool startsProgram() const { return starts; }
    int exitStatus() const { return status; }
    // For standard output (help, version) and standard error (wrong usage).
    const QString &output() const { return printed; }
    const QString &error() const { return complaint; }

    // The absolute path of the maze file to open at start, or empty. Its bytes
    // are kept as given: a name that is not UTF-8 reaches the file layer as it
    // is, to be refused there with its reason, never read as another name.
    const std::string &file() const { return filePath; }

private:
    static QString usageError(const std::vector<std::string> &arguments, const QCommandLineParser &parser,
                              const UiLanguage &language);
    static QString helpText(const std::string &program, const UiLanguage &language);

    bool starts = true;
    int status = 0;
    QString printed;
    QString complaint;
    std::string filePath;
};
