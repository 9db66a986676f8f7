// SPDX-License-Identifier: MIT
// The paper commands of the main window: printing through a print preview,
// and saving the same pages as a PDF. Both first ask for the paper, the
// orientation, a title and the pages.
#include "mainwindow/form.h"

#include "dialogs/paperdialog.h"
#include "gridbook.h"
#include "pagerule.h"
#include "pagesequence.h"
#include "pdfbook.h"
#include "tavolix.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>

bool TmainForm::askPaperChoice(const QString &caption)
{
    if (!PaperDialog)
        PaperDialog = new TPaperDialog(this);
    if (!PaperDialog->ask(caption))
        return false;
    const PaperChoice choice = PaperDialog->chosen();
    if (grid.active())
        return true; // the grid kinds' pages are fitted to the paper
    if (choice.scale == PaperScale::True &&
        !PageRule::trueSizeRefusal(theMaze.width, theMaze.height, choice.paper, choice.orientation).empty()) {
        setStatusText(tr("実寸 (1マス1mm) では %1×%2 の迷路がこの用紙に入りません: 大きな用紙か「用紙に合わせる」を選んでください")
                          .arg(theMaze.width)
                          .arg(theMaze.height));
        return false;
    }
    return true;
}

void TmainForm::printPages(QPrinter *printer)
{
    printer->setFullPage(true);
    PageSequence pages(*printer);
    pages.addPages(theMaze, PaperDialog->chosen());
}

void TmainForm::printMaze()
{
    if (theMaze.state != msDone || !askPaperChoice(tr("印刷")))
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Tavolix"));
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    preview.setWindowTitle(tr("印刷プレビュー"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, &TmainForm::printPages);
    preview.exec();
}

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
    if (grid.active()) {
        GridBook gridBook(path.toUtf8().toStdString());
        const GridRecord record = grid.record();
        const PaperChoice choice = PaperDialog->chosen();
        choice.eachPage([&](bool answer, const QString &title) {
            return gridBook.addPage(record, choice.paper, choice.orientation, answer, title);
        });
        if (!gridBook.finish())
            setStatusText(failureText(tr("PDFの保存に失敗しました: "), path, gridBook.error()));
        return;
    }
    PdfBook book(path.toUtf8().toStdString());
    book.addPages(theMaze, PaperDialog->chosen());
    if (book.finish())
        setStatusText(tr("PDFを保存しました: ") + QFileInfo(path).fileName());
    else
        setStatusText(failureText(tr("PDFの保存に失敗しました: "), path, book.error()));
}
