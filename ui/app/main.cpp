// SPDX-License-Identifier: MIT
// Tavolix: a maze maker. Starts the application, reads the command line,
// creates the four windows hidden in their order and runs the message loop.
#include "app/commandline.h"
#include "mainwindow/form.h"
#include "dialogs/param.h"
#include "dialogs/modeltext.h"
#include "dialogs/questionbox.h"
#include "app/recoveryfile.h"
#include "dialogs/size.h"
#include "tavolix.h"
#include "app/tavolixapp.h"
#include "uilanguage.h"
#include "boards/zoom.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    // The language first, so that the help and the complaints speak it too.
    const std::vector<std::string> arguments(argv, argv + argc);
    QStringList argumentTexts;
    for (const std::string &a : arguments)
        argumentTexts << QString::fromLocal8Bit(a.c_str());
    UiLanguage language;
    language.load(UiLanguage::atStart(argumentTexts));
    // Before the application object, which needs a display: --help,
    // --version and wrong usage print and end without one.
    const CommandLine commandLine(arguments, language);
    if (!commandLine.startsProgram()) {
        std::fputs(commandLine.output().toUtf8().constData(), stdout);
        std::fputs(commandLine.error().toUtf8().constData(), stderr);
        return commandLine.exitStatus();
    }
    TavolixApp app(argc, argv, language);
    std::unique_ptr<TmainForm> mainOwner;
    std::unique_ptr<TzoomWin> zoomOwner;
    try {
        // The main window sizes the grid while the magnified view does not exist yet.
        mainOwner = std::make_unique<TmainForm>();
        mainForm = mainOwner.get();
        SizeDialog = new TSizeDialog(mainForm);
        zoomOwner = std::make_unique<TzoomWin>();
        mainForm->attachZoom(zoomOwner.get());
        MazeParam = new TMazeParam(mainForm);

        theMaze.attachViews(mainForm, zoomOwner.get());
        theMaze.setQuestion([](const std::string &text) { return QuestionBox::askForModel(mainForm, text); });

        // Goes with the main window: a normal exit removes the recovery file.
        auto *recovery = new RecoveryFile(mainForm, mainForm->history);

        mainForm->show();
        recovery->offer();
        // A file named on the command line opens as through the file menu,
        // asking first if the roads just recovered would be thrown away.
        if (!commandLine.file().empty() && mainForm->askDiscardForOpen())
            mainForm->openPath(commandLine.file());
        app.exec();
    } catch (const std::exception &error) {
        TavolixApp::showError(ModelText::shown(error.what()));
    } catch (...) {
        TavolixApp::showError(QString());
    }
    // The windows go; the model forgets them first and is destroyed at exit.
    theMaze.setQuestion(nullptr);
    theMaze.attachViews(nullptr, nullptr);
    return 0;
}
