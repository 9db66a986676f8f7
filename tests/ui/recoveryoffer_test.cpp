// SPDX-License-Identifier: MIT
// The recovery copies offered at start: every place whose program no longer
// runs, one question each; a lock that cannot be checked left alone; a copy
// that cannot be read set aside.
#include "recoveryfixture.h"

namespace {

// はい brings the roads back; いいえ removes them; 後で, Esc and the close box
// keep them for the next start, and this program copies into a place of its own.
TEST_F(Recovery, RoadsLeftBehindAreOfferedAtStart)
{
    const auto left = roadsOf(30, 20, 5);
    struct Case {
        const char *how;
        bool restored, removed;
    };
    const Case cases[] = {
        {"はい(&Y)", true, false},  {"enter", true, false},     {"いいえ(&N)", false, true},
        {"後で(&L)", false, false}, {"escape", false, false},   {"close box", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        theMaze.setSize(12, 12, true);
        form->history->restart();
        form->fileName.clear();
        leave(QStringLiteral("recovery"), *left);
        const QByteArray before = readBytes(kept("recovery.bmp"));
        {
            RecoveryFile recovery(form.get(), form->history, interval);
            BoxSeen box;
            ModalScript::run([&] { recovery.offer(); }, {answerBox(c.how, &box)});
            EXPECT_EQ(QStringLiteral("前回保存されなかった道があります。復元しますか？"), box.text);
            EXPECT_TRUE(box.detail.startsWith(QStringLiteral("shape.bmp の道、"))) << box.detail.toStdString();
            box.buttons.sort();
            EXPECT_EQ(QStringList({QStringLiteral("いいえ(&N)"), QStringLiteral("はい(&Y)"), QStringLiteral("後で(&L)")}),
                      box.buttons);
            EXPECT_EQ(QStringLiteral("はい(&Y)"), box.defaultButton);
            EXPECT_EQ(QStringLiteral("後で(&L)"), box.escapeButton);
            if (c.restored) {
                EXPECT_EQ(roads(*left), roads(theMaze));
                EXPECT_FALSE(theMaze.saved);
                EXPECT_EQ(path("shape.bmp"), form->fileName);
                EXPECT_EQ(3, theMaze.straightness);
                EXPECT_EQ(9, theMaze.wallStop);
                EXPECT_FALSE(form->history->canUndo()) << "a new history";
                EXPECT_EQ(QStringLiteral("復元しました: shape.bmp"), form->statusText());
                // The place is this program's now: its copy stays while the roads are unsaved.
                EXPECT_EQ(kept("recovery.bmp"), recovery.roadsPath());
                EXPECT_EQ(before, readBytes(kept("recovery.bmp")));
            } else {
                EXPECT_EQ(12, theMaze.width);
                EXPECT_TRUE(theMaze.saved);
                EXPECT_EQ(!c.removed, QFile::exists(kept("recovery.bmp")));
                EXPECT_EQ(!c.removed, QFile::exists(kept("recovery.ini")));
                // Kept or not, this program's own copy goes to the next place.
                EXPECT_EQ(kept("recovery-2.bmp"), recovery.roadsPath());
                stroke(4, 3, 9);
                ASSERT_TRUE(waitFor([&] { return QFile::exists(kept("recovery-2.bmp")); }));
                if (!c.removed) {
                    EXPECT_EQ(before, readBytes(kept("recovery.bmp")));
                }
            }
        }
        // Kept: asked again at the next start.
        if (!c.restored && !c.removed) {
            form->history->restart();
            RecoveryFile next(form.get(), form->history, interval);
            BoxSeen again;
            ModalScript::run([&] { next.offer(); }, {answerBox("いいえ(&N)", &again)});
            EXPECT_EQ(QStringLiteral("前回保存されなかった道があります。復元しますか？"), again.text);
        }
        clearState();
    }
}

// Places 1 and 3 were left by programs that have ended, place 2 belongs to
// one that runs: one question for each of 1 and 3, none for 2.
TEST_F(Recovery, EveryPlaceWhoseProgramIsGoneIsOfferedOneQuestionEach)
{
    const auto first = roadsOf(30, 20, 5), running = roadsOf(40, 20, 6), third = roadsOf(50, 20, 7);
    struct Case {
        const char *name;
        std::vector<const char *> answers;
        int restored; // the place whose roads came back, 0 for none
        bool firstKept, thirdKept;
        const char *ownPlace;
    };
    const Case cases[] = {
        {"No to both", {"いいえ(&N)", "いいえ(&N)"}, 0, false, false, "recovery-4.bmp"},
        {"later, then Yes", {"escape", "はい(&Y)"}, 3, true, true, "recovery-3.bmp"},
        // Once roads are back, the others wait for the next start.
        {"Yes to the first", {"はい(&Y)"}, 1, true, true, "recovery.bmp"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        theMaze.setSize(12, 12, true);
        form->history->restart();
        leave(QStringLiteral("recovery"), *first, "first.bmp");
        ASSERT_TRUE(writeBytes(kept("recovery.lock"), lockOf(endedProcess())));
        leave(QStringLiteral("recovery-2"), *running, "running.bmp");
        QLockFile runs(kept("recovery-2.lock"));
        ASSERT_TRUE(runs.tryLock(0));
        leave(QStringLiteral("recovery-3"), *third, "third.bmp");
        const QByteArray runningBytes = readBytes(kept("recovery-2.bmp"));
        {
            RecoveryFile recovery(form.get(), form->history, interval);
            std::vector<BoxSeen> boxes(c.answers.size());
            std::vector<Step> steps;
            for (std::size_t i = 0; i < c.answers.size(); ++i)
                steps.push_back(answerBox(c.answers[i], &boxes[i]));
            ModalScript::run([&] { recovery.offer(); }, steps);
            EXPECT_TRUE(boxes.front().detail.startsWith(QStringLiteral("first.bmp の道")));
            if (boxes.size() > 1) {
                EXPECT_TRUE(boxes.back().detail.startsWith(QStringLiteral("third.bmp の道")));
            }
            const std::vector<CellWord> now = roads(theMaze);
            EXPECT_EQ(c.restored == 1, now == roads(*first));
            EXPECT_EQ(c.restored == 3, now == roads(*third));
            EXPECT_EQ(c.restored != 0, !theMaze.saved);
            EXPECT_EQ(c.firstKept, QFile::exists(kept("recovery.bmp")));
            EXPECT_EQ(c.thirdKept, QFile::exists(kept("recovery-3.bmp")));
            EXPECT_EQ(runningBytes, readBytes(kept("recovery-2.bmp")));
            EXPECT_EQ(kept(c.ownPlace), recovery.roadsPath());
        }
        EXPECT_EQ(runningBytes, readBytes(kept("recovery-2.bmp")));
        runs.unlock();
        clearState();
    }
}

// A lock that cannot be checked is never taken over, and never keeps this
// program from a copy of its own.
TEST_F(Recovery, ALockThatCannotBeCheckedIsLeftAloneAndACopyIsKeptElsewhere)
{
    const auto left = roadsOf(30, 20, 5);
    struct Case {
        const char *name;
        std::function<void(const QString &)> makeLock;
    };
    const Case cases[] = {
        {"empty", [](const QString &p) { ASSERT_TRUE(writeBytes(p, "")); }},
        {"damaged", [](const QString &p) { ASSERT_TRUE(writeBytes(p, "\x01\x02 not a lock\n")); }},
        {"a folder", [](const QString &p) { ASSERT_TRUE(QDir().mkpath(p)); }},
        {"another machine's", [](const QString &p) { ASSERT_TRUE(writeBytes(p, foreignLock())); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        theMaze.clearRoads();
        form->history->restart();
        leave(QStringLiteral("recovery"), *left);
        c.makeLock(kept("recovery.lock"));
        const QByteArray leftBytes = readBytes(kept("recovery.bmp"));
        {
            RecoveryFile recovery(form.get(), form->history, interval);
            ASSERT_TRUE(recovery.keeps());
            EXPECT_EQ(kept("recovery-2.bmp"), recovery.roadsPath());
            EXPECT_EQ(QString(), form->lastingNotice());
            ModalScript::run([&] { recovery.offer(); }, {});
            stroke(4, 3, 9);
            ASSERT_TRUE(waitFor([&] { return roadsIn(kept("recovery-2.bmp")) == roads(theMaze); }));
        }
        EXPECT_EQ(leftBytes, readBytes(kept("recovery.bmp")));
        EXPECT_TRUE(QFileInfo::exists(kept("recovery.lock")));
        clearState();
    }
}

// はい to a copy that does not load says so and renames it, so that nothing
// someone could still rescue is lost or written over. A link is not followed.
TEST_F(Recovery, ACopyThatCannotBeReadIsSetAside)
{
    const auto elsewhere = roadsOf(30, 20, 5);
    const QString target = path("mine.bmp");
    ASSERT_TRUE(elsewhere->saveFile(target.toStdString()));
    struct Case {
        const char *name;
        std::function<void()> make;
        const char *reason;
    };
    const Case cases[] = {
        {"no picture", [&] { ASSERT_TRUE(writeBytes(kept("recovery.bmp"), "not a picture")); }, "not a BMP picture"},
        {"a link to a maze file", [&] { ASSERT_TRUE(QFile::link(target, kept("recovery.bmp"))); },
         "not a regular file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        theMaze.setSize(12, 12, true);
        form->history->restart();
        ASSERT_TRUE(QDir().mkpath(kept("")));
        c.make();
        const QByteArray targetBytes = readBytes(target);
        auto recovery = std::make_unique<RecoveryFile>(form.get(), form->history, interval);
        BoxSeen box;
        ModalScript::run([&] { recovery->offer(); }, {answerBox("はい(&Y)", &box)});
        const QString status = form->statusText();
        EXPECT_TRUE(status.startsWith(QStringLiteral("復元用のコピーを読み込めません: recovery.bmp (") +
                                      QString::fromUtf8(c.reason) + QStringLiteral(")。unreadable-recovery-")))
            << status.toStdString();
        EXPECT_TRUE(status.endsWith(QStringLiteral(".bmp として残しました"))) << status.toStdString();
        EXPECT_EQ(12, theMaze.width);
        EXPECT_TRUE(theMaze.saved);
        EXPECT_FALSE(QFileInfo::exists(kept("recovery.bmp")) || QFileInfo(kept("recovery.bmp")).isSymLink());
        const QStringList aside = QDir(kept("")).entryList({QStringLiteral("unreadable-recovery-*.bmp")}, QDir::System | QDir::Files);
        ASSERT_EQ(1, aside.size());
        EXPECT_TRUE(status.contains(aside.front()));
        EXPECT_EQ(targetBytes, readBytes(target));
        // The next edit's copy goes elsewhere and leaves it as it is.
        stroke(4, 3, 9);
        ASSERT_TRUE(waitFor([&] { return QFile::exists(recovery->roadsPath()); }));
        EXPECT_EQ(1, QDir(kept("")).entryList({QStringLiteral("unreadable-recovery-*.bmp")}, QDir::System | QDir::Files).size());
        recovery.reset();
        clearState();
    }
}

} // namespace
