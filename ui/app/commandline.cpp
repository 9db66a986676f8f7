#include "app/commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <filesystem>

namespace {
// The file arguments in their own bytes: QCommandLineParser hands them back
// decoded, with U+FFFD for bytes that are not UTF-8. Our options take no
// values, so what is no option (or follows "--") is a file, as for the parser.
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
    }
    return files;
}
}

CommandLine::CommandLine(const std::vector<std::string> &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("マス目に道を描き、その道を通る迷路を作ります。"));
    // Our own help and version options: Qt's would add --help-all, which
    // parse() cannot answer, and describe themselves in English.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("このヘルプを表示して終了します。"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("バージョンを表示して終了します。"));
    parser.addOptions({help, version});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("開始時に開く迷路ファイル (BMP)"),
                                 QStringLiteral("[FILE]"));

    QStringList decoded;
    for (const std::string &a : arguments)
        decoded << QString::fromStdString(a);
    // parse() rather than process(): process() would exit by itself, with
    // status 1 for wrong usage.
    const QString program = QStringLiteral("tavolix: ");
    const bool parsed = parser.parse(decoded);
    const std::vector<std::string> files = fileArguments(arguments);
    if (!parsed) {
        complaint = program + parser.errorText() + QLatin1Char('\n');
    } else if (parser.isSet(help)) {
        printed = parser.helpText();
    } else if (parser.isSet(version)) {
        printed = QStringLiteral("tavolix ") + QCoreApplication::applicationVersion() + QLatin1Char('\n');
    } else if (files.size() > 1) {
        complaint = program + QStringLiteral("開けるファイルは一つです (%1 個あります)\n").arg(files.size());
    } else if (files.size() == 1 && files.front().empty()) {
        complaint = program + QStringLiteral("ファイル名が空です\n");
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
    starts = false;
    status = complaint.isEmpty() ? 0 : 2;
}
