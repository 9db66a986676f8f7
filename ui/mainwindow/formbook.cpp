// SPDX-License-Identifier: MIT
// ファイル → 迷路の本: a puzzle book of many mazes of the current grid, as
// tavolix-batch writes one, with a progress dialog that can be cancelled.
#include "mainwindow/form.h"

#include "bookrun.h"
#include "dialogs/bookdialog.h"
#include "mazerandom.h"
#include "tavolix.h"

#include <QFileInfo>
#include <QProgressDialog>
#include <QThread>

#include <exception>
#include <memory>

void TmainForm::makeBook()
{
    if (theMaze.state == msGrow || !(grid.active() ? gridShapeReady() : shapeReady()))
        return;
    if (!BookDialog)
        BookDialog = new TBookDialog(this);
    if (!BookDialog->ask(tr("迷路の本")))
        return;
    const QString path = runFileDialog(PdfDialog, true, lastPdf, tr("PDF(*.pdf) (*.pdf)"), QStringLiteral("pdf"),
                                       fileName);
    if (path.isEmpty() || refuseRoadsFile(tr("迷路の本の保存に失敗しました: "), path))
        return;
    // Of the current grid's kind.
    const BookSettings settings =
        grid.active()
            ? BookRun::fittedExtent(BookDialog->chosen(), grid.geometry().extentX(), grid.geometry().extentY())
            : BookRun::fitted(BookDialog->chosen(), theMaze.width, theMaze.height);
    const int count = settings.mazes;
    const int wanted = wantedGrade;
    QProgressDialog progress(tr("迷路の本を作っています..."), tr("キャンセル"), 0, count, this);
    progress.setObjectName(QStringLiteral("BookProgress"));
    progress.setWindowTitle(tr("迷路の本"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setValue(0);
    TitleFit::Watch cutTitles;
    try {
        // The book's mazes grow in models of their own from the roads: the
        // board's maze, finished or not, stays as it is.
        const std::string file = path.toUtf8().toStdString();
        const auto grade = [wanted](int) { return wanted; };
        const int jobs = std::max(1, QThread::idealThreadCount());
        const std::unique_ptr<BookRun> book =
            grid.active() ? std::make_unique<BookRun>(file, settings, grid.maze(), mazeRandom::freshSeed(), grade, jobs)
                          : std::make_unique<BookRun>(file, settings, theMaze, mazeRandom::freshSeed(), grade, jobs);
        BookRun &run = *book;
        while (run.added() < count) {
            if (progress.wasCanceled()) {
                run.stop();
                setStatusText(tr("迷路の本を取りやめました: 何も保存していません"));
                return;
            }
            bool ready = false;
            if (!run.addNext(std::chrono::milliseconds(30), ready) && ready)
                break;
            //: The progress of a puzzle book: the mazes made of all.
            progress.setLabelText(tr("迷路の本を作っています: %1 / %2").arg(run.added()).arg(count));
            progress.setValue(run.added());
        }
        if (!run.finish()) {
            setStatusText(failureText(tr("迷路の本の保存に失敗しました: "), path, run.error()));
            return;
        }
        //: A puzzle book was saved: its file and its count of pages.
        setStatusText(withCutTitles(
            tr("迷路の本を保存しました: %1 (%2 ページ)").arg(QFileInfo(path).fileName()).arg(run.plan().pageCount()),
            cutTitles));
    } catch (const std::exception &e) {
        setStatusText(failureText(tr("迷路の本の保存に失敗しました: "), path, e.what()));
    }
}
