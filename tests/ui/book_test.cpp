// SPDX-License-Identifier: MIT
// ファイル → 迷路の本: the book dialog's choices read back from the PDF, a
// wrong size refused in the dialog, the progress dialog's cancel leaving no
// file, the board's maze left as it was, and a book of the current grid's kind.
#include "commandfixture.h"
#include "dialogs/bookdialog.h"
#include "boards/edithistory.h"
#include "pagecheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>

namespace {
// Works the book command through its dialogs in the order they open and compares the PDF left in
// the test's folder with what was asked. A BookAsked holds the choices, and fillBook turns it into
// a step for ModalScript, followed by a step that names the file and, in the cancel test, one for
// the progress dialog. The tests then look at the PDF, the status line and theMaze, whose cells
// are copied beforehand where they must come through unchanged.
struct BookAsked {
    int count = 5;
    int paper = 7; // レター
    QString size;  // for その他
    QString title;
    // For mazes, index 0 is one a page, 1 is two and 2 is four. The answers box differs: 0 is one,
    // 1 is four and 3 is nine.
    int perPage = 1;   // the boxes' indexes
    int answers = 0;
    int start = 1;
    bool titlePage = false, divider = false, even = false;
    QString wall;
    bool numbers = true;
};

// Fills the book dialog and clicks OK; a wrong size or wall is first
// refused in the dialog, which stays open, then put right.
Step fillBook(BookAsked asked, bool refusedFirst = false)
{
    // Everything is captured by value, because the step runs after fillBook has returned, once the
    // dialog is open. A failed ASSERT inside leaves only this step, not the test.
    return [=](QWidget *w) {
        auto *dialog = qobject_cast<TBookDialog *>(w);
        ASSERT_NE(nullptr, dialog) << describe(w).toStdString();
        dialog->CountBox->setValue(asked.count);
        if (refusedFirst) {
            // The last entry is the one that takes a typed size, and 20 mm lies below the 50 mm
            // lower limit named in the message.
            dialog->PaperBox->setCurrentIndex(dialog->PaperBox->count() - 1);
            dialog->SizeEdit->setText(QStringLiteral("20x20mm"));
            QTest::mouseClick(dialog->OK, Qt::LeftButton);
            EXPECT_TRUE(dialog->isVisible()) << "a paper of 20 mm is refused in the dialog";
            EXPECT_TRUE(dialog->Problem->text().contains(QStringLiteral("50～1300 mm")))
                << dialog->Problem->text().toStdString();
        }
        // Still the same open dialog after a refusal, so every field is set here and the refused
        // paper and size are both overwritten.
        dialog->PaperBox->setCurrentIndex(asked.paper);
        dialog->SizeEdit->setText(asked.size);
        dialog->TitleEdit->setText(asked.title);
        dialog->PerPageBox->setCurrentIndex(asked.perPage);
        dialog->AnswersBox->setCurrentIndex(asked.answers);
        dialog->StartBox->setValue(asked.start);
        dialog->TitlePageBox->setChecked(asked.titlePage);
        dialog->DividerBox->setChecked(asked.divider);
        dialog->EvenBox->setChecked(asked.even);
        dialog->WallEdit->setText(asked.wall);
        dialog->NumbersBox->setChecked(asked.numbers);
        // This click has to be accepted, since the next step in the script expects the file
        // dialog.
        QTest::mouseClick(dialog->OK, Qt::LeftButton);
    };
}

// Copies the cells rather than keeping a pointer, so a later comparison can notice a change made
// in place. The factors are widened before they are multiplied.
std::vector<CellWord> wordsOf(const Tavolix &maze)
{
    return std::vector<CellWord>(maze.cells, maze.cells + std::size_t(maze.width) * std::size_t(maze.height));
}

class Book : public Commands {};
}

// The page counts follow from the choices. In the first case five mazes at two a page take 3
// pages, five answers at four a page take 2, and the title page and divider bring that to 7, which
// the even count rounds up to 8. Numbering starts at 11, so Forest 15 is the fifth maze and sits
// on page 4, after the title page and two full pages.
TEST_F(Book, TheDialogsChoicesMakeTheBookAndTheBoardsMazeStays)
{
    finishMaze(true);
    const std::vector<CellWord> before = wordsOf(theMaze);
    struct Case {
        const char *name;
        BookAsked asked;
        const char *pages;
        QStringList texts; // in the text of the PDF, in this order
    } cases[] = {
        {"Letter, two a page, four answers a page, title page, divider and an even count",
         {5, 7, {}, QStringLiteral("Forest"), 1, 1, 11, true, true, true, QStringLiteral("0.5pt")},
         "8 | 612 x 792 pts (letter)",
         {"Forest", "迷路 5 問", "Forest 11", "Forest 12", "Forest 15", "答え", "Forest 11（答） 2ページ",
          "Forest 15（答） 4ページ"}},
        {"a size of one's own, one a page, nine answers, with page numbers",
         {3, 14, QStringLiteral("6.5x9in"), QString(), 0, 3, 1, false, false, false, {}, true},
         "4 | 468 x 648 pts",
         {"1", "2", "3", "1（答） 1ページ", "4", "3（答） 3ページ"}},
        {"A5 without page numbers",
         {2, 5, {}, QStringLiteral("森"), 0, 0, 1, false, false, false, {}, false},
         "4 | 419.528 x 595.276 pts",
         {"森", "森 1（答）", "森 2（答）"}},
    };
    bool refusedFirst = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the book of the case before could pass for the new one, and the file dialog
        // would meet an existing name.
        QFile::remove(path("book.pdf"));
        ModalScript::run([&] { form->B2->trigger(); },
                         {fillBook(c.asked, refusedFirst), chooseFile(folder.path(), QStringLiteral("book"))});
        refusedFirst = false;
        EXPECT_EQ(QStringList{"book.pdf"}, files()) << "no temporary file is left";
        EXPECT_EQ(c.pages, pdfPagesAndSize(path("book.pdf")).toStdString());
        EXPECT_EQ("", pdfCheck(path("book.pdf")).toStdString());
        const QString text = runTool(QStringLiteral("pdftotext"), {path("book.pdf"), QStringLiteral("-")});
        qsizetype at = 0;
        for (const QString &expected : c.texts) {
            const qsizetype found = text.indexOf(expected, at);
            EXPECT_GE(found, 0) << expected.toStdString() << " in\n" << text.toStdString();
            // The search resumes at the start of the last match, not after it, so one expected
            // text may be the beginning of the next, as 森 is of 森 1（答）. A text that is missing
            // gives -1, and max then keeps the old position for the rest.
            at = std::max(at, found);
        }
        EXPECT_EQ(c.asked.numbers, text.contains(QStringLiteral("ページ"))) << "the answers tell their mazes' pages";
        EXPECT_TRUE(form->statusText().startsWith(QStringLiteral("迷路の本を保存しました: book.pdf")))
            << form->statusText().toStdString();
        EXPECT_EQ(msDone, theMaze.state);
        EXPECT_TRUE(wordsOf(theMaze) == before) << "the board's maze is not touched by the book";
    }
}

TEST_F(Book, CancelledWhileItGrowsItLeavesNoFile)
{
    drawRoad(true);
    const std::vector<CellWord> before = wordsOf(theMaze);
    BookAsked asked;
    // Large enough that the book is still being made when the progress step gets to cancel it.
    asked.count = 100000;
    ModalScript::run([&] { form->B2->trigger(); },
                     {fillBook(asked), chooseFile(folder.path(), QStringLiteral("big")), [](QWidget *w) {
                          auto *progress = qobject_cast<QProgressDialog *>(w);
                          ASSERT_NE(nullptr, progress) << describe(w).toStdString();
                          EXPECT_LT(progress->value(), 100000);
                          progress->cancel();
                      }});
    // Hidden files are listed too, which files() would leave out.
    EXPECT_EQ(QStringList(), QDir(folder.path()).entryList(QDir::Files | QDir::Hidden))
        << "neither the book nor its temporary files";
    EXPECT_EQ(QStringLiteral("迷路の本を取りやめました: 何も保存していません"), form->statusText());
    EXPECT_EQ(msEdit, theMaze.state);
    EXPECT_TRUE(wordsOf(theMaze) == before);
}

TEST_F(Book, TheBookIsOfTheCurrentGridsKind)
{
    // A tall square board under the grid: a book of its mazes would be portrait.
    theMaze.setSize(20, 40, true);
    struct Case {
        const char *name;
        GridSpec spec;
        const char *pages; // Letter, the orientation the grid's extent asks for
        bool curves;       // a circle's rings are drawn as curves
    } cases[] = {
        {"hex, wider than high", GridSpec::planar(GridKind::Hex, 40, 12), "3 | 792 x 612 pts (letter)", false},
        {"triangle", GridSpec::planar(GridKind::Triangle, 40, 12), "3 | 792 x 612 pts (letter)", false},
        {"circle", GridSpec::circle(8), "3 | 612 x 792 pts (letter)", true},
    };
    // Five mazes at four a page take 2 pages and their answers 1, hence 3 in each case. The
    // circle's book is portrait, as one of the square board would be, so there it is the curves
    // that tell them apart.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        form->grid.setGrid(c.spec);
        form->history->restart();
        QFile::remove(path("book.pdf"));
        // Five mazes four a page, their answers nine a page.
        BookAsked asked;
        asked.title = QStringLiteral("Forest");
        asked.perPage = 2;
        asked.answers = 3;
        ModalScript::run([&] { form->B2->trigger(); },
                         {fillBook(asked), chooseFile(folder.path(), QStringLiteral("book"))});
        EXPECT_TRUE(form->statusText().startsWith(QStringLiteral("迷路の本を保存しました: book.pdf")))
            << form->statusText().toStdString();
        EXPECT_EQ(c.pages, pdfPagesAndSize(path("book.pdf")).toStdString());
        EXPECT_EQ("", pdfCheck(path("book.pdf")).toStdString());
        // pdftotext ends each page with a form feed, so the split gives one entry a page and an
        // empty one after the last.
        const QStringList pages =
            runTool(QStringLiteral("pdftotext"), {path("book.pdf"), QStringLiteral("-")}).split(QChar('\f'));
        ASSERT_GE(pages.size(), 3);
        // The lines of each page, in any order: pdftotext reads a row of three as it likes.
        const auto lines = [](const QString &page) {
            // Sorting puts the bare page number ahead of the titles, so page 2 becomes "2|Forest
            // 5".
            QStringList found = page.split(QChar('\n'), Qt::SkipEmptyParts);
            found.sort();
            return found.join(QChar('|')).toStdString();
        };
        EXPECT_EQ(lines(pages[0]), "1|Forest 1|Forest 2|Forest 3|Forest 4");
        EXPECT_EQ(lines(pages[1]), "2|Forest 5");
        // Each answer names the page its maze is on: 1 for the first four, 2 for the fifth.
        EXPECT_EQ(lines(pages[2]), "3|Forest 1（答） 1ページ|Forest 2（答） 1ページ|Forest 3（答） 1ページ|"
                                   "Forest 4（答） 1ページ|Forest 5（答） 2ページ");
        bool curved = false;
        // In PDF the operator c draws a Bézier curve, and one stream containing it is enough.
        for (const QByteArray &stream : pdfStreams(path("book.pdf")))
            curved = curved || stream.contains(" c\n");
        EXPECT_EQ(c.curves, curved);
        EXPECT_FALSE(form->grid.maze().done()) << "the board's grid maze is not grown by the book";
    }
}
