// SPDX-License-Identifier: MIT
// The paper commands of the main window: their menu items, the paper dialog,
// the PDF written through the menus, printing to a PDF through QPrinter and
// the print preview, each read back and compared with the maze.
#include "commandfixture.h"
#include "pagecheck.h"
#include "boards/edithistory.h"
#include "dialogs/paperdialog.h"
#include "mazegrade.h"
#include "measurewalk.h"
#include "squaremazegraph.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QCheckBox>
#include <QPrinter>
#include <QRegularExpression>

namespace {

// Fills the paper dialog (recording what it showed first) and clicks OK or キャンセル.
Step choosePaper(Paper paper, Orientation orientation, QString title, PagesWanted pages, bool ok,
                 PaperChoice *shown = nullptr)
{
    // The lambda copies its arguments, since it runs later, when ModalScript hands it the open
    // dialog. Only shown stays a pointer, so the caller's PaperChoice must outlive the run.
    return [=](QWidget *w) {
        auto *dialog = qobject_cast<TPaperDialog *>(w);
        // An ASSERT in a step leaves only this lambda, not the test, so when it fails the lines
        // below are skipped and no button is clicked here.
        ASSERT_NE(nullptr, dialog) << describe(w).toStdString();
        // The record is taken before the first change below; afterwards it would only give back
        // this step's own arguments.
        if (shown) {
            shown->paper = Paper(dialog->PaperBox->currentIndex());
            shown->orientation = Orientation(dialog->OrientationBox->currentIndex());
            shown->title = dialog->TitleEdit->text();
            shown->pages = PagesWanted(dialog->PagesBox->currentIndex());
        }
        // Scale, tiles, grade and name line are not touched here, so they stay as the dialog shows
        // them.
        dialog->PaperBox->setCurrentIndex(int(paper));
        dialog->OrientationBox->setCurrentIndex(int(orientation));
        // The dialog may come up with the last accepted title, so the field is emptied by keys
        // before typing; an empty title then leaves it empty.
        dialog->TitleEdit->selectAll();
        QTest::keyClick(dialog->TitleEdit, Qt::Key_Backspace);
        typeText(dialog->TitleEdit, title);
        dialog->PagesBox->setCurrentIndex(int(pages));
        // The click closes the dialog, so it has to come after the fields are filled.
        QTest::mouseClick(ok ? dialog->OK : dialog->Cancel, Qt::LeftButton);
    };
}


class Printing : public Commands {};

// Walks one way and back: disabled before a maze is finished, enabled after, disabled again once
// the finished maze is given up.
TEST_F(Printing, PrintAndPdfAreEnabledWithThePictureItems)
{
    for (QAction *item : {form->P2, form->D2})
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    finishMaze(true);
    for (QAction *item : {form->I1, form->J1, form->P2, form->D2})
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    // Back to editing (Yes to the finished-maze question): all four go together.
    theMaze.setQuestion([](const std::string &) { return true; });
    // The question goes through the callback set above, so no message box opens; the callback is
    // taken out again right after, so that it answers nothing later.
    theMaze.confirmDiscard();
    theMaze.setQuestion(nullptr);
    for (QAction *item : {form->I1, form->J1, form->P2, form->D2})
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
    // Outside a finished maze the commands do nothing, not even their dialog.
    ModalScript::run([&] { form->savePdf(); }, {});
    // Both commands are called directly, because trigger() on a disabled QAction emits nothing and
    // would never reach them. The empty list of steps means that no dialog is expected.
    ModalScript::run([&] { form->printMaze(); }, {});
}

// Saves the same maze twice, first with the box off and then on, and counts the stars in the
// extracted text of both files.
TEST_F(Printing, TheGradeIsPrintedBesideTheTitleOnlyWhenAsked)
{
    finishMaze(true);
    const int grade = MazeGrade::of(measureMaze(SquareMazeGraph(theMaze)));
    // With a grade of 0 the second pass would expect no filled stars, just like the first, and
    // would prove nothing.
    ASSERT_GE(grade, 1);
    // The row is five characters long whatever the grade: a grade of 3 gives three filled stars
    // and two hollow ones.
    const QString stars = QString(grade, QChar(0x2605)) + QString(5 - grade, QChar(0x2606));
    // The order matters: the dialog keeps accepted choices, so its initial state can be seen only
    // in the first pass, before the box has been ticked.
    for (const bool print : {false, true}) {
        SCOPED_TRACE(print);
        const QString name = print ? QStringLiteral("graded") : QStringLiteral("plain");
        ModalScript::run([&] { form->D2->trigger(); },
                         {[&](QWidget *w) {
                              auto *dialog = qobject_cast<TPaperDialog *>(w);
                              ASSERT_NE(nullptr, dialog);
                              // This can fail only in the pass with print false; with print true
                              // the condition is false whatever the box shows.
                              EXPECT_FALSE(dialog->GradeBox->isChecked() && !print) << "off until asked for";
                              dialog->GradeBox->setChecked(print);
                              QTest::mouseClick(dialog->OK, Qt::LeftButton);
                          },
                          chooseFile(folder.path(), name)});
        const QString text = runTool(QStringLiteral("pdftotext"), {folder.filePath(name + ".pdf"), QStringLiteral("-")});
        // The row is expected twice in the graded file. The next check counts single filled stars,
        // so a broken or extra row shows up too: for a grade of 3 there must be 6, and none in the
        // plain file.
        EXPECT_EQ(print ? 2 : 0, text.count(stars)) << text.toStdString();
        EXPECT_EQ(print ? 2 * grade : 0, text.count(QChar(0x2605)));
    }
}

// Runs the same menu command four times on one window: accepted, cancelled in the paper dialog,
// cancelled in the file dialog, accepted again. Later runs rely on what the earlier ones left in
// the dialog, so their order cannot be changed.
TEST_F(Printing, PdfThroughTheMenuHoldsTheChosenPagesAndTheDialogRemembersThem)
{
    finishMaze(true);
    FileDialogSeen seen;
    ModalScript::run([&] { form->D2->trigger(); },
                     {choosePaper(Paper::Auto, Orientation::Landscape, QStringLiteral("森の迷路"), PagesWanted::Both,
                                  true),
                      chooseFile(folder.path(), QStringLiteral("maze"), &seen)});
    // The name was given without an extension, so it is this suffix that makes the file maze.pdf.
    EXPECT_EQ(QStringLiteral("pdf"), seen.defaultSuffix);
    EXPECT_EQ(QStringList{"maze.pdf"}, files()) << "no temporary file is left";
    // Auto gives A4 for this maze; turned to landscape, 297 x 210 mm is 841.89 x 595.276 points.
    EXPECT_EQ("2 | 841.89 x 595.276 pts (A4)", pdfPagesAndSize(path("maze.pdf")).toStdString());
    const QString text = runTool(QStringLiteral("pdftotext"), {path("maze.pdf"), QStringLiteral("-")});
    // Finding the title as text shows that the Japanese letters are stored with their character
    // codes and not merely drawn.
    EXPECT_TRUE(text.contains(QStringLiteral("森の迷路（答）"))) << text.toStdString();

    const QList<QImage> pages = pdfPages(path("maze.pdf"), 150);
    ASSERT_EQ(2, pages.size());
    // The expected layout comes from the page rule, given the same choices as the dialog; the last
    // argument says that there is a title. pageFaults returns an empty string when the picture
    // agrees, and its own last argument asks for the answer.
    const PageLayout layout = PageRule::layout(100, 100, Paper::Auto, Orientation::Landscape, true);
    EXPECT_EQ("", pageFaults(pages[0], 150, theMaze, layout, false));
    EXPECT_EQ("", pageFaults(pages[1], 150, theMaze, layout, true));

    // The dialog comes back with those choices; a cancel there writes nothing
    // and keeps them.
    PaperChoice shown;
    // Each value differs from the accepted one, so had the cancel kept anything, the next opening
    // would show it.
    ModalScript::run([&] { form->D2->trigger(); },
                     {choosePaper(Paper::A3, Orientation::Portrait, QStringLiteral("別"), PagesWanted::Maze, false,
                                  &shown)});
    EXPECT_EQ(Paper::Auto, shown.paper);
    EXPECT_EQ(Orientation::Landscape, shown.orientation);
    EXPECT_EQ(QStringLiteral("森の迷路"), shown.title);
    EXPECT_EQ(PagesWanted::Both, shown.pages);
    // Here the paper dialog is accepted and the file dialog cancelled. The values in shown are
    // read before the postcard is chosen, so they still tell what the previous cancel left.
    ModalScript::run([&] { form->D2->trigger(); },
                     {choosePaper(Paper::Postcard, Orientation::Auto, QString(), PagesWanted::Answer, true, &shown),
                      cancelFile(&seen)});
    EXPECT_EQ(Paper::Auto, shown.paper) << "the cancelled choices were not kept";
    EXPECT_EQ(QStringLiteral("森の迷路"), shown.title);
    EXPECT_EQ(QStringLiteral("maze.pdf"), seen.nameField) << "the PDF's dialog starts from its last name";
    EXPECT_EQ(QStringList{"maze.pdf"}, files());

    // The answer page alone, on a postcard, without a title.
    ModalScript::run([&] { form->D2->trigger(); },
                     {choosePaper(Paper::Postcard, Orientation::Auto, QString(), PagesWanted::Answer, true),
                      chooseFile(folder.path(), QStringLiteral("answer.pdf"))});
    // A postcard is 100 x 148 mm: 100 / 25.4 * 72 = 283.465 and 148 / 25.4 * 72 = 419.528 points.
    EXPECT_EQ("1 | 283.465 x 419.528 pts", pdfPagesAndSize(path("answer.pdf")).toStdString());
    // A postcard leaves at most 80 mm for 100 cells, 0.8 mm each. That is about 9 pixels at 300
    // dpi but under 5 at 150, hence the finer picture than for A4.
    const QList<QImage> answer = pdfPages(path("answer.pdf"), 300);
    ASSERT_EQ(1, answer.size());
    EXPECT_EQ("", pageFaults(answer[0], 300, theMaze,
                             PageRule::layout(100, 100, Paper::Postcard, Orientation::Auto, false), true));
}

// Chooses the size and the paper, the maze page alone, and a title put in
// as a paste would (line breaks included), then clicks OK.
Step choosePaperAt(PaperScale scale, Paper paper, QString title)
{
    return [=](QWidget *w) {
        auto *dialog = qobject_cast<TPaperDialog *>(w);
        ASSERT_NE(nullptr, dialog) << describe(w).toStdString();
        dialog->ScaleBox->setCurrentIndex(int(scale));
        dialog->PaperBox->setCurrentIndex(int(paper));
        // Orientation and pages are set as well, because the dialog would otherwise keep those
        // accepted in an earlier run.
        dialog->OrientationBox->setCurrentIndex(int(Orientation::Auto));
        dialog->PagesBox->setCurrentIndex(int(PagesWanted::Maze));
        dialog->TitleEdit->setText(title);
        QTest::mouseClick(dialog->OK, Qt::LeftButton);
    };
}

TEST_F(Printing, TrueSizePrintsOneMillimetreACellOrIsRefusedWithTheReason)
{
    finishMaze(true); // 100 x 100: 1 mm a cell fits A4, not a postcard
    // One step only: the refusal has to come before the file dialog. The printable width of a
    // postcard is 80 mm, too narrow for 100 cells of 1 mm, and turning it leaves 80 mm for the
    // height.
    ModalScript::run([&] { form->D2->trigger(); }, {choosePaperAt(PaperScale::True, Paper::Postcard, QString())});
    EXPECT_EQ(QStringLiteral("実寸 (1マス1mm) では 100×100 の迷路がこの用紙に入りません: 大きな用紙か「用紙に合わせる」を選んでください"),
              form->statusText());
    EXPECT_EQ(QStringList(), files()) << "nothing is written, not even the file dialog came";

    // On A4 it fits: the page holds the maze at 1 mm a cell, centred; a title
    // typed with a line break and a tab prints on one line.
    ModalScript::run([&] { form->D2->trigger(); },
                     {choosePaperAt(PaperScale::True, Paper::A4, QStringLiteral("森の\n迷路\t一")),
                      chooseFile(folder.path(), QStringLiteral("true.pdf"))});
    EXPECT_EQ(PaperScale::True, form->PaperDialog->chosen().scale);
    EXPECT_EQ(QStringLiteral("森の 迷路 一"), form->PaperDialog->chosen().title);
    // 254 dpi is 10 pixels a millimetre, so a cell of 1 mm is 10 pixels wide in the picture.
    const QList<QImage> pages = pdfPages(path("true.pdf"), 254);
    ASSERT_EQ(1, pages.size());
    const PageLayout layout = PageRule::layout(100, 100, Paper::A4, Orientation::Auto, true, PaperScale::True);
    // Checks the rule itself, so that the page is not merely compared with a layout of another
    // scale.
    EXPECT_DOUBLE_EQ(1.0, layout.cell) << "millimetres a cell";
    EXPECT_EQ("", pageFaults(pages[0], 254, theMaze, layout, false));
}

// Covers a poster that fits, saved and then printed with the same choices, and one that does not
// fit and must leave the files as they were.
TEST_F(Printing, APosterIsSplitOverTheSheetsChosenOrRefusedWithTheReason)
{
    finishMaze(true); // 100 x 100
    const auto choosePoster = [](Paper paper, const char *tiles) {
        return [=](QWidget *w) {
            auto *dialog = qobject_cast<TPaperDialog *>(w);
            ASSERT_NE(nullptr, dialog) << describe(w).toStdString();
            dialog->PaperBox->setCurrentIndex(int(paper));
            dialog->ScaleBox->setCurrentIndex(int(PaperScale::True));
            // findText gives -1 for a text that is not in the list, and setting -1 only clears the
            // selection; the assertion after it stops the step before OK would accept that.
            dialog->TilesBox->setCurrentIndex(dialog->TilesBox->findText(QString::fromUtf8(tiles)));
            ASSERT_GE(dialog->TilesBox->currentIndex(), 0) << tiles;
            QTest::mouseClick(dialog->OK, Qt::LeftButton);
        };
    };
    // A postcard prints 80 x 128 mm: two side by side hold 150 x 128 cells, one over the other 128 x 150.
    ModalScript::run([&] { form->D2->trigger(); },
                     {choosePoster(Paper::Postcard, "2×1 枚のポスター"), chooseFile(folder.path(), QStringLiteral("poster"))});
    EXPECT_EQ(2, form->PaperDialog->chosen().tiles.columns);
    // Two sheets for the maze and two for the answer. The sheets are not simply added up: 2 x 80
    // mm would be 160 cells, but the width held is 150.
    EXPECT_EQ("4 | 283.465 x 419.528 pts", pdfPagesAndSize(path("poster.pdf")).toStdString());
    const QString text = runTool(QStringLiteral("pdftotext"), {path("poster.pdf"), QStringLiteral("-")});
    // The label names sheet, row and column, and comes twice because the maze and the answer are
    // split in the same way.
    EXPECT_EQ(2, text.count(QStringLiteral("1/2（1行目、1列目）"))) << text.toStdString();
    EXPECT_EQ(2, text.count(QStringLiteral("2/2（1行目、2列目）"))) << text.toStdString();

    // Printed as the PDF is written.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("printed.pdf"));
    // printPages goes by the printer's paper, so it is set to the one chosen in the dialog.
    printer.setPageSize(QPageSize(QPageSize::Postcard));
    form->printPages(&printer);
    // QPrinter gives the postcard in whole points, so the size differs slightly from that of the
    // saved PDF, while the number of pages must be the same.
    EXPECT_EQ("4 | 284 x 419 pts", pdfPagesAndSize(path("printed.pdf")).toStdString());

    // Portrait postcards one over the other are 80 mm wide: refused in the status line, nothing written.
    ModalScript::run([&] { form->D2->trigger(); }, {[&](QWidget *w) {
                         auto *dialog = qobject_cast<TPaperDialog *>(w);
                         ASSERT_NE(nullptr, dialog);
                         // Paper and true size are still those accepted for the first poster; only
                         // the orientation and the split change.
                         dialog->OrientationBox->setCurrentIndex(int(Orientation::Portrait));
                         dialog->TilesBox->setCurrentIndex(dialog->TilesBox->findText(QStringLiteral("1×2 枚のポスター")));
                         QTest::mouseClick(dialog->OK, Qt::LeftButton);
                     }});
    EXPECT_EQ(QStringLiteral("実寸 (1マス1mm) では 100×100 の迷路が 1×2 枚の用紙に入りません: 枚数を増やすか「用紙に合わせる」を選んでください"),
              form->statusText());
    // The extra parentheses are needed: the macro would take the comma inside the braces as the
    // end of an argument.
    EXPECT_EQ((QStringList{"poster.pdf", "printed.pdf"}), files());
}

TEST_F(Printing, AFailedPdfIsToldInTheStatusLineAndLeavesNothing)
{
    finishMaze(true);
    // A known text first, so that the message checked below can only come from this command.
    form->setStatusText(QStringLiteral("x"));
    ModalScript::run([&] { form->savePdf(); },
                     {choosePaper(Paper::Auto, Orientation::Auto, QString(), PagesWanted::Both, true),
                      chooseFile(folder.path(), path("missing/x.pdf"))});
    // Only the start is compared, because what follows is the reason for the failure. The folder
    // named missing does not exist, so the file cannot be created there.
    EXPECT_TRUE(form->statusText().startsWith(QStringLiteral("PDFの保存に失敗しました: x.pdf (cannot create: ")))
        << form->statusText().toStdString();
    EXPECT_EQ(QStringList(), files());
}

// A title is one line on the page: in the title field newlines and tabs
// become spaces and other control characters go, whether set or pasted (the
// keyboard types none), and the accepted title is the cleaned one.
TEST_F(Printing, TheTitleFieldKeepsTheTitleOnOneLine)
{
    struct Case {
        const char *how;
        QString given, shown;
    };
    // Two cases are easy to get wrong. CR LF is one line break and gives one space, not two. Of an
    // escape sequence only the control character goes: the printable [31m after it stays in the
    // title.
    const Case cases[] = {
        {"a newline", QStringLiteral("森の\n迷路"), QStringLiteral("森の 迷路")},
        {"CR LF and a tab", QStringLiteral("Tom\r\n&\tJerry"), QStringLiteral("Tom & Jerry")},
        {"a line separator", QStringLiteral("a\u2028b"), QStringLiteral("a b")},
        {"other control characters", QStringLiteral("\x01迷\x1b[31m路\x7f"), QStringLiteral("迷[31m路")},
        {"nothing to clean", QStringLiteral("Tom & Jerry"), QStringLiteral("Tom & Jerry")},
    };
    TPaperDialog dialog(form.get());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        // Set, as the dialog fills itself.
        dialog.TitleEdit->setText(c.given);
        EXPECT_EQ(c.shown.toStdString(), dialog.TitleEdit->text().toStdString());
        // Pasted in the middle: the cursor stays after what was pasted.
        dialog.TitleEdit->setText(QStringLiteral("[]"));
        // Between the two brackets, so that the paste has text on both sides that must survive.
        dialog.TitleEdit->setCursorPosition(1);
        QApplication::clipboard()->setText(c.given);
        dialog.TitleEdit->paste();
        EXPECT_EQ((QStringLiteral("[") + c.shown + QStringLiteral("]")).toStdString(),
                  dialog.TitleEdit->text().toStdString());
        // The cursor counts the cleaned text. The CR LF case pastes 12 characters that become 11,
        // so the cursor belongs at 1 + 11 = 12; counting the pasted ones would put it at 13.
        EXPECT_EQ(1 + c.shown.size(), dialog.TitleEdit->cursorPosition());
        // Accepted: the cleaned title is the one chosen.
        ModalScript::run([&] { dialog.ask(QStringLiteral("印刷")); }, {[&c](QWidget *w) {
                             // The loop variable can be captured by reference, because run()
                             // returns before the loop moves on.
                             auto *asked = qobject_cast<TPaperDialog *>(w);
                             ASSERT_NE(nullptr, asked) << describe(w).toStdString();
                             asked->TitleEdit->setText(c.given);
                             QTest::mouseClick(asked->OK, Qt::LeftButton);
                         }});
        EXPECT_EQ(c.shown.toStdString(), dialog.chosen().title.toStdString());
    }
}

// Bypasses the preview and calls printPages with a printer that writes a file, so the printed
// pages can be measured like those of a saved PDF.
TEST_F(Printing, PrintingToAPdfPrinterPaintsTheSamePages)
{
    finishMaze(true);
    // The menu command is not used here, so the dialog that holds the choices is made by hand. The
    // form is its parent and deletes it.
    form->PaperDialog = new TPaperDialog(form.get());
    ModalScript::run([&] { form->PaperDialog->ask(QStringLiteral("印刷")); },
                     {choosePaper(Paper::A4, Orientation::Auto, QStringLiteral("迷路"), PagesWanted::Both, true)});
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("printed.pdf"));
    form->printPages(&printer);
    EXPECT_EQ("2 | 595 x 842 pts (A4)", pdfPagesAndSize(path("printed.pdf")).toStdString());
    const QList<QImage> pages = pdfPages(path("printed.pdf"), 150);
    ASSERT_EQ(2, pages.size());
    // The same rule as for the saved PDF, so printing and saving cannot drift apart unnoticed.
    const PageLayout layout = PageRule::layout(100, 100, Paper::A4, Orientation::Auto, true);
    EXPECT_EQ("", pageFaults(pages[0], 150, theMaze, layout, false));
    EXPECT_EQ("", pageFaults(pages[1], 150, theMaze, layout, true));
}

TEST_F(Printing, ThePaperChosenInThePrintDialogIsThePaperPrinted)
{
    finishMaze(true);
    form->PaperDialog = new TPaperDialog(form.get());
    ModalScript::run([&] { form->PaperDialog->ask(QStringLiteral("印刷")); },
                     {choosePaper(Paper::Auto, Orientation::Auto, QStringLiteral("迷路"), PagesWanted::Both, true)});
    // The paper dialog said Auto (A4 for this maze); the print dialog then
    // took another paper, as its own page setup sets it on the printer.
    struct Case {
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
        Paper laidOut;
        Orientation turned;
        const char *shown;
    } cases[] = {
        {QPageSize::Letter, QPageLayout::Portrait, Paper::Letter, Orientation::Portrait, "2 | 612 x 792 pts (letter)"},
        {QPageSize::Legal, QPageLayout::Landscape, Paper::Legal, Orientation::Landscape, "2 | 1008 x 612 pts"},
        {QPageSize::A5, QPageLayout::Portrait, Paper::A5, Orientation::Portrait, "2 | 420 x 595 pts (A5)"},
    };
    // A fresh printer for each case, so no paper or orientation carries over. The file name is
    // shared, so the file is read before the next round overwrites it.
    for (const Case &c : cases) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path("chosen.pdf"));
        printer.setPageSize(QPageSize(c.paper));
        printer.setPageOrientation(c.orientation);
        form->printPages(&printer);
        EXPECT_EQ(c.shown, pdfPagesAndSize(path("chosen.pdf")).toStdString());
        const QList<QImage> pages = pdfPages(path("chosen.pdf"), 200);
        ASSERT_EQ(2, pages.size()) << c.shown;
        // The layout expected is that of the printer's paper and orientation, not of the Auto in
        // the dialog. Only the answer page is compared here.
        EXPECT_EQ("", pageFaults(pages[1], 200, theMaze, PageRule::layout(100, 100, c.laidOut, c.turned, true), true))
            << c.shown;
    }
    // A paper the page rule does not know is refused in the status line, not replaced.
    QPrinter odd(QPrinter::HighResolution);
    odd.setOutputFormat(QPrinter::PdfFormat);
    odd.setOutputFileName(path("odd.pdf"));
    odd.setPageSize(QPageSize(QPageSize::Executive));
    form->printPages(&odd);
    // QPrinter creates its file when painting begins, so a missing file shows that the paper was
    // refused before that.
    EXPECT_FALSE(QFile::exists(path("odd.pdf")));
    EXPECT_TRUE(form->statusText().contains(QStringLiteral("この用紙"))) << form->statusText().toStdString();
}

TEST_F(Printing, ThePaperDialogFirstOffersTheLocalesPaper)
{
    const struct {
        QLocale locale;
        Paper paper;
    } cases[] = {{QLocale(QLocale::English, QLocale::UnitedStates), Paper::Letter},
                 {QLocale(QLocale::Japanese, QLocale::Japan), Paper::Auto},
                 {QLocale(QLocale::English, QLocale::UnitedKingdom), Paper::Auto},
                 {QLocale::c(), Paper::Auto}};
    for (const auto &c : cases) {
        EXPECT_EQ(c.paper, TPaperDialog::localePaper(c.locale)) << c.locale.name().toStdString();
        // The default locale must be set before the dialog is built, since the paper it first
        // offers is chosen from it.
        QLocale::setDefault(c.locale);
        TPaperDialog dialog(form.get());
        EXPECT_EQ(int(c.paper), dialog.PaperBox->currentIndex()) << c.locale.name().toStdString();
        EXPECT_EQ(c.paper, dialog.chosen().paper);
    }
    // The default locale belongs to the whole process and would reach later tests. The loop uses
    // EXPECT, which does not leave the test, so this line is reached even after a mismatch.
    QLocale::setDefault(QLocale::system());
    // Every paper of the page rule is offered, in its order.
    TPaperDialog dialog(form.get());
    // Box positions are cast to Paper throughout these tests, so list and enum must agree. The
    // count rests on Trim55x85 being the last value; a paper added after it changes this line.
    EXPECT_EQ(int(Paper::Trim55x85) + 1, dialog.PaperBox->count());
}

// On the hex, triangle and circle grids the printer gets the grid's pages:
// the walls on both, the answer in red on the second only.
TEST_F(Printing, TheOtherGridsPrintTheirMazeAndItsAnswer)
{
    const GridSpec specs[] = {GridSpec::planar(GridKind::Hex, 14, 12), GridSpec::planar(GridKind::Triangle, 16, 12),
                              GridSpec::circle(6)};
    for (const GridSpec &spec : specs) {
        SCOPED_TRACE(int(spec.kind));
        // The grid is replaced directly and not through a command of the window, so the edit
        // history is restarted and the actions updated by hand.
        form->grid.setGrid(spec);
        form->history->restart();
        form->updateActions();
        // From the second round on, the grid before this one held a finished maze, so this also
        // checks that a new grid disables the item again.
        EXPECT_FALSE(form->P2->isEnabled());
        form->makeMaze();
        ASSERT_TRUE(form->grid.maze().done());
        EXPECT_TRUE(form->P2->isEnabled());
        form->PaperDialog = new TPaperDialog(form.get());
        ModalScript::run([&] { form->PaperDialog->ask(QStringLiteral("印刷")); },
                         {choosePaper(Paper::A4, Orientation::Portrait, QStringLiteral("迷路"), PagesWanted::Both, true)});
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path("printed.pdf"));
        form->printPages(&printer);
        EXPECT_EQ("2 | 595 x 842 pts (A4)", pdfPagesAndSize(path("printed.pdf")).toStdString());
        // 60 dpi is enough for counting colours and keeps the pixel loops short: an A4 page is
        // about 496 x 702 pixels.
        const QList<QImage> pages = pdfPages(path("printed.pdf"), 60);
        ASSERT_EQ(2, pages.size());
        for (int i = 0; i < 2; ++i) {
            int dark = 0, reddish = 0;
            for (int y = 0; y < pages[i].height(); ++y)
                for (int x = 0; x < pages[i].width(); ++x) {
                    const QColor c = pages[i].pixelColor(x, y);
                    // The bool adds 0 or 1. Pure red has a lightness of 127, above the limit of
                    // 80, so the answer line does not count as wall.
                    dark += c.lightness() < 80;
                    reddish += c.red() > 180 && c.green() < 120 && c.blue() < 120;
                }
            EXPECT_GT(dark, 500) << "page " << i << ": the walls";
            // One check for both pages: the answer page must have more than 20 reddish pixels and
            // the maze page at most 20, which leaves room for a few stray ones.
            EXPECT_EQ(i == 1, reddish > 20) << "page " << i << ": the answer";
        }
        // The next round makes its own dialog. The pointer is cleared so that the form is not left
        // with a deleted one after the last round.
        delete form->PaperDialog;
        form->PaperDialog = nullptr;
    }
}

TEST_F(Printing, PrintOpensAPreviewOfThePagesThatCloses)
{
    finishMaze(true);
    // Stays -1 if the preview step never runs or stops at one of its assertions, so the check at
    // the end fails then too.
    int previewPages = -1;
    QString caption;
    ModalScript::run([&] { form->P2->trigger(); },
                     {choosePaper(Paper::Auto, Orientation::Auto, QString(), PagesWanted::Both, true),
                      [&](QWidget *w) {
                          auto *preview = qobject_cast<QPrintPreviewDialog *>(w);
                          ASSERT_NE(nullptr, preview) << describe(w).toStdString();
                          caption = preview->windowTitle();
                          auto *pages = preview->findChild<QPrintPreviewWidget *>();
                          ASSERT_NE(nullptr, pages);
                          // The preview lays out its pages once events are handled, so the count
                          // may still be 0 here; the wait runs the event loop for up to five
                          // seconds.
                          ASSERT_TRUE(QTest::qWaitFor([&] { return pages->pageCount() > 0; }, 5000));
                          previewPages = pages->pageCount();
                          // Closes the preview and lets the trigger return; count and caption were
                          // copied out before, as the dialog cannot be relied on afterwards.
                          preview->reject();
                      }});
    EXPECT_EQ(QStringLiteral("印刷プレビュー"), caption);
    EXPECT_EQ(2, previewPages);
    EXPECT_TRUE(form->isVisible());
}

} // namespace

namespace {
TEST_F(Printing, ATitleCutToFitItsLineIsToldInTheStatusLine)
{
    finishMaze(true);
    // The pair of letters repeated gives titles of 60 and 400 letters, one on either side of what
    // the line can hold.
    const QString fits = QStringLiteral("迷路").repeated(30), tooLong = QStringLiteral("迷路").repeated(200);
    // 60 letters only shrink: said as before.
    ModalScript::run([&] { form->D2->trigger(); },
                     {choosePaperAt(PaperScale::Fit, Paper::A4, fits), chooseFile(folder.path(), QStringLiteral("fits.pdf"))});
    EXPECT_EQ(QStringLiteral("PDFを保存しました: fits.pdf"), form->statusText());
    ModalScript::run([&] { form->D2->trigger(); },
                     {choosePaperAt(PaperScale::Fit, Paper::A4, tooLong), chooseFile(folder.path(), QStringLiteral("cut.pdf"))});
    // The message quotes the whole title as it was given, not the part that was printed.
    EXPECT_EQ(QStringLiteral("PDFを保存しました: cut.pdf / タイトル「%1」は行に収まらないので切りました").arg(tooLong),
              form->statusText());

    // Printed: the same word.
    form->setStatusText(QStringLiteral("x"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("printed.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    // The dialog still holds the long title accepted for cut.pdf, so printing has to cut it as
    // well. Its message has no part about a saved file.
    form->printPages(&printer);
    EXPECT_EQ(QStringLiteral("タイトル「%1」は行に収まらないので切りました").arg(tooLong), form->statusText());
}
}

namespace {
TEST_F(Printing, TheNameLineIsChosenInThePaperDialogAndPrintedOnTheMazePage)
{
    finishMaze(true);
    ModalScript::run([&] { form->D2->trigger(); }, {[](QWidget *w) {
                                                        auto *dialog = qobject_cast<TPaperDialog *>(w);
                                                        ASSERT_NE(nullptr, dialog);
                                                        EXPECT_FALSE(dialog->NameLineBox->isChecked()) << "off at first";
                                                        dialog->NameLineBox->setChecked(true);
                                                        QTest::mouseClick(dialog->OK, Qt::LeftButton);
                                                    },
                                                    chooseFile(folder.path(), QStringLiteral("named.pdf"))});
    EXPECT_TRUE(form->PaperDialog->chosen().nameLine);
    // pdftotext ends each page with a form feed, so two pages give three pieces, the last one
    // empty; the first is the maze page and the second the answer.
    const QStringList pages =
        runTool(QStringLiteral("pdftotext"), {path("named.pdf"), QStringLiteral("-")}).split(QChar('\f'));
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("名前 ______ 日付 ______"))) << pages[0].toStdString();
    EXPECT_FALSE(pages[1].contains(QStringLiteral("名前"))) << "not on the answer page";
}
}
