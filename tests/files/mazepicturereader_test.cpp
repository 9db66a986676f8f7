// SPDX-License-Identifier: MIT
// A picture of a finished maze read back: the same maze, never roads; a
// picture that only looks like one is told apart.
#include "fileerror.h"
#include "mazeends.h"
#include "mazepicturereader.h"
#include "mazetesting.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What a picture shows of every cell: outside, passages, answer; and the ends.
std::vector<std::string> shown(const Tavolix &maze)
{
    std::vector<std::string> rows;
    for (int y = 0; y < maze.height; ++y) {
        std::string row;
        for (int x = 0; x < maze.width; ++x) {
            const CellWord w = maze.cellAt(x, y);
            if (w & OUTSIDE) {
                // Two blanks take the place of the two digits, so the columns after an outside
                // cell stay aligned.
                row += "  ";
                continue;
            }
            // The shifts bring each four-bit mask down to 0 to 15, one hex digit each: passage
            // bits 0x30 with answer bits 0x200 add "32".
            row += "0123456789abcdef"[(w & OPEN_MASK) >> 4];
            row += "0123456789abcdef"[(w & ANS_MASK) >> 8];
        }
        rows.push_back(row);
    }
    // The ends go into a last row of their own, so two mazes with equal cells but different
    // openings still compare unequal.
    const MazeEnd in = MazeEnds::entrance(maze), out = MazeEnds::exit(maze);
    rows.push_back("in " + std::to_string(in.x) + "," + std::to_string(in.y) + "/" + std::to_string(in.side) +
                   " out " + std::to_string(out.x) + "," + std::to_string(out.y) + "/" + std::to_string(out.side));
    return rows;
}

class MazePictureReading : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::string path(const char *name) const { return dir.filePath(name).toStdString(); }
    // An exported picture of `maze`, as it was written.
    QImage exported(const Tavolix &maze, bool withAnswer, const char *name = "maze.bmp")
    {
        // exportPicture is not const, hence the cast. EXPECT is used because an ASSERT cannot
        // stand in a function that returns a value.
        EXPECT_TRUE(const_cast<Tavolix &>(maze).exportPicture(path(name), withAnswer)) << FileError::text();
        return QImage(QString::fromStdString(path(name)));
    }
    QTemporaryDir dir;
};

// A shape with a hole in the middle, a one-cell notch in the top edge, a
// thin two-cell hole, the entrance inside away from any edge (drawn as a mark)
// and the exit on the left edge.
void cutShape(Tavolix &maze)
{
    for (int y = 5; y < 9; ++y)
        for (int x = 5; x < 10; ++x)
            maze.setOutside(x, y, true);
    // The cuts reach column 13 and the exit row 10, so the grid must be at least 14 x 11; the
    // shaped cases use 16 x 14.
    maze.setOutside(3, 0, true);
    maze.setOutside(12, 3, true);
    maze.setOutside(13, 3, true);
    ASSERT_TRUE(maze.setEntrance(2, 2));
    ASSERT_TRUE(maze.setExit(0, 10));
}

TEST_F(MazePictureReading, ExportedMazesReadBackAsTheSameFinishedMaze)
{
    struct Case {
        int width, height;
        std::uint32_t seed;
        bool shaped;
    };
    const Case cases[] = {
        {10, 10, 1, false}, {17, 11, 42, false}, {40, 25, 7, false}, {16, 14, 3, true}, {16, 14, 99, true},
    };
    for (const Case &c : cases) {
        for (bool withAnswer : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " seed " << c.seed
                                            << (c.shaped ? " shaped" : "") << (withAnswer ? " with answer" : ""));
            Tavolix maze;
            maze.setSize(c.width, c.height, true);
            if (c.shaped)
                cutShape(maze);
            growMaze(maze, c.seed);
            ASSERT_EQ(msDone, maze.state);
            exported(maze, withAnswer);

            MazePictureReader reader;
            ASSERT_EQ(MazePictureReader::Kind::maze, reader.read(path("maze.bmp"))) << reader.error();
            EXPECT_EQ(withAnswer, reader.hadAnswer());
            Tavolix opened;
            opened.setSize(12, 12, true);
            // The target starts with another size and a road of its own, so that anything moveInto
            // leaves behind is found by the comparisons below.
            opened.drawRoadLine(1, 1, 5, 1, true);
            RecordingView view;
            opened.attachViews(&view, nullptr);
            ASSERT_TRUE(reader.moveInto(opened));
            EXPECT_EQ(msDone, opened.state);
            EXPECT_TRUE(opened.saved);
            // The last two calls are what counts: the state is synced before the board is drawn.
            // Calls before them are left open.
            EXPECT_EQ(std::vector<std::string>({"syncState", "drawBoard"}),
                      std::vector<std::string>(view.calls.end() - 2, view.calls.end()));
            // Without red the answer is laid along the passages: the same one.
            EXPECT_EQ(shown(maze), shown(opened));
            // One '0' for each cell: the road drawn into the target beforehand must be gone, and
            // the picture must bring none.
            EXPECT_EQ(std::vector<std::string>(std::size_t(c.height), std::string(std::size_t(c.width), '0')),
                      roadsOf(opened));
            // Drawn again, the same picture.
            EXPECT_EQ(pictureRows(exported(maze, withAnswer)), pictureRows(exported(opened, withAnswer, "again.bmp")));
        }
    }
}

TEST_F(MazePictureReading, AnExportedPictureIsNeverLoadedAsRoads)
{
    Tavolix maze;
    // Eleven cells make 5 * 11 + 1 = 56 pixels, which is also the size of a roads file of 28
    // cells. The size alone therefore cannot tell the two apart, and the content has to.
    maze.setSize(11, 11, true);
    growMaze(maze, 5);
    exported(maze, true);
    Tavolix roads;
    roads.setSize(20, 20, true);
    roads.drawRoadLine(1, 1, 8, 1, true);
    EXPECT_FALSE(roads.loadFile(path("maze.bmp")));
    EXPECT_EQ("a picture of a finished maze, not a maze file of roads", FileError::text());
    EXPECT_EQ(20, roads.width);
    // Cell (4,1) lies in the middle of the line from 1 to 8, so both bits still being there shows
    // that the failed load left the old grid alone.
    EXPECT_EQ(ROAD_LEFT | ROAD_RIGHT, roads.cellAt(4, 1) & ROAD_MASK);
}

TEST_F(MazePictureReading, PicturesOfThatSizeThatAreNoMazeOpenAsRoads)
{
    // A maze file of 28 x 28 cells is 56 x 56 pixels, the size of an 11 x 11 maze's picture.
    Tavolix roads;
    roads.setSize(28, 28, true);
    for (int y = 0; y < 28; y += 3)
        roads.drawRoadLine(0, y, 27, y, true);
    roads.drawRoadLine(5, 0, 5, 27, true);
    ASSERT_TRUE(roads.saveFile(path("roads.bmp"))) << FileError::text();
    // 128 * 3 = 384 is the first sum that roadsByQt no longer counts as dark, so this picture sits
    // right at the limit.
    QImage grey(56, 56, QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));
    ASSERT_TRUE(grey.save(dir.filePath("grey.bmp"), "BMP"));
    QImage blank(56, 56, QImage::Format_RGB32);
    blank.fill(Qt::white);
    ASSERT_TRUE(blank.save(dir.filePath("blank.bmp"), "BMP"));

    for (const char *name : {"roads.bmp", "grey.bmp", "blank.bmp"}) {
        SCOPED_TRACE(name);
        // notMazePicture is the answer that leaves a file to be loaded as roads; badMaze, in the
        // test on edited pictures, makes loadFile refuse it.
        EXPECT_EQ(MazePictureReader::Kind::notMazePicture, MazePictureReader().read(path(name)));
        Tavolix loaded;
        ASSERT_TRUE(loaded.loadFile(path(name))) << FileError::text();
        EXPECT_EQ(28, loaded.width);
        EXPECT_EQ(msEdit, loaded.state);
    }
    Tavolix loaded;
    ASSERT_TRUE(loaded.loadFile(path("roads.bmp")));
    EXPECT_EQ(roadsOf(roads), roadsOf(loaded));
}

TEST_F(MazePictureReading, AHandEditedPictureIsNoMazeAndSaysWhy)
{
    Tavolix maze;
    maze.setSize(10, 10, true);
    growMaze(maze, 11);
    const QImage answer = exported(maze, true, "answer.bmp");
    const QImage plain = exported(maze, false, "plain.bmp");
    // The first wall inside the grid that runs down from a cell's right
    // (between two inside cells), and the first passage to the right.
    int wallX = -1, openX = -1;
    // The last column is left out because its right side is the grid's outer edge, not a wall
    // between two cells.
    for (int x = 0; x + 1 < 10; ++x) {
        // The reference picks which of the two variables this cell may fill, and the test for a
        // negative value keeps the first find of each kind.
        int &first = (maze.cellAt(x, 4) & OPEN_RIGHT) ? openX : wallX;
        if (first < 0)
            first = x;
    }
    // Row 4 must hold both a wall and a passage. That depends on the seed, so another seed may
    // need another row.
    ASSERT_GE(wallX, 0);
    ASSERT_GE(openX, 0);
    // The picture comes in by value, so each case edits its own copy. The corner pixels stay as
    // they are: for cell (3,4) the column is 20 and the rows are 21 to 24.
    const auto paintSide = [](QImage picture, int x, int y, QRgb colour) {
        for (int r = 1; r <= 4; ++r)
            picture.setPixel(5 * x + 5, 5 * y + r, colour);
        return picture;
    };
    // The red taken off one cell of the answer's way.
    int onWayX = -1, onWayY = -1;
    // Takes the first answer cell in row order that is neither corner, where the way starts and
    // ends; word 23 would be cell (3,2).
    for (int i = 0; i < 100 && onWayX < 0; ++i)
        if ((maze.cells[i] & ANS_MASK) && i > 0 && i < 99) {
            onWayX = i % 10;
            onWayY = i / 10;
        }
    // In an image with a colour table setPixel takes an index, not a colour, so the pictures are
    // made RGB32 before they are painted.
    QImage cut = answer.convertToFormat(QImage::Format_RGB32);
    for (int r = 1; r <= 4; ++r)
        for (int k = 1; k <= 4; ++k)
            cut.setPixel(5 * onWayX + k, 5 * onWayY + r, qRgb(255, 255, 255));
    QImage scribbled = plain.convertToFormat(QImage::Format_RGB32);
    // Pixel (17, 31) lies inside cell (3,6), away from its walls, and is the position the expected
    // message names.
    scribbled.setPixel(5 * 3 + 2, 5 * 6 + 1, qRgb(0, 0, 0));

    struct Case {
        const char *what;
        QImage picture;
        const char *reason;
    };
    // The passages form a tree: opening a wall joins two cells that are already connected and
    // closes a loop, while a new wall cuts a part off. For the shortened red only the start of the
    // message is compared, since the pixel depends on the grown maze.
    const Case cases[] = {
        {"a wall taken out", paintSide(plain.convertToFormat(QImage::Format_RGB32), wallX, 4, qRgb(255, 255, 255)),
         "the passages go round in a loop"},
        {"a wall put in", paintSide(plain.convertToFormat(QImage::Format_RGB32), openX, 4, qRgb(0, 0, 0)),
         "cannot be reached from the entrance"},
        {"the red cut short", cut, "pixel "},
        {"a black pixel in a cell", scribbled, "pixel (17, 31) is not as the maze's own picture draws it"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.picture.save(dir.filePath("edited.bmp"), "BMP"));
        MazePictureReader reader;
        EXPECT_EQ(MazePictureReader::Kind::badMaze, reader.read(path("edited.bmp")));
        EXPECT_NE(std::string::npos, reader.error().find(c.reason)) << reader.error();
        Tavolix target;
        target.setSize(12, 12, true);
        EXPECT_FALSE(reader.moveInto(target));
        // A refused moveInto must leave the target's own grid in place, here still 12 cells wide.
        EXPECT_EQ(12, target.width);
        EXPECT_FALSE(target.loadFile(path("edited.bmp"))) << "never read as roads";
    }
}

} // namespace
