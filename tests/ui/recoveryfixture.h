// SPDX-License-Identifier: MIT
// Shared by the recovery tests: a state folder of the test's own, strokes on
// the main board, and what a killed program leaves in a place.
#pragma once
#include "commandfixture.h"
#include "lockfiles.h"
#include "boards/edithistory.h"
#include "app/recoveryfile.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

inline const QString notWritten = QStringLiteral("復元用のコピーを保存できません: ");

class Recovery : public Commands {
protected:
    // The copy's interval here: the program's second, waited out in every
    // test, would take half a minute of the suite.
    static constexpr int interval = 50;

    void SetUp() override
    {
        ASSERT_TRUE(state.isValid());
        for (const char *name : {"XDG_STATE_HOME", "HOME"})
            saved.emplace_back(name, qgetenv(name), qEnvironmentVariableIsSet(name));
        qputenv("XDG_STATE_HOME", state.path().toUtf8());
        Commands::SetUp();
        form->fileName = path("heart.bmp");
    }
    void TearDown() override
    {
        Commands::TearDown();
        for (const auto &[name, value, set] : saved) {
            if (set)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
    }
    QString kept(const QString &name) const { return state.filePath(QStringLiteral("tavolix/") + name); }
    QString kept(const char *name) const { return kept(QString::fromUtf8(name)); }
    // A stroke along row y of the main board (2 pixels a cell).
    void stroke(int y, int fromX, int toX)
    {
        press(form->Board, Qt::LeftButton, QPoint(fromX * 2 + 1, y * 2 + 1));
        moveHeld(form->Board, Qt::LeftButton, QPoint(toX * 2 + 1, y * 2 + 1));
        release(form->Board, Qt::LeftButton, QPoint(toX * 2 + 1, y * 2 + 1));
    }
    bool waitFor(const std::function<bool()> &condition, int ms = 5000) { return QTest::qWaitFor(condition, ms); }
    static std::vector<CellWord> roads(const Tavolix &maze)
    {
        std::vector<CellWord> words;
        for (int y = 0; y < maze.height; ++y)
            for (int x = 0; x < maze.width; ++x)
                words.push_back(maze.cellAt(x, y) & ROAD_MASK);
        return words;
    }
    // The roads of the maze file at path; empty when it does not load.
    static std::vector<CellWord> roadsIn(const QString &path)
    {
        Tavolix copy;
        return copy.loadFile(path.toStdString()) ? roads(copy) : std::vector<CellWord>();
    }
    // What a killed program left at a place: roads, a name and options.
    void leave(const QString &stem, Tavolix &roads, const char *name = "shape.bmp")
    {
        ASSERT_TRUE(QDir().mkpath(kept("")));
        ASSERT_TRUE(roads.saveFile(kept(stem + QStringLiteral(".bmp")).toStdString()));
        QSettings notes(kept(stem + QStringLiteral(".ini")), QSettings::IniFormat);
        notes.setValue("fileName", path(name));
        notes.setValue("straightness", 3);
        notes.setValue("wallStop", 9);
    }
    // A grid of the given size with one road along row y.
    static std::unique_ptr<Tavolix> roadsOf(int width, int height, int y)
    {
        auto maze = std::make_unique<Tavolix>();
        maze->setSize(width, height, false);
        maze->drawRoadLine(1, y, width - 2, y, true);
        return maze;
    }
    void clearState() { ASSERT_TRUE(QDir(kept("")).removeRecursively()); }

    QTemporaryDir state;
    std::vector<std::tuple<const char *, QByteArray, bool>> saved;
};

inline std::uint32_t modeOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0xffff;
}
