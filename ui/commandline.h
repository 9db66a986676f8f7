#pragma once
#include <QString>
#include <QStringList>

// The program's command line: at most one maze file to open at start, or
// --help / --version, which print and end the program before any window opens.
class CommandLine {
public:
    // arguments: the program name first, then what the application object
    // left after taking Qt's own options (QCoreApplication::arguments()).
    explicit CommandLine(const QStringList &arguments);

    // False when the program ends at once with exitStatus: 0 after the help
    // or the version, 2 for wrong usage.
    bool startsProgram() const { return starts; }
    int exitStatus() const { return status; }
    // For standard output (help, version) and standard error (wrong usage).
    const QString &output() const { return printed; }
    const QString &error() const { return complaint; }

    // The absolute path of the maze file to open at start, or empty.
    const QString &file() const { return filePath; }

private:
    bool starts = true;
    int status = 0;
    QString printed;
    QString complaint;
    QString filePath;
};
