#pragma once
#include <QString>

#include <string>
#include <vector>

// The program's command line: at most one maze file to open at start, or
// --help / --version, which print and end the program before any window opens.
class CommandLine {
public:
    // arguments: the command line's bytes, the program name first, as argv
    // holds them once the application object has taken Qt's own options out.
    explicit CommandLine(const std::vector<std::string> &arguments);

    // False when the program ends at once with exitStatus: 0 after the help
    // or the version, 2 for wrong usage.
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
    bool starts = true;
    int status = 0;
    QString printed;
    QString complaint;
    std::string filePath;
};
