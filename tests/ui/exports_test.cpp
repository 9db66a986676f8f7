// SPDX-License-Identifier: MIT
// The picture exports and the PDF in each language of the windows: the file
// type their dialogs show, and the status line naming the file written, as
// save names its own.
#include "app/tavolixapp.h"
#include "commandfixture.h"
#include "uilanguage.h"

#include <QFileInfo>

#include <functional>

namespace {

struct Language {
    const char *name;
    const char *mazeType, *pdfType, *documentType; // as the dialogs list them
    const char *pictureSaved, *pdfSaved, *saved; // the status line after each
};

const Language languages[] = {
    {"ja", "迷路(*.BMP)", "PDF(*.pdf)", "迷路文書", "画像を保存しました: ", "PDFを保存しました: ", "保存しました: "},
    {"en", "Maze (*.bmp)", "PDF (*.pdf)", "Maze documents", "Exported the picture: ", "Saved the PDF: ", "Saved: "},
};

void PrintTo(const Language &language, std::ostream *out)
{
    *out << language.name;
}

class ExportsInEachLanguage : public Commands, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override
    {
        TavolixApp::installFontSubstitutes();
        ASSERT_TRUE(language.install(QString::fromLatin1(GetParam().name)));
        Commands::SetUp();
    }
    void TearDown() override
    {
        Commands::TearDown();
        language.install(UiLanguage::source());
    }
    UiLanguage language;
};

TEST_P(ExportsInEachLanguage, TheDialogsShowTheFileTypeAndTheStatusLineNamesTheFileWritten)
{
    const Language &in = GetParam();
    finishMaze(true);
    struct Case {
        const char *name;
        void (TmainForm::*run)();
        std::vector<Step> before; // the dialogs before the file dialog
        const char *chosen, *written;
        std::vector<const char *> types;
        const char *status;
    };
    const Case cases[] = {
        {"picture", &TmainForm::saveImage, {}, "絵", "絵.bmp", {in.mazeType}, in.pictureSaved},
        {"picture with the answer", &TmainForm::saveImage2, {}, "answer.bmp", "answer.bmp", {in.mazeType},
         in.pictureSaved},
        {"PDF", &TmainForm::savePdf, {acceptPaper()}, "本", "本.pdf", {in.pdfType}, in.pdfSaved},
        // The roads' own dialog lists the same file type as the pictures',
        // then the maze document.
        {"save as", &TmainForm::saveOtherName, {}, "道", "道.bmp", {in.mazeType, in.documentType}, in.saved},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        form->setStatusText(QStringLiteral("x"));
        FileDialogSeen seen;
        std::vector<Step> steps = c.before;
        steps.push_back(chooseFile(folder.path(), QString::fromUtf8(c.chosen), &seen));
        ModalScript::run([&] { (form.get()->*c.run)(); }, steps);
        QStringList types;
        for (const char *type : c.types)
            types << QString::fromUtf8(type);
        EXPECT_EQ(types, seen.filtersShown);
        EXPECT_TRUE(QFileInfo(path(c.written)).size() > 0) << c.written << " not written";
        const QString status = QString::fromUtf8(c.status) + QString::fromUtf8(c.written);
        EXPECT_EQ(status, form->statusText());
        // It stays until the next message, as open's and save's do.
        QTest::qWait(50);
        EXPECT_EQ(status, form->statusText());
    }
}

INSTANTIATE_TEST_SUITE_P(InLanguage, ExportsInEachLanguage, ::testing::ValuesIn(languages),
                         [](const ::testing::TestParamInfo<Language> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
