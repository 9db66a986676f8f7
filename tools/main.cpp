// SPDX-License-Identifier: MIT
// tavolix-batch: grows mazes without windows, for people who make many.
#include "batchoptions.h"
#include "batchrun.h"
#include "tavolix.h"
#include "batchlanguage.h"

#include <QGuiApplication>

#include <malloc.h>

#include <csignal>
#include <exception>
#include <iostream>
#include <memory>

int main(int argc, char **argv)
{
    // A write past a file size limit then fails as an error, and the
    // unfinished temporary file is removed instead of left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    // Each maze's pages take and give back blocks of a few hundred
    // kilobytes (the compressor's tables, the walls' streams) in every
    // thread. Mapped afresh for each and given back at once, every one of
    // their pages faults and is cleared again for the next maze; taken from
    // the heap, with some room kept at its top, they are used again.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TOP_PAD, 16 << 20);

    BatchOptions options;
    if (!options.parse(std::vector<std::string>(argv + 1, argv + argc))) {
        std::cerr << "tavolix-batch: " << options.error() << "\n";
        return 2;
    }
    if (options.help)
        return BatchRun::print(std::cout, BatchOptions::usage(), std::cerr) ? 0 : 1;
    if (options.version)
        return BatchRun::print(std::cout, BatchOptions::versionText(), std::cerr) ? 0 : 1;
    // Titles on paper and text shapes need the font database, which comes
    // with a QGuiApplication; the tool shows no window, so it never needs a
    // display.
    std::unique_ptr<QGuiApplication> fonts;
    if (options.wantsGui()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt's notes about its environment (no XDG_RUNTIME_DIR, fonts looked
        // for) are no business of a script reading our error output.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::cerr << "tavolix-batch: " << text.toStdString() << "\n";
        });
        fonts = std::make_unique<QGuiApplication>(argc, argv);
    }
    // The messages in English, the pages' words ("（答）", " (Answer)") in
    // the language asked for.
    BatchLanguage language;
    if (fonts)
        language.install(options.language);
    try {
        return BatchRun::run(theMaze, options, std::cout, std::cerr);
    } catch (const std::exception &e) {
        std::cerr << "tavolix-batch: " << e.what() << "\n";
        return 1;
    }
}
