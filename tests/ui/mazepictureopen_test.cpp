// SPDX-License-Identifier: MIT
// Opening an exported maze picture in the window: the finished maze it shows,
// never roads, and no save over it; and a grid with no inside cell, which is
// never saved.
#include "commandfixture.h"

#include <QFile>
#include <QFileInfo>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<CellWord> wordsOf(const Tavolix &maze, CellWord mask)
{
    std::vector<CellWord> words;
    for (int y = 0; y < maze.height; ++y)
        for (int x = 0; x < maze.width; ++x)
            words.push_back(maze.cellAt(x, y) & mask);
    return words;
}

TEST_F(Commands, AnExportedPictureOpensAsTheFinishedMazeAndSaveAsksForAName)
{
    theMaze.setSize(30, 20, true);
    finishMaze(true);
    const QImage finishedBoard = form->Board->image();
    const std::vector<CellWord> passages = wordsOf(theMaze, OPEN_MASK | ANS_MASK);
    ASSERT_TRUE(theMaze.exportPicture(path("maze.bmp").toStdString(), true));
    const QByteArray picture = readAll(path("maze.bmp"));

    // Another grid with roads of its own, saved under a name.
    theMaze.dropMaze();
    theMaze.setSize(12, 12, true);
    theMaze.drawRoadLine(1, 1, 6, 1, true);
    theMaze.saved = true;
    form->fileName = path("roads.bmp");
    ModalScript::run([&] { form->O1->trigger(); }, {chooseFile(folder.path(), QStringLiteral("maze.bmp"))});
    EXPECT_EQ(QStringLiteral("迷路の画像を開きました: maze.bmp"), form->statusText());
    ASSERT_EQ(msDone, theMaze.state);
    EXPECT_EQ(30, theMaze.width);
    EXPECT_EQ(passages, wordsOf(theMaze, OPEN_MASK | ANS_MASK));
    EXPECT_EQ(QString(), form->fileName);
    EXPECT_TRUE(form->I1->isEnabled()) << "a finished maze's picture commands";
    EXPECT_TRUE(form->Board->image() == finishedBoard) << "the board shows the finished maze";

    // Ctrl+S asks for a new name (cancelled here); the picture stays as it was.
    FileDialogSeen seen;
    ModalScript::run([&] { QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier); }, {cancelFile(&seen)});
    EXPECT_TRUE(seen.save);
    EXPECT_EQ(picture, readAll(path("maze.bmp")));
    EXPECT_EQ(QString(), form->fileName);
}

TEST_F(Commands, AMazePictureWhoseWallsMakeNoMazeIsRefusedWithTheReason)
{
    theMaze.setSize(10, 10, true);
    finishMaze(true);
    ASSERT_TRUE(theMaze.exportPicture(path("maze.bmp").toStdString(), false));
    // Every wall inside the grid taken out: the passages go round in loops.
    QImage edited = QImage(path("maze.bmp")).convertToFormat(QImage::Format_RGB32);
    for (int y = 1; y < 50; ++y)
        for (int x = 1; x < 50; ++x)
            if (x % 5 != 0 || y % 5 != 0)
                edited.setPixel(x, y, qRgb(255, 255, 255));
    ASSERT_TRUE(edited.save(path("edited.bmp"), "BMP"));
    theMaze.dropMaze();
    theMaze.setSize(12, 12, true);
    theMaze.drawRoadLine(1, 1, 6, 1, true);
    theMaze.saved = true;
    form->fileName = path("roads.bmp");
    ModalScript::run([&] { form->O1->trigger(); }, {chooseFile(folder.path(), QStringLiteral("edited.bmp"))});
    EXPECT_EQ(QStringLiteral("迷路の画像ですが、正しい迷路になっていません: edited.bmp (the passages go round in a loop)"),
              form->statusText());
    EXPECT_EQ(msEdit, theMaze.state);
    EXPECT_EQ(12, theMaze.width);
    EXPECT_EQ(ROAD_LEFT | ROAD_RIGHT, theMaze.cellAt(3, 1) & ROAD_MASK);
    EXPECT_EQ(path("roads.bmp"), form->fileName);
}

TEST_F(Commands, AGridWithEveryCellOutsideIsNotSaved)
{
    theMaze.setSize(12, 12, true);
    for (int y = 0; y < 12; ++y)
        theMaze.drawShapeLine(0, y, 11, y, true);
    theMaze.saved = false;
    struct Case {
        const char *what;
        void (TmainForm::*run)();
        QString fileName;
    };
    const Case cases[] = {
        {"save with a name", &TmainForm::saveMaze, path("roads.bmp")},
        {"save without one", &TmainForm::saveMaze, QString()},
        {"save as", &TmainForm::saveOtherName, path("roads.bmp")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        form->fileName = c.fileName;
        form->setStatusText(QStringLiteral("x"));
        // No dialog either: the script fails on any window it did not expect.
        ModalScript::run([&] { (form.get()->*c.run)(); }, {});
        EXPECT_EQ(QStringLiteral("保存に失敗しました: 迷路にするマスがありません: すべてのマスが迷路の外です"),
                  form->statusText());
        EXPECT_FALSE(QFileInfo::exists(path("roads.bmp")));
        EXPECT_FALSE(theMaze.saved);
    }
}

} // namespace
