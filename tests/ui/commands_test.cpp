// SPDX-License-Identifier: MIT
// The main window's file menu and closing worked as a person would: the
// unsaved-roads question, the file dialogs, failed writes and loads, and the
// close question over a finished maze.
#include "commandfixture.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QTimer>
#include <QWindow>

#include <filesystem>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ---- the unsaved-roads question -------------------------------------------

TEST_F(Commands, UnsavedRoadsAreThrownAwayOnlyAfterOk)
{
    struct Case {
        const char *command, *how;
        void (TmainForm::*run)();
        const char *question;
        bool goesOn;
    };
    const Case cases[] = {
        {"new", "enter", &TmainForm::newMaze, "迷路データを保存していません。編集内容を消してよろしいですか？", true},
        {"new", "escape", &TmainForm::newMaze, "迷路データを保存していません。編集内容を消してよろしいですか？", false},
        {"open", "OK", &TmainForm::openMaze, "迷路データを保存していません。ファイルを読み込んでよろしいですか？", true},
        {"open", "キャンセル", &TmainForm::openMaze, "迷路データを保存していません。ファイルを読み込んでよろしいですか？", false},
        {"size", "OK", &TmainForm::chgSize, "迷路サイズを変更すると、編集内容は消えます。変更してよろしいですか？", true},
        {"size", "close box", &TmainForm::chgSize, "迷路サイズを変更すると、編集内容は消えます。変更してよろしいですか？", false},
        {"close", "OK", &TmainForm::exitProgram, "迷路データを保存していません。終了してよろしいですか？", true},
        {"close", "キャンセル", &TmainForm::exitProgram, "迷路データを保存していません。終了してよろしいですか？", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " answered " << c.how);
        form->show();
        theMaze.clearRoads();
        drawRoad(false);
        form->fileName = path("kept.bmp");
        form->setStatusText(QStringLiteral("x"));
        BoxSeen box;
        std::vector<Step> steps = {answerBox(c.how, &box)};
        const std::string command = c.command;
        // Open and size go on to their dialogs, cancelled here.
        if (c.goesOn && command == "open")
            steps.push_back(cancelFile());
        if (c.goesOn && command == "size")
            steps.push_back([](QWidget *w) { QTest::mouseClick(static_cast<TSizeDialog *>(w)->Cancel, Qt::LeftButton); });
        ModalScript::run([&] { (form.get()->*c.run)(); }, steps);

        EXPECT_EQ(QStringLiteral("Tavolix"), box.title);
        EXPECT_EQ(QString::fromUtf8(c.question), box.text);
        EXPECT_TRUE(box.noIcon);
        EXPECT_EQ(QStringList({QStringLiteral("OK"), QStringLiteral("キャンセル")}), box.buttons);
        EXPECT_EQ(QStringLiteral("OK"), box.defaultButton);
        EXPECT_EQ(QStringLiteral("キャンセル"), box.escapeButton);
        const bool cleared = c.goesOn && command == "new";
        EXPECT_EQ(!cleared, roadThere());
        EXPECT_EQ(cleared ? QString() : path("kept.bmp"), form->fileName);
        EXPECT_EQ(!(c.goesOn && command == "close"), form->isVisible());
        EXPECT_EQ(QStringLiteral("x"), form->statusText());
        EXPECT_TRUE(questions.empty());
    }
}

TEST_F(Commands, SavedRoadsAreThrownAwayWithoutAQuestion)
{
    struct Case {
        const char *command;
        void (TmainForm::*run)();
        std::vector<Step> steps; // the command's own dialog only, cancelled
        bool cleared, closed;
    };
    const Case cases[] = {
        {"new", &TmainForm::newMaze, {}, true, false},
        {"open", &TmainForm::openMaze, {cancelFile()}, false, false},
        {"size", &TmainForm::chgSize, {[](QWidget *w) { static_cast<QDialog *>(w)->reject(); }}, false, false},
        {"close", &TmainForm::exitProgram, {}, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        form->show();
        theMaze.clearRoads();
        drawRoad(true);
        ModalScript::run([&] { (form.get()->*c.run)(); }, c.steps);
        EXPECT_EQ(!c.cleared, roadThere());
        EXPECT_EQ(!c.closed, form->isVisible());
    }
}

// ---- the status line ----------------------------------------------------------

// Open and save say so with the file's name, and the text stays until the
// next message.
TEST_F(Commands, TheStatusLineNamesTheFileOpenedOrSaved)
{
    Tavolix other;
    other.setSize(30, 20, false);
    ASSERT_TRUE(other.saveFile(path("道.bmp").toStdString()));
    struct Case {
        const char *command;
        std::function<void()> run;
        const char *status;
    };
    const Case cases[] = {
        {"open", [&] { ModalScript::run([&] { form->openMaze(); }, {chooseFile(folder.path(), QStringLiteral("道.bmp"))}); },
         "開きました: 道.bmp"},
        {"save", [&] { ModalScript::run([&] { form->saveMaze(); }, {}); }, "保存しました: 道.bmp"},
        {"save as", [&] {
             ModalScript::run([&] { form->saveOtherName(); }, {chooseFile(folder.path(), QStringLiteral("別.bmp"))});
         }, "保存しました: 別.bmp"},
        {"a file named at start", [&] { form->openMazeFile(path("道.bmp").toStdString()); }, "開きました: 道.bmp"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        // Something to save; counted as saved, so that open asks nothing.
        theMaze.setRoad(5, 5, 2, true);
        theMaze.saved = true;
        form->setStatusText(QStringLiteral("x"));
        c.run();
        EXPECT_EQ(QString::fromUtf8(c.status), form->statusText());
        QTest::qWait(50);
        EXPECT_EQ(QString::fromUtf8(c.status), form->statusText());
    }
    // The next message takes its place.
    press(form->Board, Qt::LeftButton, QPoint(5, 5));
    release(form->Board, Qt::LeftButton, QPoint(5, 5));
    EXPECT_EQ(QStringLiteral("左マウスボタン押しながらマウスを動かすと、道が出来ます"), form->statusText());
}

// ---- closing ----------------------------------------------------------------

TEST_F(Commands, ClosingOverAFinishedMaze)
{
    struct Case {
        const char *how;
        bool yes, saved;
        std::vector<Step> steps;
        bool closed;
    };
    BoxSeen box;
    // Every question is asked before anything changes: Cancel at the second
    // keeps the finished maze, and a close that goes through changes nothing.
    const Case cases[] = {
        {"exit command, No", false, false, {}, false},
        {"close box, No", false, true, {}, false},
        {"exit command, Yes, then Cancel", true, false, {answerBox("キャンセル", &box)}, false},
        {"close box, Yes, then Cancel", true, false, {answerBox("escape", &box)}, false},
        {"exit command, Yes, roads saved", true, true, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        theMaze.state = msEdit;
        theMaze.viewsSyncState();
        theMaze.clearRoads();
        finishMaze(c.saved);
        questions.clear();
        box = BoxSeen();
        answer = c.yes;
        const std::string how = c.how;
        ModalScript::run(
            [&] {
                if (how.rfind("exit", 0) == 0)
                    form->X1->trigger();
                else
                    form->windowHandle()->close();
            },
            c.steps);
        EXPECT_EQ(std::vector<std::string>{"生成した迷路を消していいですか？"}, questions);
        EXPECT_EQ(c.closed, !form->isVisible());
        EXPECT_EQ(msDone, theMaze.state);
        if (!c.steps.empty()) {
            EXPECT_EQ(QStringLiteral("迷路データを保存していません。終了してよろしいですか？"), box.text);
        }
        EXPECT_TRUE(roadThere());
        if (!c.closed) {
            // The finished maze is still on the board: its black border, the picture items on.
            EXPECT_EQ(black, pixelAt(form->Board, 0, 0));
            EXPECT_TRUE(form->I1->isEnabled());
        }
    }
}

// A refused close leaves the message loop running; the test ends the loop after a while.
TEST_F(Commands, RefusedCloseKeepsTheProgramRunning)
{
    struct Case {
        const char *how;
        bool yes;
        std::vector<Step> steps;
    };
    BoxSeen box;
    const Case cases[] = {
        {"finished maze kept", false, {}},
        {"finished maze dropped, unsaved roads kept", true, {answerBox("キャンセル", &box)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        theMaze.state = msEdit;
        theMaze.viewsSyncState();
        theMaze.clearRoads();
        finishMaze(false);
        answer = c.yes;
        bool ranOn = false;
        ModalScript::run(
            [&] {
                QTimer::singleShot(0, form.get(), [this] { form->X1->trigger(); });
                // exit(), not quit(): quit() would ask the main window to close again.
                QTimer::singleShot(500, qApp, [&ranOn] {
                    ranOn = true;
                    QApplication::exit(0);
                });
                QApplication::exec();
            },
            c.steps);
        EXPECT_TRUE(ranOn);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(msDone, theMaze.state);
    }
}

// Every question of a command comes before it changes anything: キャンセル (or
// the dialog's Cancel) at any of them leaves the finished maze, the roads and
// the file name as they were.
TEST_F(Commands, CancelAtAnyQuestionKeepsTheFinishedMaze)
{
    const auto rejectDialog = [](QWidget *w) { static_cast<QDialog *>(w)->reject(); };
    BoxSeen box;
    struct Case {
        const char *how;
        void (TmainForm::*run)();
        bool saved;
        std::vector<Step> steps; // after はい to the finished-maze question
    };
    const Case cases[] = {
        {"new, Cancel", &TmainForm::newMaze, false, {answerBox("キャンセル", &box)}},
        {"open, Cancel", &TmainForm::openMaze, false, {answerBox("キャンセル", &box)}},
        {"open, OK, the file dialog cancelled", &TmainForm::openMaze, false, {answerBox("OK", &box), cancelFile()}},
        {"open with saved roads, the file dialog cancelled", &TmainForm::openMaze, true, {cancelFile()}},
        {"size, Cancel", &TmainForm::chgSize, false, {answerBox("キャンセル", &box)}},
        {"size, OK, the size dialog cancelled", &TmainForm::chgSize, false, {answerBox("OK", &box), rejectDialog}},
        {"size with saved roads, the size dialog cancelled", &TmainForm::chgSize, true, {rejectDialog}},
        {"size, OK, the same size", &TmainForm::chgSize, false,
         {answerBox("OK", &box), typeSize(QStringLiteral("100"), QStringLiteral("100"))}},
        {"size, OK, a size refused", &TmainForm::chgSize, false,
         {answerBox("OK", &box), typeSize(QStringLiteral("5"), QStringLiteral("100"))}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        theMaze.state = msEdit;
        theMaze.viewsSyncState();
        theMaze.clearRoads();
        finishMaze(c.saved);
        form->fileName = path("kept.bmp");
        const std::vector<CellWord> maze(theMaze.cells, theMaze.cells + 100 * 100);
        const QImage board = form->Board->image().copy();
        questions.clear();
        answer = true;
        ModalScript::run([&] { (form.get()->*c.run)(); }, c.steps);
        EXPECT_EQ(std::vector<std::string>{"生成した迷路を消していいですか？"}, questions);
        EXPECT_EQ(msDone, theMaze.state);
        EXPECT_EQ(maze, std::vector<CellWord>(theMaze.cells, theMaze.cells + 100 * 100));
        EXPECT_EQ(board, form->Board->image());
        EXPECT_EQ(c.saved, theMaze.saved);
        EXPECT_EQ(path("kept.bmp"), form->fileName);
        EXPECT_TRUE(form->I1->isEnabled());
    }
}

// A file chosen over a finished maze that does not load leaves the maze too.
TEST_F(Commands, AFailedOpenOverAFinishedMazeKeepsIt)
{
    QFile text(path("x.bmp"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no picture");
    text.close();
    finishMaze(true);
    const std::vector<CellWord> maze(theMaze.cells, theMaze.cells + 100 * 100);
    answer = true;
    ModalScript::run([&] { form->openMaze(); }, {chooseFile(folder.path(), QStringLiteral("x.bmp"))});
    EXPECT_EQ(msDone, theMaze.state);
    EXPECT_EQ(maze, std::vector<CellWord>(theMaze.cells, theMaze.cells + 100 * 100));
    EXPECT_EQ(QStringLiteral("読み込みに失敗しました: x.bmp (not a BMP picture)"), form->statusText());

    // One that loads replaces it after the one question.
    Tavolix other;
    other.setSize(30, 20, false);
    other.drawRoadLine(1, 1, 9, 1, true);
    ASSERT_TRUE(other.saveFile(path("y.bmp").toStdString()));
    questions.clear();
    ModalScript::run([&] { form->openMaze(); }, {chooseFile(folder.path(), QStringLiteral("y.bmp"))});
    EXPECT_EQ(std::vector<std::string>{"生成した迷路を消していいですか？"}, questions);
    EXPECT_EQ(msEdit, theMaze.state);
    EXPECT_EQ(30, theMaze.width);
    EXPECT_EQ(ROAD_LEFT | ROAD_RIGHT, theMaze.cellAt(5, 1));
    EXPECT_EQ(path("y.bmp"), form->fileName);
}

// ---- save, open and the pictures ----------------------------------------------

TEST_F(Commands, SaveWithoutANameAsksForOneAndACancelWritesNothing)
{
    drawRoad(false);
    FileDialogSeen seen;
    ModalScript::run([&] { form->S1->trigger(); }, {[&](QWidget *w) {
                                                        fileDialog(w, &seen)->setDirectory(folder.path());
                                                        static_cast<QDialog *>(w)->reject();
                                                    }});
    EXPECT_TRUE(seen.save);
    EXPECT_TRUE(seen.nonNative);
    EXPECT_TRUE(seen.confirmsOverwrite);
    // The road file first, then the maze document.
    EXPECT_EQ(QStringList({QStringLiteral("迷路(*.BMP)"), QStringLiteral("迷路文書")}), seen.filtersShown);
    EXPECT_EQ(QStringLiteral("bmp"), seen.defaultSuffix);
    EXPECT_TRUE(form->fileName.isEmpty());
    EXPECT_FALSE(theMaze.saved);
    EXPECT_EQ(QStringList(), files());

    // A name without its suffix gets ".bmp"; the next save writes there without a dialog.
    ModalScript::run([&] { form->saveMaze(); }, {chooseFile(folder.path(), QStringLiteral("道"))});
    EXPECT_EQ(path("道.bmp"), form->fileName);
    EXPECT_TRUE(theMaze.saved);
    EXPECT_EQ(20118, QFileInfo(path("道.bmp")).size());
    theMaze.setRoad(50, 50, 4, true);
    ASSERT_FALSE(theMaze.saved);
    ModalScript::run([&] { form->saveMaze(); }, {});
    EXPECT_TRUE(theMaze.saved);
    EXPECT_EQ(QStringList({QStringLiteral("道.bmp")}), files());
    // What was written is the grid with both roads.
    theMaze.clearRoads();
    ASSERT_TRUE(theMaze.loadFile(path("道.bmp").toUtf8().toStdString()));
    EXPECT_TRUE(roadThere());
    EXPECT_EQ(ROAD_DOWN, theMaze.cellAt(50, 50));
}

TEST_F(Commands, SaveOverAnExistingFileAsksFirst)
{
    QFile old(path("old.bmp"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("mine");
    old.close();
    drawRoad(false);
    // No to the dialog's question leaves the dialog open; then it is cancelled.
    ModalScript::run([&] { form->saveOtherName(); },
                     {chooseFile(folder.path(), QStringLiteral("old.bmp")),
                      [](QWidget *w) {
                          auto *box = qobject_cast<QMessageBox *>(w);
                          ASSERT_NE(nullptr, box) << describe(w).toStdString();
                          QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
                      },
                      cancelFile()});
    EXPECT_EQ(4, QFileInfo(path("old.bmp")).size());
    EXPECT_TRUE(form->fileName.isEmpty());
    EXPECT_FALSE(theMaze.saved);
}

TEST_F(Commands, FailedWritesAreToldAndLeaveTheRoadsUnsaved)
{
    struct Case {
        const char *command;
        void (TmainForm::*run)();
        const char *status;
        bool namesTheFile; // fileName set to the chosen path
        bool named;        // fileName already set to it, so no dialog
    };
    const Case cases[] = {
        {"save as", &TmainForm::saveOtherName, "保存に失敗しました: x.bmp (cannot create: No such file or directory)", true, false},
        {"save without a name", &TmainForm::saveMaze, "保存に失敗しました: x.bmp (cannot create: No such file or directory)", true, false},
        {"save with a name", &TmainForm::saveMaze, "保存に失敗しました: x.bmp (cannot create: No such file or directory)", true, true},
        {"picture", &TmainForm::saveImage, "画像の保存に失敗しました: x.bmp (cannot create: No such file or directory)", false, false},
        {"picture with answer", &TmainForm::saveImage2, "画像の保存に失敗しました: x.bmp (cannot create: No such file or directory)", false, false},
    };
    const QString nowhere = path("missing/x.bmp");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        theMaze.state = msEdit;
        theMaze.viewsSyncState();
        theMaze.clearRoads();
        form->fileName = c.named ? nowhere : QString();
        form->setStatusText(QStringLiteral("x"));
        if (c.namesTheFile)
            drawRoad(false);
        else
            finishMaze(false);
        std::vector<Step> steps;
        if (!c.named)
            steps.push_back(chooseFile(folder.path(), nowhere));
        ModalScript::run([&] { (form.get()->*c.run)(); }, steps);
        EXPECT_EQ(QString::fromUtf8(c.status), form->statusText());
        EXPECT_EQ(c.namesTheFile ? nowhere : QString(), form->fileName);
        EXPECT_FALSE(theMaze.saved);
        EXPECT_EQ(QStringList(), files());
    }
    // Still unsaved: new asks its question (answered Cancel here).
    theMaze.state = msEdit;
    theMaze.viewsSyncState();
    BoxSeen box;
    ModalScript::run([&] { form->newMaze(); }, {answerBox("キャンセル", &box)});
    EXPECT_EQ(QStringLiteral("迷路データを保存していません。編集内容を消してよろしいですか？"), box.text);
}

TEST_F(Commands, OpeningAFileThatIsNoPictureKeepsTheGridAndTheFileName)
{
    QFile text(path("x.bmp"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("these are not the roads\n");
    text.close();
    // Maze files named in capitals are offered too; other files are not.
    for (const char *name : {"OTHER.BMP", "notes.txt"}) {
        QFile other(path(name));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    }
    theMaze.setSize(30, 20, true);
    drawRoad(true);
    FileDialogSeen seen;
    QStringList listed;
    ModalScript::run([&] { form->O1->trigger(); }, {[&](QWidget *w) {
                         listed = listedNames(w, folder.path());
                         chooseFile(folder.path(), QStringLiteral("x.bmp"), &seen)(w);
                     }});
    EXPECT_EQ(QStringList({QStringLiteral("OTHER.BMP"), QStringLiteral("x.bmp")}), listed);
    EXPECT_FALSE(seen.save);
    EXPECT_TRUE(seen.nonNative);
    // The road file first, then the maze document.
    EXPECT_EQ(QStringList({QStringLiteral("迷路(*.BMP)"), QStringLiteral("迷路文書")}), seen.filtersShown);
    EXPECT_EQ(QStringLiteral("bmp"), seen.defaultSuffix);
    EXPECT_EQ(QString(), form->fileName) << "a file that did not load is no save target";
    EXPECT_EQ(QStringLiteral("読み込みに失敗しました: x.bmp (not a BMP picture)"), form->statusText());
    QTest::qWait(20);
    EXPECT_EQ(QStringLiteral("読み込みに失敗しました: x.bmp (not a BMP picture)"), form->statusText());
    EXPECT_EQ(30, theMaze.width);
    EXPECT_EQ(20, theMaze.height);
    EXPECT_TRUE(roadThere());
    EXPECT_EQ(black, pixelAt(form->Board, 4 * 2 + 1, 4 * 2 + 1));

    // Save asks for a name (cancelled here) instead of writing over the text file.
    theMaze.saved = false;
    FileDialogSeen saveSeen;
    ModalScript::run([&] { form->saveMaze(); }, {cancelFile(&saveSeen)});
    EXPECT_TRUE(saveSeen.save);
    EXPECT_FALSE(theMaze.saved);
    // A grid that has a name keeps it through a failed open, and Save writes there.
    form->fileName = path("earlier.bmp");
    BoxSeen unsaved;
    ModalScript::run([&] { form->openMaze(); },
                     {answerBox("OK", &unsaved), chooseFile(folder.path(), QStringLiteral("x.bmp"))});
    EXPECT_EQ(path("earlier.bmp"), form->fileName);
    ModalScript::run([&] { form->saveMaze(); }, {});
    EXPECT_TRUE(theMaze.saved);
    QFile stillText(path("x.bmp"));
    ASSERT_TRUE(stillText.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("these are not the roads\n"), stillText.readAll());

    theMaze.setSize(100, 100, true);
    theMaze.setRoad(50, 50, 4, true);
    form->setStatusText(QStringLiteral("x"));
    // Unsaved roads: OK to the question, then the name typed without its suffix gets ".bmp".
    BoxSeen box;
    ModalScript::run([&] { form->openMaze(); },
                     {answerBox("OK", &box), chooseFile(folder.path(), QStringLiteral("earlier"))});
    EXPECT_EQ(path("earlier.bmp"), form->fileName);
    EXPECT_TRUE(theMaze.saved);
    EXPECT_EQ(0, theMaze.cellAt(50, 50));
    EXPECT_EQ(30, theMaze.width);
    EXPECT_EQ(20, theMaze.height);
    EXPECT_TRUE(roadThere());
    EXPECT_EQ(QStringLiteral("開きました: earlier.bmp"), form->statusText());
    EXPECT_EQ(QSize(61, 41), form->Board->image().size());
}

// The roads and the pictures keep their own names and folders: the export
// never proposes the roads' file, and save-as never a picture.
TEST_F(Commands, PicturesAndRoadsKeepTheirOwnNamesAndFolders)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("pictures")));
    const QString pictures = path("pictures");
    drawRoad(false);
    ModalScript::run([&] { form->saveOtherName(); }, {chooseFile(folder.path(), QStringLiteral("maze.bmp"))});
    ASSERT_EQ(path("maze.bmp"), form->fileName);

    // Not available before the maze is finished.
    ModalScript::run([&] { form->saveImage2(); }, {});
    finishMaze(true);
    EXPECT_TRUE(form->I1->isEnabled());
    EXPECT_TRUE(form->J1->isEnabled());
    FileDialogSeen seen;
    ModalScript::run([&] { form->J1->trigger(); }, {[&](QWidget *w) {
                         fileDialog(w, &seen);
                         chooseFile(pictures, QStringLiteral("picture"))(w);
                     }});
    EXPECT_EQ(QString(), seen.nameField) << "the roads' file proposed for the picture";
    EXPECT_EQ(QDir(folder.path()).absolutePath(), seen.folder) << "beside the roads at first";
    EXPECT_EQ(path("maze.bmp"), form->fileName);
    const QImage picture(pictures + QStringLiteral("/picture.bmp"));
    EXPECT_EQ(QSize(501, 501), picture.size());
    EXPECT_EQ(red, picture.pixel(0, 2) & 0xffffff) << "the entrance in red";

    // Save still writes the maze file, without a dialog.
    QFile::remove(path("maze.bmp"));
    ModalScript::run([&] { form->saveMaze(); }, {});
    EXPECT_EQ(20118, QFileInfo(path("maze.bmp")).size());

    // The picture without the answer starts from the last picture; save-as
    // from the last roads.
    ModalScript::run([&] { form->I1->trigger(); }, {chooseFile(pictures, QStringLiteral("plain.bmp"), &seen)});
    EXPECT_EQ(QStringLiteral("picture.bmp"), seen.nameField);
    EXPECT_EQ(pictures, seen.folder);
    EXPECT_EQ(path("maze.bmp"), form->fileName);
    EXPECT_EQ(white, QImage(pictures + QStringLiteral("/plain.bmp")).pixel(0, 2) & 0xffffff);
    ModalScript::run([&] { form->N5->trigger(); }, {cancelFile(&seen)});
    EXPECT_EQ(QStringLiteral("maze.bmp"), seen.nameField);
    EXPECT_EQ(QDir(folder.path()).absolutePath(), seen.folder);
    EXPECT_EQ(path("maze.bmp"), form->fileName);

    // Roads saved under the last picture's name: that name is not proposed
    // for the next picture either.
    theMaze.state = msEdit;
    theMaze.viewsSyncState();
    ModalScript::run([&] { form->saveOtherName(); },
                     {chooseFile(pictures, QStringLiteral("plain.bmp")), replaceFile()});
    ASSERT_EQ(pictures + QStringLiteral("/plain.bmp"), form->fileName);
    finishMaze(true);
    ModalScript::run([&] { form->I1->trigger(); }, {cancelFile(&seen)});
    EXPECT_EQ(QString(), seen.nameField);
    EXPECT_EQ(pictures, seen.folder);
}

// A picture or PDF over the file that holds the roads being edited is
// refused with the reason, whatever name leads to that file.
TEST_F(Commands, AnExportOverTheRoadsFileIsRefused)
{
    drawRoad(false);
    ModalScript::run([&] { form->saveOtherName(); }, {chooseFile(folder.path(), QStringLiteral("roads.bmp"))});
    ASSERT_TRUE(QFile::link(path("roads.bmp"), path("link.bmp")));
    const QByteArray roads = readAll(path("roads.bmp"));
    finishMaze(true);
    struct Case {
        const char *name;
        void (TmainForm::*run)();
        std::vector<Step> before; // the dialogs before the file dialog
        const char *chosen, *status;
    };
    const Case cases[] = {
        {"picture", &TmainForm::saveImage, {}, "roads.bmp",
         "画像の保存に失敗しました: roads.bmp (it holds the roads being edited)"},
        {"picture with the answer, through a link", &TmainForm::saveImage2, {}, "link.bmp",
         "画像の保存に失敗しました: link.bmp (it holds the roads being edited)"},
        {"PDF", &TmainForm::savePdf, {acceptPaper()}, "roads.bmp",
         "PDFの保存に失敗しました: roads.bmp (it holds the roads being edited)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        form->setStatusText(QStringLiteral("x"));
        std::vector<Step> steps = c.before;
        steps.push_back(chooseFile(folder.path(), QString::fromUtf8(c.chosen)));
        steps.push_back(replaceFile());
        ModalScript::run([&] { (form.get()->*c.run)(); }, steps);
        EXPECT_EQ(QString::fromUtf8(c.status), form->statusText());
        EXPECT_EQ(roads, readAll(path("roads.bmp")));
        EXPECT_TRUE(QFileInfo(path("link.bmp")).isSymLink());
    }
}

} // namespace

TEST_F(Commands, AFileNamedAtStartOpensAsThroughTheMenuWithoutAQuestion)
{
    theMaze.setSize(30, 20, true);
    drawRoad(false);
    ASSERT_TRUE(theMaze.saveFile(path("道.bmp").toUtf8().toStdString()));
    theMaze.setSize(100, 100, true);
    // Unsaved roads: the start has none, and the command line asks nothing.
    theMaze.setRoad(50, 50, 4, true);
    theMaze.saved = false;

    ModalScript::run([&] { form->openMazeFile(path("道.bmp").toUtf8().toStdString()); }, {});
    EXPECT_EQ(path("道.bmp"), form->fileName);
    EXPECT_EQ(30, theMaze.width);
    EXPECT_EQ(20, theMaze.height);
    EXPECT_TRUE(roadThere());
    EXPECT_TRUE(theMaze.saved);
    EXPECT_EQ(QStringLiteral("開きました: 道.bmp"), form->statusText());
    EXPECT_EQ(QSize(61, 41), form->Board->image().size());

    // A file that is not there: named in the status line, the grid and its name kept.
    ModalScript::run([&] { form->openMazeFile(path("無い.bmp").toUtf8().toStdString()); }, {});
    EXPECT_EQ(path("道.bmp"), form->fileName);
    EXPECT_EQ(QStringLiteral("読み込みに失敗しました: 無い.bmp (cannot open: No such file or directory)"), form->statusText());
    EXPECT_EQ(30, theMaze.width);
    EXPECT_TRUE(roadThere());

    // The open dialog then starts beside the file named at start.
    FileDialogSeen seen;
    ModalScript::run([&] { form->openMaze(); }, {cancelFile(&seen)});
    EXPECT_EQ(folder.path(), seen.folder);

    // A name that is not UTF-8 is refused, although a file named as it would
    // read with U+FFFD (a different 10 x 10 grid) is there.
    theMaze.setSize(10, 10, true);
    ASSERT_TRUE(theMaze.saveFile(path("\uFFFD\uFFFD.bmp").toUtf8().toStdString()));
    theMaze.setSize(30, 20, true);
    drawRoad(true);
    const std::string shiftJis = folder.path().toStdString() + "/\x96\xc0.bmp";
    std::filesystem::copy_file(path("道.bmp").toStdString(), shiftJis);
    form->setStatusText(QStringLiteral("x"));
    ModalScript::run([&] { form->openMazeFile(shiftJis); }, {});
    EXPECT_EQ(QStringLiteral("読み込みに失敗しました: \uFFFD\uFFFD.bmp (the name ") + folder.path() +
                  QStringLiteral("/\\x96\\xC0.bmp is not UTF-8)"),
              form->statusText());
    EXPECT_EQ(30, theMaze.width);
    EXPECT_EQ(path("道.bmp"), form->fileName);
}
