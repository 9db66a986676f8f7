// SPDX-License-Identifier: MIT
// Saving and loading the roads as a maze file.
#include "bmpbytes.h"
#include "fileerror.h"
#include "mazetesting.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Roads at the road pixels, and dark pixels at places the reader must ignore:
// a cell pixel (4, 8), a corner pixel (7, 7), a right-road pixel of the last
// column (11, 2) and a down-road pixel of the last row (2, 11).
const BmpBytes::Rows sixBySix = {
    "#####.......", //
    "............", //
    "..........##", //
    "..........#.", //
    "..........#.", //
    "..........#.", //
    "..........#.", //
    ".......#....", //
    "....#.......", //
    "............", //
    "............", //
    "..#.........", //
};
// One string a cell row, one hex digit a cell: left 1, right 2, up 4, down 8. The first row's 2,
// 3, 1 is a road from cell 0 to cell 2, and the 8, c, 4 in the last column is a road down from row
// 1 to row 3. The dark pixels that must be ignored leave no digit here.
const std::vector<std::string> sixBySixRoads = {"231000", "000008", "00000c", "000004", "000000", "000000"};

// Gives each test its own folder and a 10 x 8 maze without roads, watched by two recording views.
// Tests that compare recorded calls clear both lists first, since setting the size and drawing may
// have added to them.
class MazeFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        maze.attachViews(&mainView, &zoomView);
        maze.setSize(10, 8, false);
    }
    std::string path(const char *name) const { return dir.filePath(name).toStdString(); }
    // The same file as path gives, as a QString for Qt's own functions and the byte helpers; the
    // maze takes a std::string.
    QString qpath(const char *name) const { return dir.filePath(name); }
    // A failed ASSERT in a helper leaves the helper only, so the test would go on and then fail at
    // its load.
    void put(const char *name, const QByteArray &bytes) { ASSERT_TRUE(writeBytes(qpath(name), bytes)); }
    // The roads touch the last column and the last row, so a save that loses the edge of the grid
    // shows up.
    void drawRoads()
    {
        maze.drawRoadLine(0, 0, 4, 0, true);
        maze.drawRoadLine(4, 0, 4, 5, true);
        maze.drawRoadLine(9, 7, 9, 2, true);
        maze.drawRoadLine(1, 7, 6, 7, true);
    }

    QTemporaryDir dir;
    Tavolix maze;
    RecordingView mainView, zoomView;
};

TEST_F(MazeFile, SavedRoadsLoadBackExactly)
{
    drawRoads();
    const std::vector<std::string> drawn = roadsOf(maze);
    ASSERT_FALSE(maze.saved);
    ASSERT_TRUE(maze.saveFile(path("roads.bmp")));
    EXPECT_FALSE(maze.saved) << "whoever saves for the user marks the roads saved, not the writing";
    EXPECT_EQ(FileError::text(), "");

    Tavolix other;
    // Another size than the saved one, so the 10 x 8 below can only come from the file.
    other.setSize(30, 30, false);
    ASSERT_TRUE(other.loadFile(path("roads.bmp")));
    EXPECT_EQ(other.width, 10);
    EXPECT_EQ(other.height, 8);
    EXPECT_EQ(roadsOf(other), drawn);
    // A load marks the roads saved because they now match a file, whereas saveFile leaves the flag
    // to its caller.
    EXPECT_TRUE(other.saved);
}

TEST_F(MazeFile, LoadingOverTheSameCellCountLeavesNoOldRoads)
{
    // 12 x 24 and 24 x 12 cells: the grid keeps its array between the two
    // and must blank all of it.
    Tavolix source;
    // 12 x 24 and 24 x 12 are both 288 cells. This grid gets a road between all neighbours, so a
    // cell that is not blanked later still shows old digits.
    source.setSize(12, 24, false);
    for (int y = 0; y < 24; ++y)
        source.drawRoadLine(0, y, 11, y, true);
    for (int x = 0; x < 12; ++x)
        source.drawRoadLine(x, 0, x, 23, true);
    ASSERT_TRUE(source.saveFile(path("full.bmp")));
    source.setSize(24, 12, false);
    source.drawRoadLine(3, 2, 7, 2, true);
    ASSERT_TRUE(source.saveFile(path("one.bmp")));
    std::vector<std::string> one(12, std::string(24, '0'));
    // Cells 3 to 7 of row 2: 2 starts the road, three 3s go through and 1 ends it.
    one[2] = "000233310000000000000000";

    // The second round also goes back from the nearly empty picture to the full one, so both
    // changes of shape are covered.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(maze.loadFile(path("full.bmp")));
        ASSERT_EQ(maze.width, 12);
        ASSERT_EQ(maze.height, 24);
        // Corners have two roads, edges three and inner cells four. The top row is therefore a
        // (right, down), b (left, right, down) and 9 (left, down), and an inner row runs from e
        // through f to d.
        EXPECT_EQ(roadsOf(maze)[0], "abbbbbbbbbb9");
        EXPECT_EQ(roadsOf(maze)[13], "effffffffffd");
        EXPECT_EQ(roadsOf(maze)[23], "677777777775");
        ASSERT_TRUE(maze.loadFile(path("one.bmp")));
        ASSERT_EQ(maze.width, 24);
        ASSERT_EQ(maze.height, 12);
        EXPECT_EQ(roadsOf(maze), one);
    }
}

TEST_F(MazeFile, SavingAFinishedMazeWritesTheRoadsOnly)
{
    drawRoads();
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and would not
    // compile in a function that returns one.
    const QByteArray before = [&] {
        EXPECT_TRUE(maze.saveFile(path("before.bmp")));
        return readBytes(qpath("before.bmp"));
    }();
    maze.saved = false;
    growMaze(maze, 3);
    ASSERT_EQ(maze.state, msDone);
    ASSERT_TRUE(maze.saveFile(path("done.bmp")));
    EXPECT_FALSE(maze.saved);
    // Equal bytes mean that nothing the growing added to the cells reaches the file.
    EXPECT_EQ(readBytes(qpath("done.bmp")), before);
}

TEST_F(MazeFile, WrittenLayoutIsTheFourBitOne)
{
    maze.setSize(100, 100, true);
    maze.drawRoadLine(0, 0, 1, 0, true);
    maze.drawRoadLine(0, 99, 0, 98, true);
    ASSERT_TRUE(maze.saveFile(path("big.bmp")));
    const QByteArray f = readBytes(qpath("big.bmp"));
    // 14 + 40 bytes of headers, 16 colours of 4 bytes and 200 rows of 100 bytes: 54 + 64 + 20000 =
    // 20118. A row of 200 pixels at 4 bits is already a multiple of 4 bytes and needs no padding.
    ASSERT_EQ(f.size(), 20118);
    // The cast to an unsigned byte comes first: where char is signed, 0xFF would otherwise widen
    // to 0xFFFFFFFF and spoil the sums below.
    const auto u8 = [&](int i) { return unsigned(std::uint8_t(f[i])); };
    const auto u32 = [&](int i) { return u8(i) | u8(i + 1) << 8 | u8(i + 2) << 16 | u8(i + 3) << 24; };
    const auto u16 = [&](int i) { return u8(i) | u8(i + 1) << 8; };
    EXPECT_EQ(f.left(2), QByteArray("BM"));
    EXPECT_EQ(u32(2), 20118u);
    EXPECT_EQ(u32(6), 0u);
    // The pixel data starts right after the colour table, at 54 + 64 = 118; the offsets further
    // down count from there.
    EXPECT_EQ(u32(10), 118u);
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(18), 200u);
    // A positive height means that the rows are stored from the bottom up.
    EXPECT_EQ(u32(22), 200u);
    EXPECT_EQ(u16(26), 1u);
    EXPECT_EQ(u16(28), 4u);
    EXPECT_EQ(u32(30), 0u);
    EXPECT_EQ(u32(34), 20000u);
    EXPECT_EQ(u32(38), 0u);
    EXPECT_EQ(u32(42), 0u);
    EXPECT_EQ(u32(46), 16u);
    EXPECT_EQ(u32(50), 0u);
    // Each entry is stored blue, green, red, 0: read little-endian, 0x00RRGGBB.
    const unsigned table[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
                                0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(u32(54 + 4 * i), table[i]) << "entry " << i;
    // Bottom row first. Picture row 199 (the first stored) is the down-road row
    // of cell row 99: all white. Picture row 198 holds cell (0, 99) with a road up.
    EXPECT_EQ(f.mid(118, 100), QByteArray(100, char(0xFF)));
    // The left pixel is in the high four bits. 0x0F is therefore the black pixel of cell (0, 99)
    // and a white one to its right, as no road leads right.
    EXPECT_EQ(u8(118 + 100), 0x0Fu);
    // Cell (1, 99) has no road, so its own pixel is white too.
    EXPECT_EQ(u8(118 + 101), 0xFFu);
    // Picture row 197: the down-road pixel of cell (0, 98) is black.
    EXPECT_EQ(u8(118 + 200), 0x0Fu);
    // Picture row 0 (the last stored): cells (0, 0) and (1, 0) with the road between.
    EXPECT_EQ(u8(118 + 199 * 100), 0x00u);
    // Cell (1, 0) is black and its right-road pixel white, so the road ends here.
    EXPECT_EQ(u8(118 + 199 * 100 + 1), 0x0Fu);
    EXPECT_EQ(u8(118 + 199 * 100 + 2), 0xFFu);
}

TEST_F(MazeFile, RowsArePaddedWithZeroBits)
{
    // 7 x 6 cells: 14 pixels = 7 bytes a row, padded to 8.
    maze.setSize(7, 6, true);
    // A grid without any road may be saved; its picture is all white.
    ASSERT_TRUE(maze.saveFile(path("odd.bmp")));
    const QByteArray f = readBytes(qpath("odd.bmp"));
    ASSERT_EQ(f.size(), 118 + 8 * 12);
    for (int row = 0; row < 12; ++row) {
        EXPECT_EQ(f.mid(118 + 8 * row, 7), QByteArray(7, char(0xFF))) << "row " << row;
        // The padding byte is 0 and not the 0xFF of white pixels, so the same roads give the same
        // bytes each time.
        EXPECT_EQ(f[118 + 8 * row + 7], '\0') << "row " << row;
    }
}

TEST_F(MazeFile, LoadsEveryBitDepthAndRowOrder)
{
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // The dark pixels to be ignored are in each variant, so each way of decoding is tested against
    // them as well. The 32-bit picture with the 124-byte header and the 8-bit one with the 64-byte
    // header are stored top-down, though their names do not say so.
    const Case cases[] = {
        {"1 bit", BmpBytes::uncompressed(sixBySix, 1)},
        {"4 bits", BmpBytes::uncompressed(sixBySix, 4)},
        {"8 bits", BmpBytes::uncompressed(sixBySix, 8)},
        {"16 bits", BmpBytes::uncompressed(sixBySix, 16)},
        {"24 bits", BmpBytes::uncompressed(sixBySix, 24)},
        {"32 bits", BmpBytes::uncompressed(sixBySix, 32)},
        {"1 bit top-down", BmpBytes::uncompressed(sixBySix, 1, true)},
        {"4 bits top-down", BmpBytes::uncompressed(sixBySix, 4, true)},
        {"8 bits top-down", BmpBytes::uncompressed(sixBySix, 8, true)},
        {"24 bits top-down", BmpBytes::uncompressed(sixBySix, 24, true)},
        {"32 bits top-down", BmpBytes::uncompressed(sixBySix, 32, true)},
        {"24 bits, 12-byte header", BmpBytes::uncompressed(sixBySix, 24, false, 12)},
        {"8 bits, 12-byte header", BmpBytes::uncompressed(sixBySix, 8, false, 12)},
        {"24 bits, 108-byte header", BmpBytes::uncompressed(sixBySix, 24, false, 108)},
        {"32 bits, 124-byte header", BmpBytes::uncompressed(sixBySix, 32, true, 124)},
        {"24 bits, 64-byte OS/2 header", BmpBytes::uncompressed(sixBySix, 24, false, 64)},
        {"8 bits, 64-byte OS/2 header", BmpBytes::uncompressed(sixBySix, 8, true, 64)},
        {"32 bits 10-10-10 bit fields", BmpBytes::bitfields(sixBySix, 32, {0x3FF00000, 0x000FFC00, 0x000003FF})},
        {"16 bits 5-6-5 bit fields", BmpBytes::bitfields(sixBySix, 16)},
        {"32 bits bit fields", BmpBytes::bitfields(sixBySix, 32)},
        {"8 bits run-length", BmpBytes::runLength(sixBySix, 8)},
        {"4 bits run-length", BmpBytes::runLength(sixBySix, 4)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        put("in.bmp", c.bytes);
        // Back to an empty 10 x 8 grid, so that neither the size nor the roads of the case before
        // can make this one pass.
        maze.setSize(10, 8, true);
        ASSERT_TRUE(maze.loadFile(path("in.bmp"))) << FileError::text();
        EXPECT_EQ(maze.width, 6);
        EXPECT_EQ(maze.height, 6);
        EXPECT_EQ(roadsOf(maze), sixBySixRoads);
    }
}

TEST_F(MazeFile, QtWrittenPicturesLoad)
{
    // What a paint program might write: Qt's own BMP writer (1, 4, 8 and 24 bits).
    QImage rgb(12, 12, QImage::Format_RGB32);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            rgb.setPixel(x, y, BmpBytes::colourOf(sixBySix[std::size_t(y)][std::size_t(x)]));
    // Qt writes each format in a depth of its own, and the indexed pictures only give the right
    // roads when their indices are looked up in the colour table that Qt wrote.
    const QImage variants[] = {
        rgb,
        rgb.convertToFormat(QImage::Format_Mono),
        rgb.convertToFormat(QImage::Format_Indexed8, {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(9, 9, 9)}),
    };
    for (const QImage &v : variants) {
        SCOPED_TRACE(int(v.format()));
        ASSERT_TRUE(v.save(qpath("qt.bmp"), "BMP"));
        maze.setSize(10, 8, true);
        ASSERT_TRUE(maze.loadFile(path("qt.bmp"))) << FileError::text();
        EXPECT_EQ(roadsOf(maze), sixBySixRoads);
    }
}

TEST_F(MazeFile, DarknessIsRedPlusGreenPlusBlueBelow384)
{
    struct Case {
        char colour;
        bool road;
    };
    // The sum of the three channels decides, not a single one. A grey of 127 adds up to 381 and is
    // a road, one of 128 adds up to 384 and is not.
    const Case cases[] = {{'#', true}, {'7', true}, {'8', false}, {'r', true}, {'y', false}, {'.', false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(1, c.colour));
        // 12 x 12 white pixels, the smallest picture that loads, written at 24 bits so that each
        // pixel carries its own colour.
        BmpBytes::Rows rows(12, std::string(12, '.'));
        rows[0][1] = c.colour; // right-road pixel of cell (0, 0)
        put("dark.bmp", BmpBytes::uncompressed(rows, 24));
        maze.setSize(10, 8, true);
        ASSERT_TRUE(maze.loadFile(path("dark.bmp")));
        // One dark road pixel is enough, though both cell pixels beside it are white. It sets the
        // road in both cells, 2 and 1.
        EXPECT_EQ(roadsOf(maze)[0], c.road ? "210000" : "000000");
    }
}

TEST_F(MazeFile, PictureSizeGivesGridSize)
{
    struct Case {
        int w, h;
        bool loads;
        int gridW, gridH;
    };
    // Two pixels make a cell and an odd one at the end is dropped: 201 gives 100 and 13 gives 6.
    // With 11 pixels on either side there would be only 5 cells, so the picture is refused and the
    // 10 x 8 grid stays. The 2 x 2 case must be last, because the reason is checked after the
    // loop.
    const Case cases[] = {
        {201, 120, true, 100, 60}, {12, 12, true, 6, 6},  {13, 13, true, 6, 6},
        {11, 40, false, 10, 8},    {40, 11, false, 10, 8}, {2, 2, false, 10, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        QImage picture(c.w, c.h, QImage::Format_RGB32);
        picture.fill(Qt::white);
        ASSERT_TRUE(picture.save(qpath("size.bmp"), "BMP"));
        maze.setSize(10, 8, true);
        // A road that a refusal must keep and a load must remove. Drawing it also leaves saved
        // false, so the flag below shows what the load did.
        maze.drawRoadLine(0, 0, 3, 0, true);
        mainView.calls.clear();
        zoomView.calls.clear();
        EXPECT_EQ(maze.loadFile(path("size.bmp")), c.loads);
        EXPECT_EQ(maze.width, c.gridW);
        EXPECT_EQ(maze.height, c.gridH);
        EXPECT_EQ(roadsOf(maze)[0].substr(0, 4), c.loads ? "0000" : "2331");
        EXPECT_EQ(maze.saved, c.loads);
        // Loading blanks the board through the resize; either way it ends with a full repaint.
        const std::vector<std::string> expected =
            c.loads ? std::vector<std::string>{"resetBoard", "drawBoard"} : std::vector<std::string>{"drawBoard"};
        EXPECT_EQ(mainView.calls, expected);
        EXPECT_EQ(zoomView.calls, expected);
    }
    EXPECT_EQ(FileError::text(), "picture of 2 x 2 pixels is smaller than 12 x 12");
}

TEST_F(MazeFile, RefusedFilesChangeNothingButRepaint)
{
    // Large enough and dark, so nothing but its format stands against it. The ending says BMP and
    // the contents are PNG: the contents decide.
    QImage png(24, 24, QImage::Format_RGB32);
    png.fill(Qt::black);
    ASSERT_TRUE(png.save(qpath("png.bmp"), "PNG"));
    put("text.bmp", "just some text, certainly not a picture");
    put("empty.bmp", QByteArray());
    // A folder whose name looks like a picture; it needs a reason of its own.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.bmp"));
    struct Case {
        const char *name;
        const char *reason;
    };
    const Case cases[] = {
        {"png.bmp", "not a BMP picture"},
        {"text.bmp", "not a BMP picture"},
        {"empty.bmp", "not a BMP picture"},
        {"missing.bmp", "cannot open: No such file or directory"},
        {"folder.bmp", "not a file"},
    };
    // Drawn once before the loop, because no refusal may change the roads; a case that did would
    // also fail those after it.
    drawRoads();
    const std::vector<std::string> drawn = roadsOf(maze);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mainView.calls.clear();
        zoomView.calls.clear();
        EXPECT_FALSE(maze.loadFile(path(c.name)));
        EXPECT_EQ(FileError::text(), c.reason);
        EXPECT_EQ(maze.width, 10);
        EXPECT_EQ(maze.height, 8);
        EXPECT_EQ(roadsOf(maze), drawn);
        EXPECT_FALSE(maze.saved);
        EXPECT_EQ(mainView.calls, std::vector<std::string>{"drawBoard"});
        EXPECT_EQ(zoomView.calls, std::vector<std::string>{"drawBoard"});
    }
}

TEST_F(MazeFile, LoadOutsideEditingDoesNothingAtAll)
{
    put("six.bmp", BmpBytes::uncompressed(sixBySix, 24));
    growMaze(maze, 5);
    ASSERT_EQ(maze.state, msDone);
    // 10 x 8 = 80 whole cell words, so changes to anything besides the roads would show as well.
    std::vector<CellWord> before(maze.cells, maze.cells + 80);
    mainView.calls.clear();
    zoomView.calls.clear();
    EXPECT_FALSE(maze.loadFile(path("six.bmp")));
    EXPECT_EQ(maze.state, msDone);
    EXPECT_EQ(maze.width, 10);
    EXPECT_EQ(std::vector<CellWord>(maze.cells, maze.cells + 80), before);
    // A refusal while editing ends with a repaint; here the load stops before that.
    EXPECT_TRUE(mainView.calls.empty());
    EXPECT_TRUE(zoomView.calls.empty());
}

TEST_F(MazeFile, SaveIntoAMissingFolderFailsAndKeepsSavedFalse)
{
    drawRoads();
    // Neither the folders nor the file are made on the way.
    EXPECT_FALSE(maze.saveFile(path("no/such/folder/roads.bmp")));
    EXPECT_FALSE(maze.saved);
    EXPECT_NE(FileError::text().find("cannot create"), std::string::npos) << FileError::text();
}

TEST_F(MazeFile, FailedWriteLeavesTheOldFileByteIdenticalAndSaysWhy)
{
    drawRoads();
    ASSERT_TRUE(maze.saveFile(path("keep.bmp")));
    const QByteArray old = readBytes(qpath("keep.bmp"));
    // 20 pixels at 4 bits are 10 bytes, padded to 12, in 16 rows: 310 bytes in all.
    ASSERT_EQ(old.size(), 118 + 12 * 16);

    // The disk fills up: a file size limit in a child process. A file smaller
    // than a write buffer fails only when the last bytes go out.
    struct Case {
        int side;
        rlim_t limit;
    };
    const Case cases[] = {
        {300, 16384}, // 600 x 600 pixels: 180,118 bytes
        {60, 4096},   // 120 x 120 pixels: 7,318 bytes
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.side);
        maze.setSize(c.side, c.side, true);
        maze.drawRoadLine(0, 0, c.side - 1, 0, true);
        // Exit code 2 below means that the save set the flag, which only holds if it was false
        // before.
        ASSERT_FALSE(maze.saved);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // Going over the limit raises SIGXFSZ, which by default kills the process. When it is
            // ignored, the write fails with the error whose text is expected here.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{c.limit, c.limit};
            // Set in the child only: the limit holds for the whole process and would also stop the
            // later writes of the parent.
            setrlimit(RLIMIT_FSIZE, &limit);
            const bool ok = maze.saveFile(path("keep.bmp"));
            // The first thing that went wrong gives the code, and 0 needs all three to be right:
            // failure reported, saved still false, and the expected reason.
            _exit(ok ? 1 : maze.saved ? 2 : FileError::text() != "cannot write: File too large" ? 3 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Fails if a signal ended the child, as then there is no exit code to read.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported success, 2: set saved, 3: another reason";
        EXPECT_EQ(readBytes(qpath("keep.bmp")), old);
        // Nothing may be left beside the old file, such as a half-written one under another name.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.bmp"});
    }
}

TEST_F(MazeFile, UnicodePathsWork)
{
    drawRoads();
    ASSERT_TRUE(maze.saveFile(path("迷路.bmp")));
    Tavolix other;
    // This maze was never given a size or a view, so loading has to work on a new object too.
    ASSERT_TRUE(other.loadFile(path("迷路.bmp")));
    EXPECT_EQ(roadsOf(other), roadsOf(maze));
}

// Such a file would open again as a grid with no shape at all; tavolix-batch's
// --save-roads goes through the same save.
TEST_F(MazeFile, AGridWithEveryCellOutsideIsNeverSaved)
{
    maze.setSize(12, 12, true);
    // Takes each row of cells out of the shape, until none of the 144 is inside.
    for (int y = 0; y < 12; ++y)
        maze.drawShapeLine(0, y, 11, y, true);
    ASSERT_EQ(0, maze.insideCount());
    EXPECT_FALSE(maze.saveFile(path("none.bmp")));
    EXPECT_EQ("every cell is outside the maze; there is no maze to keep", FileError::text());
    // The refusal must leave no file behind, not even an empty one.
    EXPECT_FALSE(QFile::exists(qpath("none.bmp")));
}

} // namespace
