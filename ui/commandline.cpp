#include "commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

CommandLine::CommandLine(const QStringList &arguments)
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

    // parse() rather than process(): process() would exit by itself, with
    // status 1 for wrong usage.
    const QString program = QStringLiteral("tavolix: ");
    const bool parsed = parser.parse(arguments);
    const QStringList files = parser.positionalArguments();
    if (!parsed) {
        complaint = program + parser.errorText() + QLatin1Char('\n');
    } else if (parser.isSet(help)) {
        printed = parser.helpText();
    } else if (parser.isSet(version)) {
        printed = QStringLiteral("tavolix ") + QCoreApplication::applicationVersion() + QLatin1Char('\n');
    } else if (files.size() > 1) {
        complaint = program + QStringLiteral("開けるファイルは一つです (%1 個あります)\n").arg(files.size());
    } else if (files.size() == 1 && files.constFirst().isEmpty()) {
        complaint = program + QStringLiteral("ファイル名が空です\n");
    } else {
        // The one place where the argument becomes a path: absolute, as the
        // file dialog gives it, so that a later save goes to the same file.
        if (!files.isEmpty())
            filePath = QFileInfo(files.constFirst()).absoluteFilePath();
        return;
    }
    starts = false;
    status = complaint.isEmpty() ? 0 : 2;
}
