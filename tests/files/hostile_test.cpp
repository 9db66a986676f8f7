// SPDX-License-Identifier: MIT
// Files that are damaged or made to harm: each is refused, quickly and the
// same way every time, and leaves the grid as it was.
#include "bmpbytes.h"
#include "fileerror.h"
#include "mazetesting.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Feeds damaged, oversized and unusual BMP bytes to a maze that already holds roads, and checks
// the reason for each refusal and that the maze stayed as it was. The fixture draws two roads and
// keeps a snapshot of them; load writes the bytes to a temporary file, loads it and, after a
// refusal, compares the maze with the snapshot. A load that succeeds replaces the roads, so they
// must be drawn again before the next refusal is expected. Other tests load what must be accepted:
// run-length streams that skip pixels, a very large picture and the seed files.
const BmpBytes::Rows sixBySix = {
    "#####.......", "............", "..........#.", "..........#.", "..........#.", "..........#.",
    "..........#.", "............", "............", "............", "............", "............",
};
// One string a cell row, one hex digit a cell: left 1, right 2, up 4, down 8. Cell (x, y) sits at
// pixel (2x, 2y), its right road at (2x + 1, 2y) and its down road at (2x, 2y + 1). Dark pixels 0
// to 4 of the top row thus give 2, 3, 1, and pixel column 10 from row 2 to row 6 gives 8, c, 4 in
// cell column 5.
const std::vector<std::string> sixBySixRoads = {"231000", "000008", "00000c", "000004", "000000", "000000"};

class Hostile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        maze.attachViews(&view, nullptr);
        // A refusal is compared with this size and these roads, and drawing them leaves saved
        // false, which load checks too. A change here must also go into load and into the
        // truncation test, which draws the same roads again.
        maze.setSize(8, 7, false);
        maze.drawRoadLine(0, 0, 7, 0, true);
        maze.drawRoadLine(3, 0, 3, 6, true);
        before = roadsOf(maze);
    }
    std::string file() const { return dir.filePath("in.bmp").toStdString(); }
    // Loads bytes; true when it loaded. A refusal must leave the grid as it was.
    bool load(const QByteArray &bytes)
    {
        EXPECT_TRUE(writeBytes(dir.filePath("in.bmp"), bytes));
        // Calls from drawing and from earlier loads are dropped, so the comparison below sees this
        // load alone.
        view.calls.clear();
        const bool ok = maze.loadFile(file());
        if (!ok) {
            EXPECT_EQ(maze.width, 8);
            EXPECT_EQ(maze.height, 7);
            EXPECT_EQ(roadsOf(maze), before);
            EXPECT_FALSE(maze.saved);
            // A refusal repaints once and does not reset the board, because the size did not
            // change.
            EXPECT_EQ(view.calls, std::vector<std::string>{"drawBoard"});
        }
        return ok;
    }

    QTemporaryDir dir;
    Tavolix maze;
    RecordingView view;
    std::vector<std::string> before;
};

TEST_F(Hostile, BadHeadersAreRefusedWithTheirReason)
{
    const QByteArray base = BmpBytes::uncompressed(sixBySix, 8); // 2 colours: data at 62, 206 bytes
    // 14 bytes of file header, 40 of picture header, 2 colours of 4 bytes and 12 rows of 12 bytes
    // make 206. The offsets and byte counts in the cases rest on this layout.
    ASSERT_EQ(base.size(), 206);
    struct Patch {
        int offset, bytes;
        // 64 bits wide, so that a negative size and 0xFFFFFFFF both fit unchanged.
        std::int64_t value;
    };
    struct Case {
        std::vector<Patch> patches;
        const char *reason;
    };
    // The offsets are 10 for the start of the pixel data, 14 header size, 18 width, 22 height, 26
    // planes, 28 bits a pixel, 30 compression and 46 colours used. A negative height means rows
    // stored top-down and counts without its sign, so INT_MIN must come out as 2147483648, which
    // an int cannot hold. A width of 13 needs rows padded to 16 bytes: 12 rows ask for 192 bytes
    // where the file has 144.
    const Case cases[] = {
        {{{0, 2, 0x4142}}, "not a BMP picture"},
        {{{18, 4, 0}}, "picture size 0 x 12 is not a size"},
        {{{18, 4, -12}}, "picture size -12 x 12 is not a size"},
        {{{22, 4, 0}}, "picture size 12 x 0 is not a size"},
        {{{22, 4, INT_MIN}}, "picture of 12 x 2147483648 pixels is too large"},
        {{{18, 4, 100000}, {22, 4, 100000}}, "picture of 100000 x 100000 pixels is too large"},
        {{{18, 4, 100000}, {22, 4, -100000}}, "picture of 100000 x 100000 pixels is too large"},
        {{{18, 4, 16385}}, "picture of 16385 x 12 pixels is too large"},
        {{{18, 4, 9000}, {22, 4, 9000}}, "picture of 9000 x 9000 pixels is too large"},
        {{{14, 4, 0}}, "unknown BMP header size 0"},
        {{{14, 4, 41}}, "unknown BMP header size 41"},
        {{{14, 4, 0x7FFFFFFF}}, "unknown BMP header size 2147483647"},
        {{{26, 2, 0}}, "BMP plane count 0 (only 1 is valid)"},
        {{{28, 2, 0}}, "unsupported BMP bit depth 0"},
        {{{28, 2, 2}}, "unsupported BMP bit depth 2"},
        {{{28, 2, 64}}, "unsupported BMP bit depth 64"},
        {{{46, 4, 257}}, "BMP colour table of 257 entries (at most 256)"},
        {{{46, 4, 0xFFFFFFFF}}, "BMP colour table of 4294967295 entries (at most 256)"},
        {{{10, 4, 0}}, "BMP pixel data offset 0 lies inside the headers"},
        {{{10, 4, 20}}, "BMP pixel data offset 20 lies inside the headers"},
        {{{10, 4, 58}}, "BMP pixel data offset 58 lies inside the headers"},
        {{{10, 4, 206}}, "BMP pixel data offset 206 lies past the end of the file"},
        {{{10, 4, 0xFFFFFFF0}}, "BMP pixel data offset 4294967280 lies past the end of the file"},
        {{{30, 4, 4}}, "unsupported BMP compression 4 at 8 bits per pixel"},
        {{{30, 4, 5}}, "unsupported BMP compression 5 at 8 bits per pixel"},
        {{{30, 4, 2}}, "unsupported BMP compression 2 at 8 bits per pixel"},
        {{{30, 4, 3}}, "unsupported BMP compression 3 at 8 bits per pixel"},
        {{{22, 4, 13}}, "BMP pixel data cut short: 144 of 156 bytes"},
        {{{18, 4, 13}}, "BMP pixel data cut short: 144 of 192 bytes"},
    };
    for (const Case &c : cases) {
        // A fresh copy for each case, so the damage of one does not carry into the next.
        QByteArray bytes = base;
        for (const Patch &p : c.patches)
            BmpBytes::patch(bytes, p.offset, p.bytes, p.value);
        SCOPED_TRACE(c.reason);
        EXPECT_FALSE(load(bytes));
        EXPECT_EQ(FileError::text(), c.reason);
    }
}

TEST_F(Hostile, MasksAndHeadersNoReaderTakesAreRefusedWithTheirReason)
{
    QByteArray os2BitFields = BmpBytes::uncompressed(sixBySix, 32, false, 64);
    // Compression 3 means Huffman coding in a 64-byte OS/2 header but bit fields in a Windows one,
    // so the number can only be read together with the header size.
    BmpBytes::patch(os2BitFields, 30, 4, 3);
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *reason;
    };
    // Each set of masks breaks one rule alone, so the reason does not depend on the order of the
    // checks. 0x00F0F000 has bits 12 to 15 and 20 to 23 with a gap between, 0xFFFF0000 and
    // 0x00FFFF00 share bits 16 to 23, and 0x001F0000 starts at bit 16, just past a 16-bit pixel.
    const Case cases[] = {
        {"red mask in two runs", BmpBytes::bitfields(sixBySix, 32, {0x00F0F000, 0x000000FF, 0xFF000000}),
         "BMP red mask 0x00F0F000 is not one run of bits"},
        {"blue mask in two runs", BmpBytes::bitfields(sixBySix, 16, {0xF800, 0x07E0, 0x0011}, 124),
         "BMP blue mask 0x00000011 is not one run of bits"},
        {"red and green share bits", BmpBytes::bitfields(sixBySix, 32, {0xFFFF0000, 0x00FFFF00, 0x000000FF}),
         "BMP colour masks overlap: red 0xFFFF0000, green 0x00FFFF00, blue 0x000000FF"},
        {"green outside a 16-bit pixel", BmpBytes::bitfields(sixBySix, 16, {0xF800, 0x001F0000, 0x001F}),
         "BMP green mask 0x001F0000 reaches past the 16 bits of a pixel"},
        {"52-byte header", BmpBytes::uncompressed(sixBySix, 24, false, 52), "unsupported BMP header size 52"},
        {"56-byte header", BmpBytes::uncompressed(sixBySix, 24, false, 56), "unsupported BMP header size 56"},
        {"OS/2 Huffman coding", os2BitFields, "unsupported BMP compression 3 at 32 bits per pixel"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(load(c.bytes));
        EXPECT_EQ(FileError::text(), c.reason);
    }
}

TEST_F(Hostile, HugeHeadersAreRefusedWithoutTheirMemory)
{
    // Headers claiming 100000 x 100000 pixels, loaded in a child process that
    // may take only 64 MB more than it holds: a refusal, not a failed allocation.
    QByteArray rgb = BmpBytes::uncompressed(sixBySix, 24);
    // At 3 bytes a pixel the two patched sizes claim about 30 GB, while the file still holds 12 x
    // 12 pixels.
    BmpBytes::patch(rgb, 18, 4, 100000);
    BmpBytes::patch(rgb, 22, 4, 100000);
    // The length of run-length data does not tell the size of the picture, so this file cannot be
    // refused by comparing the two.
    QByteArray rle = BmpBytes::runLength(sixBySix, 8);
    BmpBytes::patch(rle, 18, 4, 100000);
    BmpBytes::patch(rle, 22, 4, 100000);
    const QByteArray files[] = {rgb, rle};
    for (const QByteArray &bytes : files) {
        ASSERT_TRUE(writeBytes(dir.filePath("in.bmp"), bytes));
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        // The memory limit ends with the child and does not touch the tests that follow. _exit
        // leaves without running destructors, so the temporary folder remains for the parent.
        if (child == 0) {
            limitMemoryToCurrentPlus(64u << 20);
            const bool loaded = maze.loadFile(file());
            _exit(loaded ? 1 : FileError::text() == "picture of 100000 x 100000 pixels is too large" ? 0 : 2);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child killed by a signal, as after an uncaught bad_alloc, has no exit status and fails
        // here.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: loaded, 2: refused for another reason";
    }
}

TEST_F(Hostile, EveryTruncationIsRefusedEveryTime)
{
    Tavolix source;
    source.setSize(6, 6, false);
    source.drawRoadLine(0, 0, 5, 5, true);
    // A file from our own writer: 118 bytes before the pixels and 12 rows of 8 bytes, 214 in all.
    ASSERT_TRUE(source.saveFile(dir.filePath("own.bmp").toStdString()));
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"own 4 bits", readBytes(dir.filePath("own.bmp"))},
        {"1 bit", BmpBytes::uncompressed(sixBySix, 1)},
        {"8 bits top-down", BmpBytes::uncompressed(sixBySix, 8, true)},
        {"24 bits top-down", BmpBytes::uncompressed(sixBySix, 24, true)},
        {"32 bits", BmpBytes::uncompressed(sixBySix, 32)},
        {"32 bits bit fields", BmpBytes::bitfields(sixBySix, 32)},
        {"8 bits run-length", BmpBytes::runLength(sixBySix, 8)},
        {"4 bits run-length", BmpBytes::runLength(sixBySix, 4)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The whole file must load first, or the refusals below would say nothing about the cuts.
        ASSERT_TRUE(load(c.bytes)) << FileError::text();
        // The load above replaced the grid and set saved. The fixture's roads are drawn again
        // because load compares each refusal with them.
        maze.setSize(8, 7, false);
        maze.drawRoadLine(0, 0, 7, 0, true);
        maze.drawRoadLine(3, 0, 3, 6, true);
        for (int cut = 0; cut < c.bytes.size(); ++cut) {
            // The second attempt shows that the answer does not hang on what the first one left
            // behind.
            for (int attempt = 0; attempt < 2; ++attempt)
                ASSERT_FALSE(load(c.bytes.left(cut))) << "cut at " << cut << " of " << c.bytes.size();
        }
    }
}

TEST_F(Hostile, PixelsThatRunLengthSkipsAreLight)
{
    // Palette index 0 is black: a skipped pixel that kept index 0 would be a road.
    const std::vector<QRgb> palette = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    const auto bytes = [](std::initializer_list<int> values) {
        QByteArray out;
        for (int v : values)
            out.append(char(v));
        return out;
    };
    struct Case {
        const char *name;
        int bitsPerPixel;
        QByteArray stream;
        std::vector<std::string> roads;
    };
    const std::vector<std::string> none(6, "000000");
    std::vector<std::string> oneRoad = none;
    // The one black pixel, (1, 0), is the right-road pixel of cell (0, 0): that gives 2 there and
    // 1 in its neighbour.
    oneRoad[0] = "210000";
    // A count and a colour make a run; after a 0 comes 0 for the end of a row, 1 for the end of
    // the picture, or 2 and a move right and up. In the jump, 12 white pixels and an end of row
    // lead to x 0 in the second row from the bottom, and 1 right and 10 up from there is (1, top
    // row). At 4 bits the colour byte holds two indices, so 0x11 is two white pixels.
    const Case cases[] = {
        // Bottom row white, then a jump to (1, top row) and one black pixel there.
        {"8 bits, jump", 8, bytes({12, 1, 0, 0, 0, 2, 1, 10, 1, 0, 0, 1}), oneRoad},
        {"4 bits, jump", 4, bytes({12, 0x11, 0, 0, 0, 2, 1, 10, 1, 0x00, 0, 1}), oneRoad},
        // Bottom row white, then the end of the picture.
        {"8 bits, early end", 8, bytes({12, 1, 0, 1}), none},
        {"4 bits, early end", 4, bytes({12, 0x11, 0, 1}), none},
        // One white pixel a row, each row ended early.
        {"8 bits, short rows", 8, bytes({1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0,
                                        1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1}),
         none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray file = BmpBytes::runLengthStream(12, 12, c.bitsPerPixel, palette, c.stream);
        // Skipped pixels that were left unset could hold old memory and look light once by luck,
        // so each file is loaded three times.
        for (int attempt = 0; attempt < 3; ++attempt) {
            maze.setSize(8, 7, true);
            ASSERT_TRUE(load(file)) << FileError::text();
            EXPECT_EQ(roadsOf(maze), c.roads);
        }
    }
}

TEST_F(Hostile, LargestRoadPictureLoadsAndGrows)
{
    // 4000 x 4000 pixels, 1 bit a pixel: a 2000 x 2000 grid, twice what the
    // size command allows. A road runs along the top row and down the right edge.
    QImage picture(4000, 4000, QImage::Format_Mono);
    picture.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    picture.fill(0);
    // The line runs on to x = 3999, the right-road pixel of the last column. It must be ignored:
    // cell (1999, 0) has roads left and down only.
    for (int x = 0; x < 4000; ++x)
        picture.setPixel(x, 0, 1);
    // Pixel column 3998 is cell column 1999. Its last pixel, in row 3999, would be a road down out
    // of the grid and is ignored as well.
    for (int y = 0; y < 4000; ++y)
        picture.setPixel(3998, y, 1);
    ASSERT_TRUE(picture.save(dir.filePath("in.bmp"), "BMP"));
    ASSERT_TRUE(maze.loadFile(file())) << FileError::text();
    ASSERT_EQ(maze.width, 2000);
    ASSERT_EQ(maze.height, 2000);
    EXPECT_EQ(maze.cellAt(0, 0) & ROAD_MASK, ROAD_RIGHT);
    EXPECT_EQ(maze.cellAt(1000, 0) & ROAD_MASK, ROAD_LEFT | ROAD_RIGHT);
    EXPECT_EQ(maze.cellAt(1999, 0) & ROAD_MASK, ROAD_LEFT | ROAD_DOWN);
    EXPECT_EQ(maze.cellAt(1999, 1000) & ROAD_MASK, ROAD_UP | ROAD_DOWN);
    EXPECT_EQ(maze.cellAt(1999, 1999) & ROAD_MASK, ROAD_UP);
    EXPECT_EQ(maze.cellAt(1000, 1000) & ROAD_MASK, 0);

    // With no view attached, nothing is recorded while four million cells grow.
    maze.attachViews(nullptr, nullptr);
    growMaze(maze, 9);
    EXPECT_EQ(maze.state, msDone);
    EXPECT_EQ(maze.grownCount, 4000000);
    EXPECT_NE(maze.cellAt(0, 0) & ANS_MASK, 0);
    EXPECT_NE(maze.cellAt(1999, 1999) & ANS_MASK, 0);
}

TEST_F(Hostile, SeedCorpusLoadsTheSameRoads)
{
    // The fuzzing seeds: one 12 x 12 road picture in many BMP variants
    // (the run-length one with a jump holds a single road), and a 70 x 14 one
    // of every colour of our table whose roads run along the top and down the
    // right edge, with dark pixels only at places the reader ignores besides
    // (and our own writer's picture of the same roads).
    const QDir seeds(QStringLiteral(TAVOLIX_TEST_DATA "/fuzz-seeds"));
    const QStringList names = seeds.entryList({"*.bmp"}, QDir::Files, QDir::Name);
    // Without this an empty or misplaced seed folder would pass, as the loop would have nothing to
    // check.
    ASSERT_GE(names.size(), 14);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        maze.setSize(8, 7, true);
        ASSERT_TRUE(maze.loadFile(seeds.filePath(name).toStdString())) << FileError::text();
        std::vector<std::string> expected = {"231000", "000008", "00000c", "000004", "000000", "000000"};
        if (name == "rle8-jump.bmp")
            expected = {"210000", "000000", "000000", "000000", "000000", "000000"};
        // 70 x 14 pixels are 35 x 7 cells: a top row that ends in 9 (left and down), five rows
        // that end in c (up and down) and a last row that ends in 4 (up).
        if (name == "4bit-wide-topdown.bmp" || name == "own-4bit-wide.bmp") {
            expected.assign(5, "0000000000000000000000000000000000c");
            expected.insert(expected.begin(), "23333333333333333333333333333333339");
            expected.push_back("00000000000000000000000000000000004");
        }
        EXPECT_EQ(roadsOf(maze), expected);
    }
}

} // namespace
