// SPDX-License-Identifier: MIT
// The picture of a finished maze.
#include "allocationfailure.h"
#include "fileerror.h"
#include "mazetesting.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Checks the BMP picture a maze writes of itself: geometry, colours, file size, refusals and exact
// bytes. The tests prepare a maze by hand or with growMaze, export it into the fixture's temporary
// directory, then decode the file with Qt or hash it. A cell takes five pixels each way and the
// grid one more, so n cells make 5n + 1 pixels, with the walls on the multiples of five. Exporting
// needs the state msDone, which growMaze leaves behind and the handmade grids set themselves. The
// colours carry a full alpha byte because QImage::pixel returns one for the RGB32 images compared
// here.
constexpr QRgb white = 0xFFFFFFFFu, black = 0xFF000000u, red = 0xFFFF0000u;

class MazePicture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::string path(const char *name) const { return dir.filePath(name).toStdString(); }
    // Converting to RGB32 makes pixel() comparable with the colours above whatever palette the
    // file has. An unreadable file gives a null image, which stays null here and then fails the
    // caller's size or row comparison.
    QImage readBack(const char *name) const
    {
        QImageReader reader(dir.filePath(name), "bmp");
        return reader.read().convertToFormat(QImage::Format_RGB32);
    }
    // A finished 3 x 2 maze laid by hand: the passages (0,0)-(1,0)-(2,0)-(2,1)
    // and (0,0)-(0,1)-(1,1); the answer runs along the top row and down.
    void handMadeMaze()
    {
        maze.setSize(6, 6, false);
        maze.width = 3; // a 3 x 2 view of the 36-word array
        maze.height = 2;
        // The stride is the narrowed width 3, not the 6 given to setSize: cell (2,1) is word 1 * 3
        // + 2 = 5.
        const auto at = [&](int x, int y) -> CellWord & { return maze.cells[y * 3 + x]; };
        // A passage is marked from both of its cells, OPEN_RIGHT here and OPEN_LEFT in (1,0), and
        // so is a step of the answer. The two outer openings get no bit, yet the expected rows
        // show them left of (0,0) and right of (2,1).
        at(0, 0) = OPEN_RIGHT | OPEN_DOWN | ANS_RIGHT;
        at(1, 0) = OPEN_LEFT | OPEN_RIGHT | ANS_LEFT | ANS_RIGHT;
        at(2, 0) = OPEN_LEFT | OPEN_DOWN | ANS_LEFT | ANS_DOWN;
        at(0, 1) = OPEN_UP | OPEN_RIGHT;
        at(1, 1) = OPEN_LEFT;
        at(2, 1) = OPEN_UP | ANS_UP;
        maze.state = msDone;
    }

    QTemporaryDir dir;
    Tavolix maze;
};

TEST_F(MazePicture, HandMadeMazeWithoutAndWithTheAnswer)
{
    handMadeMaze();
    ASSERT_TRUE(maze.exportPicture(path("plain.bmp"), false));
    ASSERT_TRUE(maze.exportPicture(path("answer.bmp"), true));
    // 16 x 11 pixels. '#' black, '.' white, 'r' red.
    const std::vector<std::string> plain = {
        "################",
        "...............#",
        "...............#",
        "...............#",
        "...............#",
        "#....######....#",
        "#.........#.....",
        "#.........#.....",
        "#.........#.....",
        "#.........#.....",
        "################",
    };
    // The dead end (0,1)-(1,1) stays white, as does the gap above it in row 5, columns 1 to 4: a
    // passage, but not on the answer. The gap down to (2,1), columns 11 to 14, is red.
    const std::vector<std::string> answer = {
        "################",
        "rrrrrrrrrrrrrrr#",
        "rrrrrrrrrrrrrrr#",
        "rrrrrrrrrrrrrrr#",
        "rrrrrrrrrrrrrrr#",
        "#....######rrrr#",
        "#.........#rrrrr",
        "#.........#rrrrr",
        "#.........#rrrrr",
        "#.........#rrrrr",
        "################",
    };
    EXPECT_EQ(pictureRows(readBack("plain.bmp")), plain);
    EXPECT_EQ(pictureRows(readBack("answer.bmp")), answer);
}

TEST_F(MazePicture, GrownMazeGeometryAndFileSize)
{
    struct Case {
        int cells;
        int pixels;
        qint64 bytes;
    };
    // The sizes fit four bits a pixel with rows padded to a multiple of 4 bytes: 51 pixels need
    // 25.5 bytes and take 28, 501 need 250.5 and take 252. Headers and palette add 14 + 40 + 16 *
    // 4 = 118, so the larger file has 118 + 252 * 501 = 126370 bytes.
    const Case cases[] = {{10, 51, 118 + 28 * 51}, {100, 501, 126370}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cells);
        Tavolix grown;
        grown.setSize(c.cells, c.cells, false);
        growMaze(grown, 11);
        ASSERT_EQ(grown.state, msDone);
        ASSERT_TRUE(grown.exportPicture(path("grown.bmp"), true));
        EXPECT_EQ(QFileInfo(dir.filePath("grown.bmp")).size(), c.bytes);
        const QImage img = readBack("grown.bmp");
        ASSERT_EQ(img.width(), c.pixels);
        ASSERT_EQ(img.height(), c.pixels);
        const int last = c.pixels - 1;
        // The openings: four red pixels each, black just above and below.
        for (int r = 1; r <= 4; ++r) {
            EXPECT_EQ(img.pixel(0, r), red) << r;
            // Counted up from the bottom corner, the exit covers rows last - 4 to last - 1, which
            // is 46 to 49 in the 51-pixel picture.
            EXPECT_EQ(img.pixel(last, last - r), red) << r;
        }
        EXPECT_EQ(img.pixel(0, 0), black);
        EXPECT_EQ(img.pixel(0, 5), black);
        EXPECT_EQ(img.pixel(last, last - 5), black);
        EXPECT_EQ(img.pixel(last, last), black);
        // Every corner pixel is black; every answer cell's interior is red,
        // every other interior white; walls follow the passages.
        for (int y = 0; y < c.cells; ++y) {
            for (int x = 0; x < c.cells; ++x) {
                // Right and bottom walls are enough for the inside of the grid, since a cell's
                // left and top walls are its neighbours' right and bottom ones.
                const CellWord w = grown.cellAt(x, y);
                ASSERT_EQ(img.pixel(5 * x + 5, 5 * y + 5), black);
                ASSERT_EQ(img.pixel(5 * x + 2, 5 * y + 3), (w & ANS_MASK) ? red : white) << x << "," << y;
                const QRgb rightWall = !(w & OPEN_RIGHT) ? black : (w & ANS_RIGHT) ? red : white;
                const QRgb bottomWall = !(w & OPEN_DOWN) ? black : (w & ANS_DOWN) ? red : white;
                for (int k = 1; k <= 4; ++k) {
                    // The last cell's right side is the exit opening, checked above, and not a
                    // passage between two cells.
                    if (!(x == c.cells - 1 && y == c.cells - 1)) {
                        ASSERT_EQ(img.pixel(5 * x + 5, 5 * y + k), rightWall) << x << "," << y;
                    }
                    ASSERT_EQ(img.pixel(5 * x + k, 5 * y + 5), bottomWall) << x << "," << y;
                }
            }
        }
    }
}

TEST_F(MazePicture, WithoutTheAnswerOnlyBlackAndWhite)
{
    maze.setSize(20, 15, false);
    growMaze(maze, 2);
    ASSERT_TRUE(maze.exportPicture(path("plain.bmp"), false));
    const QImage img = readBack("plain.bmp");
    ASSERT_EQ(img.size(), QSize(101, 76));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_TRUE(img.pixel(x, y) == white || img.pixel(x, y) == black) << x << "," << y;
    EXPECT_EQ(img.pixel(0, 2), white);
    // The last cell's rows are 71 to 74, so row 73 lies in the exit, white here because the answer
    // is left out.
    EXPECT_EQ(img.pixel(100, 73), white);
}

TEST_F(MazePicture, OnlyAFinishedMazeIsWritten)
{
    maze.setSize(10, 10, false);
    const MazeState states[] = {msEdit, msGrow, msSolve};
    for (MazeState s : states) {
        maze.state = s;
        EXPECT_FALSE(maze.exportPicture(path("never.bmp"), true)) << int(s);
        EXPECT_EQ(FileError::text(), "only a finished maze can be written as a picture");
    }
    // The refusal has to come before the file is created: even an empty never.bmp would be listed.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(maze.saved);
}

TEST_F(MazePicture, UnwritablePlaceFailsAndKeepsState)
{
    maze.setSize(10, 10, false);
    growMaze(maze, 4);
    // Cleared first, so that a failed export which marks the maze as saved would show.
    maze.saved = false;
    EXPECT_FALSE(maze.exportPicture(path("missing/folder/p.bmp"), true));
    EXPECT_NE(FileError::text().find("cannot create"), std::string::npos);
    EXPECT_EQ(maze.state, msDone);
    EXPECT_FALSE(maze.saved);
}

TEST_F(MazePicture, PictureTooLargeForMemoryPropagatesAndWritesNothing)
{
    // A 2000 x 2000 maze needs a 10001 x 10001 picture (100 MB); the child
    // process may take only 64 MB more than it holds.
    maze.setSize(2000, 2000, false);
    // Set by hand to spare growing four million cells. The grid is allocated before the fork, so
    // in the child it is the picture that runs into the limit.
    maze.state = msDone;
    // A memory limit set in this process would stay for the tests that follow, so a child takes it
    // and reports back through its exit code.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        limitMemoryToCurrentPlus(64u << 20);
        try {
            maze.exportPicture(path("huge.bmp"), false);
        } catch (const AllocationFailure &e) {
            // _exit skips destructors and exit handlers. A child that returned from the test would
            // run on through gtest and remove the directory the parent still uses.
            _exit(std::string(e.what()) == "メモリ割り当てに失敗" ? 0 : 3);
        } catch (...) {
            _exit(2);
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no exception, 2: another exception, 3: another text";
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace

// A fixed seed makes growing repeatable, so a change in the order of random draws, in the growing
// rules or in the file's encoding shows as another hash.
TEST_F(MazePicture, PinnedMazesWriteTheSameBytes)
{
    // The written pictures of a few grown mazes, as hashes of their bytes taken
    // before any speed work on the growing: a maze may never change.
    struct Case {
        const char *name;
        int width, height, straightness, wallStop;
        bool roads;
        std::uint32_t seed;
        std::uint64_t plain, answer;
    };
    const Case cases[] = {
        {"roads 200x150", 200, 150, 10, 1, true, 5, 0xb2c7315f37bce34aull, 0x221c46d024695f62ull},
        {"plain 331x97 straight", 331, 97, 21, 3, false, 8, 0x750d2cabaf1a807dull, 0x59fcea0997e994b5ull},
        {"stranded cell taken in", 30, 30, 10, 10, false, 1793, 0x0359ea493503297aull, 0xcd30a9dac618a5d2ull},
    };
    const auto fnv = [](const QByteArray &bytes) {
        std::uint64_t h = 0xcbf29ce484222325ull;
        for (char b : bytes) {
            // The cast matters where char is signed: a byte 0xFF would otherwise widen to 64 set
            // bits and change the upper part of the hash.
            h ^= std::uint8_t(b);
            h *= 0x100000001b3ull;
        }
        return h;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Tavolix grown;
        grown.setSize(c.width, c.height, false);
        if (c.roads) {
            grown.drawRoadLine(0, 0, c.width - 1, c.height - 1, true);
            grown.drawRoadLine(10, 10, c.width - 10, 10, true);
            grown.drawRoadLine(c.width - 10, 10, c.width - 10, c.height - 10, true);
            grown.drawRoadLine(c.width - 10, c.height - 10, 10, 10, true);
        }
        grown.straightness = c.straightness;
        grown.wallStop = c.wallStop;
        growMaze(grown, c.seed);
        ASSERT_EQ(grown.grownCount, c.width * c.height);
        ASSERT_TRUE(grown.exportPicture(path("plain.bmp"), false));
        ASSERT_TRUE(grown.exportPicture(path("answer.bmp"), true));
        // Each case writes to the same two names, so both files are hashed before the next case
        // replaces them. An unopened file reads as empty and hashes to the start value, which
        // matches no case.
        const std::uint64_t plain = fnv(readBytes(dir.filePath("plain.bmp")));
        const std::uint64_t answer = fnv(readBytes(dir.filePath("answer.bmp")));
        EXPECT_EQ(plain, c.plain);
        EXPECT_EQ(answer, c.answer);
    }
}
