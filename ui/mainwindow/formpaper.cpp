// SPDX-License-Identifier: MIT
// The paper commands of the main window: printing through a print preview,
// and saving the same pages as a PDF. Both first ask for the paper, the
// orientation, a title and the pages.
#include "mainwindow/form.h"

#include "dialogs/paperdialog.h"
#include "gridpage.h"
#include "pagerule.h"
#include "pagesequence.h"
#include "pdfbook.h"
#include "tavolix.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>

// Makes the dialog at its first use and keeps it, because printMaze, savePdf and paperChoice read
// the choice from it afterwards; this must therefore run before them. False means either that the
// dialog was cancelled or that the maze does not fit, which the status line then tells.
bool TmainForm::askPaperChoice(const QString &caption)
{
    if (!PaperDialog)
        PaperDialog = new TPaperDialog(this);
    if (!PaperDialog->ask(caption))
        return false;
    return !refusedTrueSize(PaperDialog->chosen());
}

// True means refused, with the reason already in the status line.
bool TmainForm::refusedTrueSize(const PaperChoice &choice)
{
    // A square maze spread over several sheets is judged by its poster plan whatever the scale, so
    // this comes before the scale test. The other grids take no account of the tiles here.
    if (!grid.active() && choice.tiles.several()) {
        if (PosterPlan(theMaze.width, theMaze.height, choice.paper, choice.orientation, choice.scale, choice.tiles)
                .fits())
            return false;
        setStatusText(tr("実寸 (1マス1mm) では %1×%2 の迷路が %3×%4 枚の用紙に入りません: 枚数を増やすか「用紙に合わせる」を選んでください")
                          .arg(theMaze.width)
                          .arg(theMaze.height)
                          .arg(choice.tiles.columns)
                          .arg(choice.tiles.rows));
        return true;
    }
    // On a single page only the true size can fail to fit.
    if (choice.scale != PaperScale::True)
        return false;
    if (grid.active()) {
        // An empty string means that it fits. The text itself is not shown; the window has its own
        // wording.
        const std::string refused = GridPage::trueSizeRefusal(grid.geometry(), choice.paper, choice.orientation);
        if (refused.empty())
            return false;
        setStatusText(tr("実寸ではこの迷路がこの用紙に入りません: 大きな用紙か「用紙に合わせる」を選んでください"));
        return true;
    }
    if (PageRule::trueSizeRefusal(theMaze.width, theMaze.height, choice.paper, choice.orientation).empty())
        return false;
    setStatusText(tr("実寸 (1マス1mm) では %1×%2 の迷路がこの用紙に入りません: 大きな用紙か「用紙に合わせる」を選んでください")
                      .arg(theMaze.width)
                      .arg(theMaze.height));
    return true;
}

// Draws the pages each time the preview asks for them, which happens again when the paper or
// orientation is changed there. Each run therefore starts from what the printer holds at that
// moment.
void TmainForm::printPages(QPrinter *printer)
{
    // Places the origin at the paper's corner instead of the printable area's, so that the page
    // layouts can be measured from the paper's edge.
    printer->setFullPage(true);
    // The paper and orientation the printer holds now: as the paper dialog
    // chose them (printMaze set them), or as the print dialog changed them.
    PaperChoice choice = paperChoice();
    const QPageLayout held = printer->pageLayout();
    // A size that matches none of the known papers gives no value, and nothing is drawn.
    const std::optional<Paper> paper = PageRule::paperOf(held.pageSize());
    if (!paper) {
        setStatusText(tr("この用紙 (%1) には印刷できません: 用紙の一覧から選んでください").arg(held.pageSize().name()));
        return;
    }
    // Only the paper and orientation come from the printer; title, pages and scale stay as the
    // paper dialog gave them.
    choice.paper = *paper;
    choice.orientation = held.orientation() == QPageLayout::Landscape ? Orientation::Landscape : Orientation::Portrait;
    // Asked again although askPaperChoice did so: a maze that fitted the paper chosen first may
    // not fit a smaller one picked in the preview.
    if (refusedTrueSize(choice))
        return;
    // Must be made before the pages are drawn. It is handed to no drawing call; withCutTitles
    // takes from it afterwards the titles that were cut meanwhile.
    TitleFit::Watch cutTitles;
    PageSequence pages(*printer);
    if (!grid.active()) {
        pages.addPages(theMaze, choice);
        if (const QString cut = withCutTitles(QString(), cutTitles); !cut.isEmpty())
            setStatusText(cut);
        return;
    }
    // The grid kinds' pages, as in their PDF.
    const GridRecord record = grid.record();
    choice.eachPage([&](bool answer, const QString &title) {
        // Worked out for each page anew, as a page with a title needs room for its line and one
        // without does not.
        const PageLayout layout =
            GridPage::layout(grid.geometry(), choice.paper, choice.orientation, !title.isEmpty(), choice.scale,
                             choice.nameLine);
        return pages.addPaintedPage(layout, [&](QPainter &painter) {
            GridPage::paint(painter, grid.geometry(), record, layout, answer, title);
        });
    });
    if (const QString cut = withCutTitles(QString(), cutTitles); !cut.isEmpty())
        setStatusText(cut);
}

void TmainForm::printMaze()
{
    const bool finished = grid.active() ? grid.maze().done() : theMaze.state == msDone;
    // The paper is asked for only when the maze shown is finished.
    if (!finished || !askPaperChoice(tr("印刷")))
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Tavolix"));
    // The print dialog opens on the paper chosen, and prints on what it holds when it closes.
    const PaperChoice choice = PaperDialog->chosen();
    // Sets the printer up before the preview opens, since printPages reads the paper and
    // orientation back from it. For a poster the first sheet stands for them all.
    printer.setPageLayout(PageSequence::deviceLayout(
        grid.active()
            ? GridPage::layout(grid.geometry(), choice.paper, choice.orientation, false, choice.scale)
        : choice.tiles.several()
            ? PosterPlan(theMaze.width, theMaze.height, choice.paper, choice.orientation, choice.scale, choice.tiles)
                  .sheetLayout(0, 0)
            : PageRule::layout(theMaze.width, theMaze.height, choice.paper, choice.orientation, false, choice.scale)));
    // The preview keeps a pointer to the printer, which is declared first and so outlives it.
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    preview.setWindowTitle(tr("印刷プレビュー"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, &TmainForm::printPages);
    preview.exec();
}

// Writes the pages that printing would give, but straight to a file, so the paper is the one
// chosen in the dialog.
void TmainForm::savePdf()
{
    const bool finished = grid.active() ? grid.maze().done() : theMaze.state == msDone;
    if (!finished || !askPaperChoice(tr("PDFで保存")))
        return;
    // The file type as the dialog lists it, then the pattern it filters by.
    const QString path = runFileDialog(PdfDialog, true, lastPdf, tr("PDF(*.pdf) (*.pdf)"), QStringLiteral("pdf"),
                                       fileName);
    if (path.isEmpty() || refuseRoadsFile(tr("PDFの保存に失敗しました: "), path))
        return;
    std::string error;
    bool written = false;
    // Stands outside both branches, so that it covers the drawing of either and can still be read
    // for the closing message.
    TitleFit::Watch cutTitles;
    if (grid.active()) {
        PdfBook book(path.toUtf8().toStdString());
        // Taken once, so that the puzzle and answer pages show the same maze.
        const GridRecord record = grid.record();
        const PaperChoice choice = paperChoice();
        choice.eachPage([&](bool answer, const QString &title) {
            return book.addPage(record, choice.paper, choice.orientation, answer, title, choice.scale,
                                choice.nameLine);
        });
        // The book is finished before its error is read, and both are copied out because the book
        // ends with this block.
        written = book.finish();
        error = book.error();
    } else {
        PdfBook book(path.toUtf8().toStdString());
        book.addPages(theMaze, paperChoice());
        written = book.finish();
        error = book.error();
    }
    if (written)
        setStatusText(withCutTitles(tr("PDFを保存しました: ") + QFileInfo(path).fileName(), cutTitles));
    else
        setStatusText(failureText(tr("PDFの保存に失敗しました: "), path, error));
}

// Adds a note about a cut title to the closing message. With no title cut, done comes back
// unchanged, so an empty done stays empty and printPages leaves the status line alone. Otherwise
// the two are joined by a slash, or the note stands by itself when done is empty. If several
// titles were cut, only the first is named.
QString TmainForm::withCutTitles(const QString &done, TitleFit::Watch &watch)
{
    const QList<QString> cut = watch.take();
    if (cut.isEmpty())
        return done;
    //: A title too long for its line even in the smallest letters: the title as given.
    const QString told = tr("タイトル「%1」は行に収まらないので切りました").arg(cut.constFirst());
    return done.isEmpty() ? told : done + QStringLiteral(" / ") + told;
}
