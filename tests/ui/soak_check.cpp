// SPDX-License-Identifier: MIT
// The soak: 2,000 rounds of a whole piece of work on a 300 x 200 grid, the way
// a person makes maze after maze in one long session. Each round erases the
// last round's roads and draws new ones in both board windows, grows the maze
// with F2, erases it again through the question, zooms in and out, saves the
// roads and loads them back, and checks every step. The resident memory after
// the last round may be at most 10 % above that after round 100: a leak of a
// few kilobytes a round passes any single round yet fails here.
//
// A main of its own: HOME and the XDG folders point into a temporary folder
// before the application object reads any of them, so the run never touches
// the user's settings, state or recovery file.
#include "commandfixture.h"
#include "boards/edithistory.h"
#include "mazecheck.h"
#include "dialogs/questionbox.h"
#include "app/recoveryfile.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int rounds = 2000;
constexpr int settledRound = 100; // the memory is first read after this many rounds
constexpr int gridWidth = 300, gridHeight = 200;
// A 4-bpp BMP of 600 x 400 pixels: 118 header bytes and 300 bytes a row.
constexpr qint64 roadFileBytes = 118 + 300 * 400;

// The process's resident memory in kB, from /proc/self/status; -1 if unread.
long residentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

std::vector<CellWord> roads(const Tavolix &maze)
{
    std::vector<CellWord> words;
    words.reserve(std::size_t(maze.width) * std::size_t(maze.height));
    for (int y = 0; y < maze.height; ++y)
        for (int x = 0; x < maze.width; ++x)
            words.push_back(maze.cellAt(x, y) & ROAD_MASK);
    return words;
}

// Every cell from (x0, y) to (x1, y) linked to the next one, x0 < x1.
::testing::AssertionResult roadAcross(int y, int x0, int x1)
{
    for (int x = x0; x < x1; ++x)
        if (!(theMaze.cellAt(x, y) & ROAD_RIGHT) || !(theMaze.cellAt(x + 1, y) & ROAD_LEFT))
            return ::testing::AssertionFailure() << "no road from (" << x << ", " << y << ") to the right";
    return ::testing::AssertionSuccess();
}

// Every cell from (x, y0) to (x, y1) linked to the one below, y0 < y1.
::testing::AssertionResult roadDown(int x, int y0, int y1)
{
    for (int y = y0; y < y1; ++y)
        if (!(theMaze.cellAt(x, y) & ROAD_DOWN) || !(theMaze.cellAt(x, y + 1) & ROAD_UP))
            return ::testing::AssertionFailure() << "no road from (" << x << ", " << y << ") down";
    return ::testing::AssertionSuccess();
}

class Soak : public Commands {
protected:
    void SetUp() override
    {
        Commands::SetUp();
        // The real question box, as the program has it; the scripts answer it.
        theMaze.setQuestion([this](const std::string &text) { return QuestionBox::askForModel(form.get(), text); });
        recovery = new RecoveryFile(form.get(), form->history);
        ASSERT_TRUE(recovery->keeps());
        ModalScript::run([&] { form->S2->trigger(); },
                         {typeSize(QString::number(gridWidth), QString::number(gridHeight))});
        ASSERT_EQ(gridWidth, theMaze.width);
        ASSERT_EQ(gridHeight, theMaze.height);
    }

    // A drag through the given cells: the left button lays roads, the right one erases them.
    static void drag(QWidget *board, Qt::MouseButton button, const std::vector<QPoint> &pixels)
    {
        press(board, button, pixels.front());
        for (const QPoint &p : pixels)
            moveHeld(board, button, p);
        release(board, button, pixels.back());
    }
    // On the main board at its current zoom.
    void mainStroke(Qt::MouseButton button, const std::vector<QPoint> &cells)
    {
        std::vector<QPoint> pixels;
        for (const QPoint &c : cells)
            pixels.push_back(c * form->blockSize + QPoint(1, 1));
        drag(form->Board, button, pixels);
    }
    // In the magnified view, 10 pixels a cell from its shown corner.
    void zoomStroke(Qt::MouseButton button, const std::vector<QPoint> &cells)
    {
        std::vector<QPoint> pixels;
        for (const QPoint &c : cells)
            pixels.push_back((c - QPoint(zoom->viewLeft, zoom->viewTop)) * zoom->blockSize + QPoint(5, 5));
        drag(zoom->Board, button, pixels);
    }
    // A double-click on the main board opens the magnified view around the cell.
    void magnify(QPoint cell)
    {
        doubleClick(form->Board, Qt::LeftButton, cell * form->blockSize + QPoint(1, 1));
        ASSERT_TRUE(zoom->isVisible());
        ASSERT_EQ(cell.x(), zoom->centerX);
        ASSERT_EQ(cell.y(), zoom->centerY);
    }

    // Ctrl+U or Ctrl+D until the main board has the given pixels a cell;
    // the keys go to the main window, which the magnified view took the focus from.
    void zoomTo(int blockSize, Qt::Key key)
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        while (form->blockSize != blockSize) {
            const int before = form->blockSize;
            QTest::keyClick(form.get(), key, Qt::ControlModifier);
            ASSERT_NE(before, form->blockSize) << "Ctrl+" << char(key) << " did nothing";
        }
        const QSize picture(gridWidth * blockSize + 1, gridHeight * blockSize + 1);
        ASSERT_EQ(picture, form->Board->image().size());
    }

    void round(int n);

    RecoveryFile *recovery = nullptr; // goes with the main window
};

// The strokes of a round, wandering over the grid from round to round.
struct Strokes {
    explicit Strokes(int n)
        : row(5 + n * 7 % 180), from(3 + n * 13 % 100), to(from + 30 + n % 100),
          center(20 + n * 17 % 260, 20 + n * 11 % 160), eraseRow(row < 100 ? row + 50 : row - 50)
    {
    }
    // An L on the main board.
    std::vector<QPoint> main() const { return {{from, row}, {(from + to) / 2, row}, {to, row}, {to, row + 10}}; }
    // Another L in the magnified view, around its center.
    std::vector<QPoint> magnified() const
    {
        return {center + QPoint(-6, 0), center + QPoint(6, 0), center + QPoint(6, 5)};
    }
    // The stroke that meets the finished maze.
    std::vector<QPoint> overMaze() const { return {{10, eraseRow}, {30, eraseRow}}; }

    int row, from, to;
    QPoint center;
    int eraseRow;
};

void Soak::round(int n)
{
    const Strokes strokes(n);

    // 1. The last round's roads go again under right drags in both windows.
    if (n > 0) {
        const Strokes last(n - 1);
        mainStroke(Qt::RightButton, last.main());
        mainStroke(Qt::RightButton, last.overMaze());
        ASSERT_NO_FATAL_FAILURE(magnify(last.center));
        zoomStroke(Qt::RightButton, last.magnified());
        ASSERT_EQ(std::vector<CellWord>(std::size_t(gridWidth) * gridHeight, 0), roads(theMaze))
            << "the right drags left roads";
    }

    // 2. An L on the main board; a double-click opens the magnified view
    //    elsewhere, and an L in it.
    mainStroke(Qt::LeftButton, strokes.main());
    ASSERT_TRUE(roadAcross(strokes.row, strokes.from, strokes.to));
    ASSERT_TRUE(roadDown(strokes.to, strokes.row, strokes.row + 10));
    ASSERT_NO_FATAL_FAILURE(magnify(strokes.center));
    zoomStroke(Qt::LeftButton, strokes.magnified());
    const QPoint c = strokes.center;
    ASSERT_TRUE(roadAcross(c.y(), c.x() - 6, c.x() + 6));
    ASSERT_TRUE(roadDown(c.x() + 6, c.y(), c.y() + 5));
    ASSERT_FALSE(theMaze.saved);

    // 3. F2 grows and solves the maze, asking nothing.
    ModalScript::run([&] { form->M2->trigger(); }, {});
    ASSERT_EQ(msDone, theMaze.state);
    ASSERT_EQ("", wordFaults(theMaze));
    ASSERT_EQ("", treeFaults(theMaze));
    ASSERT_EQ("", answerFaults(theMaze));

    // 4. A stroke over the finished maze asks first; Yes erases the maze,
    //    keeps the roads, and the stroke draws on.
    const std::vector<CellWord> roadsBefore = roads(theMaze);
    BoxSeen box;
    ModalScript::run([&] { mainStroke(Qt::LeftButton, strokes.overMaze()); }, {answerBox("はい(&Y)", &box)});
    ASSERT_EQ(QStringLiteral("生成した迷路を消していいですか？"), box.text);
    ASSERT_EQ(msEdit, theMaze.state);
    for (int y = 0; y < gridHeight; ++y)
        for (int x = 0; x < gridWidth; ++x)
            ASSERT_EQ(0, theMaze.cellAt(x, y) & ~ROAD_MASK) << "the maze left a bit in (" << x << ", " << y << ")";
    ASSERT_TRUE(roadAcross(strokes.eraseRow, 10, 30));
    const std::vector<CellWord> drawn = roads(theMaze);
    for (std::size_t i = 0; i < drawn.size(); ++i)
        ASSERT_EQ(roadsBefore[i], roadsBefore[i] & drawn[i]) << "a road lost by the erase at word " << i;

    // 5. Zoom in to the largest cells and out again.
    ASSERT_NO_FATAL_FAILURE(zoomTo(TmainForm::maxBlockSize, Qt::Key_U));
    ASSERT_NO_FATAL_FAILURE(zoomTo(TmainForm::minBlockSize, Qt::Key_D));

    // 6. Save, then one more stroke, then load the saved roads back over it.
    //    Every hundredth round goes through the file dialogs (別名で保存 over
    //    the last file, 開く); the others save with Ctrl+S and load as a file
    //    named at start does. Qt's file dialog keeps about 1.5 kB more each
    //    time it is shown, which is not this program's to free.
    const bool throughDialogs = n % 100 == 0;
    const QString file = path("soak.bmp");
    if (throughDialogs) {
        std::vector<Step> saving = {chooseFile(folder.path(), QStringLiteral("soak"))};
        if (n > 0)
            saving.push_back(replaceFile());
        ModalScript::run([&] { form->N5->trigger(); }, saving);
    } else {
        ModalScript::run([&] { form->S1->trigger(); }, {});
    }
    ASSERT_EQ(file, form->fileName);
    ASSERT_TRUE(theMaze.saved) << form->statusText().toStdString();
    ASSERT_EQ(roadFileBytes, QFileInfo(file).size());
    ASSERT_FALSE(QFile::exists(recovery->roadsPath())) << "saved roads leave no recovery file";

    mainStroke(Qt::LeftButton, {{5, 2}, {40, 2}});
    ASSERT_FALSE(theMaze.saved);
    BoxSeen question;
    if (throughDialogs)
        ModalScript::run([&] { form->O1->trigger(); },
                         {answerBox("OK", &question), chooseFile(folder.path(), QStringLiteral("soak.bmp"))});
    else
        ModalScript::run(
            [&] {
                if (form->askDiscardForOpen())
                    form->openMazeFile(file.toStdString());
            },
            {answerBox("OK", &question)});
    ASSERT_EQ(QStringLiteral("迷路データを保存していません。ファイルを読み込んでよろしいですか？"), question.text);
    ASSERT_EQ(file, form->fileName);
    ASSERT_TRUE(theMaze.saved);
    ASSERT_EQ(gridWidth, theMaze.width);
    ASSERT_EQ(gridHeight, theMaze.height);
    ASSERT_TRUE(drawn == roads(theMaze)) << "the loaded roads differ from the saved ones";
    ASSERT_FALSE(form->history->canUndo());
    ASSERT_FALSE(QFile::exists(recovery->roadsPath())) << "loaded roads leave no recovery file";
}

TEST_F(Soak, TwoThousandRoundsFailNothingAndKeepTheirMemory)
{
    long settled = -1;
    for (int n = 0; n < rounds; ++n) {
        SCOPED_TRACE(testing::Message() << "round " << n + 1);
        round(n);
        if (HasFailure())
            return;
        if (n + 1 == settledRound)
            settled = residentKb();
    }
    const long last = residentKb();
    std::printf("resident memory after round %d: %ld kB; after round %d: %ld kB (%+.1f %%)\n", settledRound,
                settled, rounds, last, 100.0 * double(last - settled) / double(settled));
    std::fflush(stdout);
    ASSERT_GT(settled, 0) << "VmRSS unread";
    EXPECT_LE(double(last), 1.10 * double(settled)) << "the resident memory grew more than 10 %";
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    for (const char *name :
         {"HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
        const QString dir = home.filePath(QString::fromLatin1(name));
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(name, dir.toUtf8());
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
