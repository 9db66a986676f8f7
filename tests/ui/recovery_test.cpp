// SPDX-License-Identifier: MIT
// The recovery copy: unsaved roads kept in the state folder a second after
// every kind of change, removed once they count as saved; a place of its own
// for every running program; a private folder; what cannot be written told in
// the status line until a copy is.
#include "recoveryfixture.h"

namespace {

TEST_F(Recovery, UnsavedRoadsAreKeptAfterAChangeAndGoOnceSaved)
{
    RecoveryFile recovery(form.get(), form->history, interval);
    ASSERT_TRUE(recovery.keeps());
    EXPECT_EQ(kept("recovery.bmp"), recovery.roadsPath());
    EXPECT_EQ(QString(), form->lastingNotice());
    theMaze.straightness = 7;
    theMaze.wallStop = 4;
    stroke(4, 3, 9);
    ASSERT_FALSE(theMaze.saved);
    EXPECT_FALSE(QFile::exists(recovery.roadsPath())) << "written after the interval, not at once";
    ASSERT_TRUE(waitFor([&] { return QFile::exists(recovery.roadsPath()); }));

    EXPECT_EQ(roads(theMaze), roadsIn(recovery.roadsPath()));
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
        RecoveryFile recovery(form.get(), form->history, interval);
        stroke(4, 3, 9);
        ASSERT_TRUE(waitFor([&] { return QFile::exists(recovery.roadsPath()); }));
    }
    EXPECT_FALSE(QFile::exists(kept("recovery.bmp")));
    EXPECT_FALSE(QFile::exists(kept("recovery.ini")));
}

// A long drag is copied while the button is held, a second behind at most;
// so are a change of the options alone, and a piece drawn through the
// finished-maze question whose button was let go meanwhile.
TEST_F(Recovery, EveryKindOfChangeIsCopiedWithoutWaitingForTheNext)
{
    RecoveryFile recovery(form.get(), form->history, interval);
    press(form->Board, Qt::LeftButton, QPoint(3 * 2 + 1, 4 * 2 + 1));
    moveHeld(form->Board, Qt::LeftButton, QPoint(9 * 2 + 1, 4 * 2 + 1));
    ASSERT_TRUE(waitFor([&] { return roadsIn(recovery.roadsPath()) == roads(theMaze); }, 3000))
        << "the first piece of the drag was not copied while the button was held";
    moveHeld(form->Board, Qt::LeftButton, QPoint(9 * 2 + 1, 12 * 2 + 1));
    ASSERT_TRUE(waitFor([&] { return roadsIn(recovery.roadsPath()) == roads(theMaze); }, 3000))
        << "the second piece of the drag was not copied while the button was held";
    EXPECT_EQ(ROAD_UP | ROAD_DOWN, theMaze.cellAt(9, 8));
    release(form->Board, Qt::LeftButton, QPoint(9 * 2 + 1, 12 * 2 + 1));

    // The options alone.
    ModalScript::run([&] { form->setOpt(); }, {[](QWidget *w) {
                         auto *dialog = qobject_cast<TMazeParam *>(w);
                         ASSERT_NE(nullptr, dialog);
                         dialog->Straight->setValue(4);
                         dialog->Stop->setValue(6);
                         QTest::mouseClick(dialog->OkButton, Qt::LeftButton);
                     }});
    ASSERT_EQ(6, theMaze.wallStop);
    EXPECT_TRUE(waitFor([&] {
        return QSettings(recovery.notesPath(), QSettings::IniFormat).value("wallStop").toInt() == 6;
    }, 3000)) << "the new options were not copied";

    // Over a finished maze: the one piece drawn after はい, with no button
    // held any more, is copied without another move.
    finishMaze(false);
    answer = true;
    press(form->Board, Qt::LeftButton, QPoint(20 * 2 + 1, 20 * 2 + 1));
    moveHeld(form->Board, Qt::LeftButton, QPoint(30 * 2 + 1, 20 * 2 + 1));
    ASSERT_EQ(msEdit, theMaze.state);
    EXPECT_TRUE(form->U2->isEnabled());
    EXPECT_TRUE(waitFor([&] { return roadsIn(recovery.roadsPath()) == roads(theMaze); }, 3000));
    EXPECT_EQ(ROAD_LEFT | ROAD_RIGHT, roadsIn(recovery.roadsPath())[20 * 100 + 25]);
}

// A second program keeps a copy too, in the next place, also after the first ends.
TEST_F(Recovery, ASecondRunningProgramKeepsACopyOfItsOwn)
{
    auto first = std::make_unique<RecoveryFile>(form.get(), form->history, interval);
    RecoveryFile second(form.get(), form->history, interval);
    EXPECT_EQ(kept("recovery.bmp"), first->roadsPath());
    ASSERT_TRUE(second.keeps());
    EXPECT_EQ(kept("recovery-2.bmp"), second.roadsPath());
    ModalScript::run([&] { second.offer(); }, {});
    stroke(4, 3, 9);
    ASSERT_TRUE(waitFor([&] {
        return QFile::exists(kept("recovery.bmp")) && QFile::exists(kept("recovery-2.bmp"));
    }));
    first.reset();
    EXPECT_FALSE(QFile::exists(kept("recovery.bmp")));
    stroke(6, 3, 9);
    EXPECT_TRUE(waitFor([&] { return roadsIn(kept("recovery-2.bmp")) == roads(theMaze); }));
}

// The folder is the user's alone, and a link found in it is replaced, not
// written through.
TEST_F(Recovery, TheFolderIsPrivateAndLinksInItAreNotFollowed)
{
    const QString fresh = state.filePath(QStringLiteral("fresh/state"));
    qputenv("XDG_STATE_HOME", fresh.toUtf8());
    {
        RecoveryFile recovery(form.get(), form->history, interval);
        ASSERT_TRUE(recovery.keeps());
        EXPECT_EQ(0700u, modeOf(fresh + QStringLiteral("/tavolix")));
        EXPECT_EQ(0700u, modeOf(fresh));
    }
    ASSERT_EQ(0, ::chmod(QFile::encodeName(fresh + QStringLiteral("/tavolix")).constData(), 0755));
    RecoveryFile recovery(form.get(), form->history, interval);
    EXPECT_EQ(0700u, modeOf(fresh + QStringLiteral("/tavolix")));

    const QString mine = path("mine.txt");
    ASSERT_TRUE(writeBytes(mine, "mine"));
    ASSERT_TRUE(QFile::link(mine, recovery.roadsPath()));
    ASSERT_TRUE(QFile::link(mine, recovery.notesPath()));
    stroke(4, 3, 9);
    ASSERT_TRUE(waitFor([&] { return roadsIn(recovery.roadsPath()) == roads(theMaze); }));
    EXPECT_EQ(QByteArray("mine"), readBytes(mine));
    EXPECT_FALSE(QFileInfo(recovery.roadsPath()).isSymLink());
    EXPECT_FALSE(QFileInfo(recovery.notesPath()).isSymLink());
}

// With no name for the folder there is no copy, and the status line says so;
// no folder is made at "/" or under a name with U+FFFD.
TEST_F(Recovery, NoCopyWithoutAFolderNameAndTheStatusLineSaysSo)
{
    const QString root = state.filePath(QStringLiteral("names"));
    ASSERT_TRUE(QDir().mkpath(root));
    const QByteArray notUtf8 = QFile::encodeName(root) + "/\x96\xc0";
    struct Case {
        const char *name;
        const char *stateHome, *home; // null: unset
        const char *reason;
    };
    const Case cases[] = {
        {"no HOME", nullptr, nullptr, "HOME is not set to a folder"},
        {"HOME empty", nullptr, "", "HOME is not set to a folder"},
        {"a relative XDG_STATE_HOME and no HOME", "state", nullptr, "HOME is not set to a folder"},
        {"XDG_STATE_HOME not UTF-8", notUtf8.constData(), "/tmp", "the name in XDG_STATE_HOME is not UTF-8"},
        {"HOME not UTF-8", nullptr, notUtf8.constData(), "the name in HOME is not UTF-8"},
    };
    const bool rootHadLocal = QFileInfo::exists(QStringLiteral("/.local/state/tavolix"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (auto [name, value] : {std::pair{"XDG_STATE_HOME", c.stateHome}, std::pair{"HOME", c.home}}) {
            if (value)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
        RecoveryFile recovery(form.get(), form->history, interval);
        EXPECT_FALSE(recovery.keeps());
        EXPECT_EQ(notWritten + QString::fromUtf8(c.reason), form->lastingNotice());
        stroke(4, 3, 9);
        QTest::qWait(3 * interval);
        EXPECT_EQ(notWritten + QString::fromUtf8(c.reason), form->lastingNotice());
        EXPECT_EQ(QStringList(), QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System));
        if (!rootHadLocal) {
            EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/.local/state/tavolix")));
        }
        form->setLastingNotice(QString());
    }
}

// A copy that cannot be written is told in the status line until one is:
// at start (a file where the folder should be) and later (the folder gone).
TEST_F(Recovery, ACopyThatCannotBeWrittenIsToldUntilOneIs)
{
    const QString folder = kept("");
    const QString notAFolder = notWritten + state.filePath(QStringLiteral("tavolix")) + QStringLiteral(" is not a folder");
    ASSERT_TRUE(writeBytes(state.filePath(QStringLiteral("tavolix")), "in the way"));
    {
        RecoveryFile recovery(form.get(), form->history, interval);
        EXPECT_FALSE(recovery.keeps());
        EXPECT_EQ(notAFolder, form->lastingNotice());
        stroke(4, 3, 9);
        QTest::qWait(3 * interval);
        EXPECT_EQ(notAFolder, form->lastingNotice()) << "a failed write keeps the notice";
        ASSERT_TRUE(QFile::remove(state.filePath(QStringLiteral("tavolix"))));
        ASSERT_TRUE(waitFor([&] { return roadsIn(kept("recovery.bmp")) == roads(theMaze); }, 4000));
        EXPECT_TRUE(recovery.keeps());
        EXPECT_EQ(QString(), form->lastingNotice());
    }

    form->history->restart();
    RecoveryFile recovery(form.get(), form->history, interval);
    ASSERT_TRUE(recovery.keeps());
    ASSERT_TRUE(QDir(state.path()).rename(QStringLiteral("tavolix"), QStringLiteral("moved")));
    ASSERT_TRUE(writeBytes(state.filePath(QStringLiteral("tavolix")), "in the way"));
    stroke(6, 3, 9);
    ASSERT_TRUE(waitFor([&] { return form->lastingNotice() == notAFolder; }, 3000)) << form->lastingNotice().toStdString();
    form->setStatusText(QStringLiteral("x"));
    EXPECT_EQ(notAFolder, form->lastingNotice()) << "other texts do not hide it";
    ASSERT_TRUE(QFile::remove(state.filePath(QStringLiteral("tavolix"))));
    ASSERT_TRUE(QDir(state.path()).rename(QStringLiteral("moved"), QStringLiteral("tavolix")));
    ASSERT_TRUE(waitFor([&] { return roadsIn(kept("recovery.bmp")) == roads(theMaze); }, 4000));
    EXPECT_EQ(QString(), form->lastingNotice());
}

} // namespace
