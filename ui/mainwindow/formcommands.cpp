// SPDX-License-Identifier: MIT
// The commands of the main window's menus: the file menu, the size command,
// the generation options, the generate command and the close question.
#include "mainwindow/form.h"

#include "boards/edithistory.h"
#include "boards/kindstep.h"
#include "dialogs/filedialogfit.h"
#include "fileerror.h"
#include "mazedocument.h"
#include "mazepicturereader.h"
#include "mazelimits.h"
#include "mazerandom.h"
#include "dialogs/param.h"
#include "mainwindow/percentrange.h"
#include "dialogs/questionbox.h"
#include "dialogs/size.h"
#include "tavolix.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QSlider>

#include <sys/stat.h>

namespace {

// The file type as the dialogs list it, then the pattern they filter by.
const char *const mazeFilter = QT_TRANSLATE_NOOP("TmainForm", "迷路(*.BMP) (*.bmp)");
const char *const documentFilter = QT_TRANSLATE_NOOP("TmainForm", "迷路文書 (*.json)");

bool isDocument(const QString &path) { return path.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive); }

// The status line after a failed maze file or picture command.
QString failure(const QString &what, const QString &path)
{
    return TmainForm::failureText(what, path, FileError::text());
}

// Reads an optionally signed decimal integer, blanks around it allowed; anything else is -1.
int readInteger(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : -1;
}

std::string utf8(const QString &path)
{
    return path.toUtf8().toStdString();
}

// The same file, whatever names lead to it (a link, "./", a full path).
bool sameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    struct stat sa {}, sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

}

QString TmainForm::failureText(const QString &what, const QString &path, const std::string &reason)
{
    return what + QFileInfo(path).fileName() + QStringLiteral(" (") + QString::fromStdString(reason) +
           QLatin1Char(')');
}

QString TmainForm::runFileDialog(QFileDialog *&dialog, bool save, QString &lastChosen)
{
    return runFileDialog(dialog, save, lastChosen, tr(mazeFilter), QStringLiteral("bmp"));
}

QString TmainForm::runFileDialog(QFileDialog *&dialog, bool save, QString &lastChosen, const QString &filter,
                                 const QString &suffix, const QString &avoid,
                                 const std::function<void(QFileDialog *)> &made)
{
    const bool avoided = !lastChosen.isEmpty() && sameFile(lastChosen, avoid);
    // Its name field would still hold the name to avoid: a fresh dialog has none.
    if (dialog && avoided) {
        delete dialog;
        dialog = nullptr;
    }
    if (!dialog) {
        dialog = new QFileDialog(this);
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setOption(QFileDialog::HideNameFilterDetails);
        dialog->setNameFilter(filter);
        dialog->setDefaultSuffix(suffix);
        // With two kinds of file offered, a name typed bare gets the chosen kind's suffix.
        if (filter.contains(QStringLiteral(";;")))
            connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString &chosen) {
                dialog->setDefaultSuffix(chosen.contains(QStringLiteral("*.json")) ? QStringLiteral("json")
                                                                                    : QStringLiteral("bmp"));
            });
        dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        fileDialogFit::apply(dialog);
        if (made)
            made(dialog);
    }
    if (!lastChosen.isEmpty() && !avoided)
        dialog->selectFile(lastChosen);
    else if (!lastChosen.isEmpty() || !avoid.isEmpty())
        dialog->setDirectory(QFileInfo(lastChosen.isEmpty() ? avoid : lastChosen).absolutePath());
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    lastChosen = dialog->selectedFiles().constFirst();
    return lastChosen;
}

bool TmainForm::askDiscardEdits(const QString &text)
{
    // A stroke still open counts among the edits.
    history->closeStroke();
    if (grid.active()) {
        if (grid.maze().done() && !theMaze.ask("生成した迷路を消していいですか？"))
            return false;
        return grid.saved || QuestionBox::askOkCancel(this, text);
    }
    // Every question comes before anything changes: a finished maze goes only
    // when the command goes on past its last question (theMaze.dropMaze).
    if (!theMaze.askDiscard())
        return false;
    return theMaze.saved || QuestionBox::askOkCancel(this, text);
}

void TmainForm::newMaze()
{
    if (!askDiscardEdits(tr("迷路データを保存していません。編集内容を消してよろしいですか？")))
        return;
    if (grid.active()) {
        grid.dropMaze();
        history->clearRoads();
        paintGridBoard();
        updateActions();
        fileName.clear();
        return;
    }
    theMaze.dropMaze();
    history->clearRoads();
    fileName.clear();
}

bool TmainForm::askDiscardForOpen()
{
    return askDiscardEdits(tr("迷路データを保存していません。ファイルを読み込んでよろしいですか？"));
}

void TmainForm::openMaze()
{
    if (!askDiscardForOpen())
        return;
    const QString path = runFileDialog(OpenDialog1, false, lastOpened,
                                       tr(mazeFilter) + QStringLiteral(";;") + tr(documentFilter), QStringLiteral("bmp"));
    if (!path.isEmpty())
        openPath(utf8(path));
}

void TmainForm::openPath(const std::string &path)
{
    const QString name = QString::fromStdString(path);
    if (isDocument(name)) {
        openGridFile(name);
        return;
    }
    if (grid.active()) {
        grid.clear();
        theMaze.dropMaze();
        redrawBoard();
        updateActions();
    }
    openMazeFile(path);
}

void TmainForm::openMazeFile(const std::string &path)
{
    const QString name = QString::fromStdString(path);
    lastOpened = name;
    // A picture of a finished maze opens as that maze, never as roads.
    MazePictureReader picture;
    switch (picture.read(path)) {
    case MazePictureReader::Kind::maze:
        history->closeStroke();
        if (!picture.moveInto(theMaze)) {
            setStatusText(failureText(tr("読み込みに失敗しました: "), name, "the grid could not take its size"));
            return;
        }
        history->restart();
        // Not a file of roads: a later save asks for a name.
        fileName.clear();
        setStatusText(tr("迷路の画像を開きました: ") + QFileInfo(name).fileName());
        return;
    case MazePictureReader::Kind::badMaze:
        setStatusText(failureText(tr("迷路の画像ですが、正しい迷路になっていません: "), name, picture.error()));
        return;
    case MazePictureReader::Kind::notMazePicture:
        break;
    }
    if (theMaze.state == msDone) {
        // A file that does not load leaves the finished maze: it is read
        // aside first. A model made aside seeds the generator again; the
        // draws to come stay those of the program's own.
        const std::uint64_t draws = mazeRandom::state;
        Tavolix aside;
        const bool loads = aside.loadFile(path);
        mazeRandom::state = draws;
        if (!loads) {
            setStatusText(failure(tr("読み込みに失敗しました: "), name));
            return;
        }
        theMaze.dropMaze();
    }
    // The load repaints the board, which empties the status line; a failure is told after it.
    const bool loaded = theMaze.loadFile(path);
    // A failed load leaves unsaved roads as they were, history and all. One
    // that got as far as clearing the grid leaves saved roads, whose old
    // history would no longer fit; saved roads it left alone lose only their history.
    if (loaded || theMaze.saved)
        history->restart();
    // A file that did not load never becomes the target of a save.
    if (loaded) {
        fileName = name;
        setStatusText(tr("開きました: ") + QFileInfo(name).fileName());
    } else {
        setStatusText(failure(tr("読み込みに失敗しました: "), name));
    }
}

bool TmainForm::refuseEmptyShape()
{
    // It would be read back as a grid with no shape at all.
    if ((grid.active() ? grid.maze().insideCount() : theMaze.insideCount()) > 0)
        return false;
    setStatusText(tr("保存に失敗しました: ") + noInsideText());
    return true;
}

void TmainForm::saveMaze()
{
    if (refuseEmptyShape())
        return;
    if (fileName.isEmpty()) {
        saveOtherName();
        return;
    }
    saveRoadsTo(fileName);
}

void TmainForm::saveOtherName()
{
    if (refuseEmptyShape())
        return;
    // The square grid's roads go to the road file or the maze document; the
    // other grids have the document alone.
    const QString filter = grid.active() ? tr(documentFilter) : tr(mazeFilter) + QStringLiteral(";;") + tr(documentFilter);
    const QString path = runFileDialog(SaveDialog1, true, lastSaved, filter,
                                       grid.active() ? QStringLiteral("json") : QStringLiteral("bmp"));
    if (path.isEmpty())
        return;
    fileName = path;
    saveRoadsTo(path);
}

void TmainForm::saveRoadsTo(const QString &path)
{
    history->closeStroke();
    if (grid.active()) {
        saveGridTo(path);
        return;
    }
    if (isDocument(path)) {
        std::string reason;
        const std::optional<std::uint32_t> noSeed;
        if (MazeDocument::write(utf8(path), GridRecord::ofSquare(theMaze, noSeed), reason)) {
            history->markSaved();
            setStatusText(tr("保存しました: ") + QFileInfo(path).fileName());
        } else {
            setStatusText(failureText(tr("保存に失敗しました: "), path, reason));
        }
        return;
    }
    if (theMaze.saveFile(utf8(path))) {
        history->markSaved();
        setStatusText(tr("保存しました: ") + QFileInfo(path).fileName());
    } else {
        setStatusText(failure(tr("保存に失敗しました: "), path));
    }
}

void TmainForm::exportImage(bool withAnswer)
{
    if (grid.active()) {
        exportGrid(withAnswer);
        return;
    }
    if (theMaze.state != msDone)
        return;
    // Never proposed, never written: the file that holds the roads.
    const QString path =
        runFileDialog(PictureDialog, true, lastPicture, tr(mazeFilter), QStringLiteral("bmp"), fileName);
    if (path.isEmpty() || refuseRoadsFile(tr("画像の保存に失敗しました: "), path))
        return;
    if (theMaze.exportPicture(utf8(path), withAnswer))
        setStatusText(tr("画像を保存しました: ") + QFileInfo(path).fileName());
    else
        setStatusText(failure(tr("画像の保存に失敗しました: "), path));
}

bool TmainForm::refuseRoadsFile(const QString &what, const QString &path)
{
    if (!sameFile(path, fileName))
        return false;
    setStatusText(failureText(what, path, "it holds the roads being edited"));
    return true;
}

void TmainForm::saveImage()
{
    exportImage(false);
}

void TmainForm::saveImage2()
{
    exportImage(true);
}

void TmainForm::exitProgram()
{
    close();
}

bool TmainForm::closeQuery()
{
    return askDiscardEdits(tr("迷路データを保存していません。終了してよろしいですか？"));
}

void TmainForm::chgSize()
{
    if (!askDiscardEdits(
            tr("迷路サイズを変更すると、編集内容は消えます。変更してよろしいですか？")))
        return;
    const GridKind kindBefore = grid.active() ? grid.spec().kind : GridKind::Square;
    SizeDialog->setKind(kindBefore);
    if (kindBefore == GridKind::Circle) {
        SizeDialog->SizeX->setText(QString::number(grid.spec().rings));
        SizeDialog->SizeY->setText(QString::number(theMaze.height));
    } else {
        SizeDialog->SizeX->setText(QString::number(grid.active() ? grid.spec().width : theMaze.width));
        SizeDialog->SizeY->setText(QString::number(grid.active() ? grid.spec().height : theMaze.height));
    }
    if (SizeDialog->exec() != QDialog::Accepted)
        return;
    const GridKind kind = SizeDialog->kind();
    const int newWidth = readInteger(SizeDialog->SizeX->text());
    const int newHeight = readInteger(SizeDialog->SizeY->text());
    using mazeLimits::maxSide, mazeLimits::minSide;
    // The messages name the limits in full-width digits.
    const char *refusal = nullptr;
    if (kind == GridKind::Circle) {
        if (newWidth < 0)
            refusal = QT_TR_NOOP("輪の数の値が異常です。");
        else if (newWidth < GridSpec::minRings)
            refusal = QT_TR_NOOP("輪の数は５以上にしてください。");
        else if (newWidth > GridSpec::maxRings)
            refusal = QT_TR_NOOP("輪の数は５００以下にしてください。");
    } else if (newWidth < 0)
        refusal = QT_TR_NOOP("横幅の値が異常です。");
    else if (newHeight < 0)
        refusal = QT_TR_NOOP("縦幅の値が異常です。");
    else if (newWidth < minSide)
        refusal = QT_TR_NOOP("横幅の値は１０以上にしてください。");
    else if (newWidth > maxSide)
        refusal = QT_TR_NOOP("横幅の値は１０００以下にしてください。");
    else if (newHeight < minSide)
        refusal = QT_TR_NOOP("縦幅の値は１０以上にしてください");
    else if (newHeight > maxSide)
        refusal = QT_TR_NOOP("縦幅の値は１０００以下にしてください");
    if (refusal) {
        setStatusText(tr(refusal));
        return;
    }
    const GridSpec spec = kind == GridKind::Circle ? GridSpec::circle(newWidth)
                                                   : GridSpec::planar(kind, newWidth, newHeight);
    const GridSpec specBefore =
        grid.active() ? grid.spec() : GridSpec::planar(GridKind::Square, theMaze.width, theMaze.height);
    // The same grid again is no change: the roads, the maze and the name stay.
    if (spec == specBefore)
        return;
    theMaze.dropMaze();
    // Another kind is one step to take back; another size of the same kind
    // starts a new history.
    if (kind != kindBefore) {
        history->changeKind(spec);
    } else {
        KindStep::makeBlank(grid, spec);
        history->restart();
    }
    // A square grid that stays square repainted itself as it changed size.
    if (kind == GridKind::Square && kindBefore == GridKind::Square)
        updateActions();
    else
        showNewGrid();
    setStatusText(tr("迷路の大きさを変更しました"));
    fileName.clear();
}

void TmainForm::showNewGrid()
{
    gridStroke.active = false;
    redrawBoard();
    updateActions();
}

void TmainForm::setOpt()
{
    MazeParam->Straight->setValue(theMaze.straightness - mazeLimits::minStraightness);
    MazeParam->Stop->setValue(theMaze.wallStop);
    MazeParam->Difficulty->setCurrentIndex(wantedGrade);
    if (MazeParam->exec() != QDialog::Accepted)
        return;
    wantedGrade = MazeParam->Difficulty->currentIndex();
    const int straightness = MazeParam->Straight->value() + mazeLimits::minStraightness;
    const int wallStop = MazeParam->Stop->value();
    if (straightness == theMaze.straightness && wallStop == theMaze.wallStop)
        return;
    theMaze.straightness = straightness;
    theMaze.wallStop = wallStop;
    emit optionsChanged();
}

void TmainForm::makeMaze()
{
    if (grid.active()) {
        makeGridMaze();
        return;
    }
    // The maze is grown from the roads as they are, with the stroke they came by in the history.
    history->closeStroke();
    // A shape that cannot be grown changes nothing; a finished maze's shape was grown already.
    if (theMaze.state == msEdit && !shapeReady())
        return;
    // Ended however the loop ends, a failed step's exception included.
    struct Deferral {
        TmainForm *form;
        ~Deferral()
        {
            // Painting posts the board's update, which may itself run out of
            // memory; the failure already on its way is the one to report.
            try {
                form->endDeferredCellPaints();
            } catch (...) {
            }
        }
    } deferral{this};
    deferCellPaints();
    theMaze.startGeneration();
    if (wantedGrade != 0 && theMaze.state == msGrow) {
        growSquareToGrade();
        return;
    }
    // The growing starts at 0%, whatever the first step takes in.
    if (theMaze.state == msGrow)
        setStatusText(tr("迷路生成 0%"), true);
    // The percentage is worked out after every step. The text changes only
    // when the percentage does or when a change of state repainted the board,
    // so it is rebuilt and compared only then: most steps leave grownCount in
    // the range of the last percentage, two comparisons instead of two
    // divisions. The label always holds the latest text, but the bar is
    // repainted at most once a frame: on a real X server every repaint waits
    // for the server, and no eye tells a hundred of them apart.
    constexpr qint64 frameNs = 16'000'000;
    QElapsedTimer sinceRepaint;
    sinceRepaint.start();
    // The percentage counts the cells inside the shape (every cell of a whole rectangle).
    const std::int64_t cells = theMaze.insideCount();
    PercentRange same{0, -1}; // no percentage yet
    MazeState lastState = theMaze.state;
    while (theMaze.step()) {
        if (same.holds(theMaze.grownCount) && theMaze.state == lastState)
            continue;
        const int percent = mazePercent(theMaze.grownCount, cells);
        same = PercentRange::of(percent, cells);
        lastState = theMaze.state;
        const QString text = tr("迷路生成 %1%").arg(percent);
        if (text == statusText())
            continue;
        const bool repaint = sinceRepaint.nsecsElapsed() >= frameNs;
        setStatusText(text, repaint);
        // From the end of the repaint, so that two repaints lie a frame apart.
        if (repaint)
            sinceRepaint.start();
    }
    setStatusText(finishedText());
}
