// The recovery file: unsaved roads kept in the state folder a second after a
// change, removed once they count as saved, and offered again at start when
// the program that left them no longer runs.
#include "commandfixture.h"
#include "boards/edithistory.h"
#include "app/recoveryfile.h"

#include <QSettings>
#include <QTemporaryDir>

namespace {

class Recovery : public Commands {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(state.isValid());
        oldState = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", state.path().toUtf8());
        Commands::SetUp();
        form->fileName = path("heart.bmp");
    }
    void TearDown() override
    {
        Commands::TearDown();
        qputenv("XDG_STATE_HOME", oldState);
    }
    QString kept(const char *name) const { return state.filePath(QStringLiteral("tavolix/") + name); }
    // A stroke along row y of the main board (2 pixels a cell).
    void stroke(int y, int fromX, int toX)
    {
        press(form->Board, Qt::LeftButton, QPoint(fromX * 2 + 1, y * 2 + 1));
        moveHeld(form->Board, Qt::LeftButton, QPoint(toX * 2 + 1, y * 2 + 1));
        release(form->Board, Qt::LeftButton, QPoint(toX * 2 + 1, y * 2 + 1));
    }
    bool waitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 5000); }
    std::vector<CellWord> roads(const Tavolix &maze) const
    {
        std::vector<CellWord> words;
        for (int y = 0; y < maze.height; ++y)
            for (int x = 0; x < maze.width; ++x)
                words.push_back(maze.cellAt(x, y) & ROAD_MASK);
        return words;
    }

    QTemporaryDir state;
    QByteArray oldState;
};

TEST_F(Recovery, UnsavedRoadsAreKeptAfterAChangeAndGoOnceSaved)
{
    RecoveryFile recovery(form.get(), form->history);
    ASSERT_TRUE(recovery.keeps());
    EXPECT_EQ(kept("recovery.bmp"), recovery.roadsPath());
    theMaze.straightness = 7;
    theMaze.wallStop = 4;
    stroke(4, 3, 9);
    ASSERT_FALSE(theMaze.saved);
    EXPECT_FALSE(QFile::exists(recovery.roadsPath())) << "written after a second, not at once";
    ASSERT_TRUE(waitFor([&] { return QFile::exists(recovery.roadsPath()); }));

    Tavolix copy;
    ASSERT_TRUE(copy.loadFile(recovery.roadsPath().toStdString()));
    EXPECT_EQ(roads(copy), roads(theMaze));
    EXPECT_FALSE(theMaze.saved) << "the copy is no save";
    const QSettings notes(recovery.notesPath(), QSettings::IniFormat);
    EXPECT_EQ(path("heart.bmp"), notes.value("fileName").toString());
    EXPECT_EQ(theMaze.width, notes.value("width").toInt());
    EXPECT_EQ(theMaze.height, notes.value("height").toInt());
    EXPECT_EQ(7, notes.value("straightness").toInt());
    EXPECT_EQ(4, notes.value("wallStop").toInt());

    // Saved: gone at once. Changed again: back. Undone to the saved state: gone.
    form->saveMaze();
    ASSERT_TRUE(theMaze.saved);
    EXPECT_FALSE(QFile::exists(recovery.roadsPath()));
    EXPECT_FALSE(QFile::exists(recovery.notesPath()));
    stroke(6, 2, 8);
    ASSERT_TRUE(waitFor([&] { return QFile::exists(recovery.roadsPath()); }));
    form->history->undo();
    ASSERT_TRUE(theMaze.saved);
    EXPECT_FALSE(QFile::exists(recovery.roadsPath()));
    stroke(8, 2, 8);
    ASSERT_TRUE(waitFor([&] { return QFile::exists(recovery.roadsPath()); }));
}

TEST_F(Recovery, ANormalExitRemovesIt)
{
    {
        RecoveryFile recovery(form.get(), form->history);
        stroke(4, 3, 9);
        ASSERT_TRUE(waitFor([&] { return QFile::exists(recovery.roadsPath()); }));
    }
    EXPECT_FALSE(QFile::exists(kept("recovery.bmp")));
    EXPECT_FALSE(QFile::exists(kept("recovery.ini")));
}

TEST_F(Recovery, RoadsLeftBehindAreOfferedAtStart)
{
    // What a killed program left: roads, a name and options.
    Tavolix left;
    left.setSize(30, 20, false);
    left.drawRoadLine(1, 1, 20, 1, true);
    left.drawRoadLine(20, 1, 20, 15, true);
    ASSERT_TRUE(QDir().mkpath(kept("")));
    const auto leave = [&] {
        ASSERT_TRUE(left.saveFile(kept("recovery.bmp").toStdString()));
        QSettings notes(kept("recovery.ini"), QSettings::IniFormat);
        notes.setValue("fileName", path("shape.bmp"));
        notes.setValue("straightness", 3);
        notes.setValue("wallStop", 9);
    };
    leave();

    // Yes: the roads come back unsaved, with their name and options.
    {
        RecoveryFile recovery(form.get(), form->history);
        BoxSeen box;
        ModalScript::run([&] { recovery.offer(); }, {answerBox("はい(&Y)", &box)});
        EXPECT_EQ(QStringLiteral("前回保存されなかった道があります。復元しますか？"), box.text);
        EXPECT_EQ(roads(left), roads(theMaze));
        EXPECT_FALSE(theMaze.saved);
        EXPECT_EQ(path("shape.bmp"), form->fileName);
        EXPECT_EQ(3, theMaze.straightness);
        EXPECT_EQ(9, theMaze.wallStop);
        EXPECT_FALSE(form->history->canUndo()) << "a new history";
    }
    // No: removed, and the grid as it was.
    theMaze.setSize(12, 12, true);
    form->history->restart();
    leave();
    {
        RecoveryFile recovery(form.get(), form->history);
        BoxSeen box;
        ModalScript::run([&] { recovery.offer(); }, {answerBox("いいえ(&N)", &box)});
        EXPECT_EQ(12, theMaze.width);
        EXPECT_TRUE(theMaze.saved);
        EXPECT_FALSE(QFile::exists(kept("recovery.bmp")));
        EXPECT_FALSE(QFile::exists(kept("recovery.ini")));
    }
}

TEST_F(Recovery, ASecondRunningProgramNeverTakesTheFirstOnesFile)
{
    RecoveryFile first(form.get(), form->history);
    ASSERT_TRUE(first.keeps());
    stroke(4, 3, 9);
    ASSERT_TRUE(waitFor([&] { return QFile::exists(first.roadsPath()); }));
    RecoveryFile second(form.get(), form->history);
    EXPECT_FALSE(second.keeps());
    ModalScript::run([&] { second.offer(); }, {});
    EXPECT_TRUE(QFile::exists(first.roadsPath()));
}

} // namespace
