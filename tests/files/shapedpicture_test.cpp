// SPDX-License-Identifier: MIT
// The picture of a maze cut to a shape: blank outside cells, walls along the
// shape's boundary, and the entrance and the exit opening it or marked inside.
#include "fileerror.h"
#include "mazeends.h"
#include "mazetesting.h"

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Lays a grid by hand from rows of characters, one a cell: 'o' outside, any
// other character inside, with 'E' and 'X' the chosen entrance and exit.
// Passages and answer are added with join().
class Laid {
public:
    Laid(Tavolix &maze, const std::vector<std::string> &rows) : maze(maze)
    {
        maze.setSize(std::max(6, int(rows[0].size())), std::max(6, int(rows.size())), true);
        maze.width = int(rows[0].size());
        maze.height = int(rows.size());
        for (int y = 0; y < maze.height; ++y) {
            for (int x = 0; x < maze.width; ++x) {
                const char c = rows[std::size_t(y)][std::size_t(x)];
                at(x, y) = c == 'o' ? OUTSIDE : c == 'E' ? ENTRANCE : c == 'X' ? EXIT : 0;
            }
        }
        maze.state = msDone;
    }
    // A passage from (x, y) in direction dir, on the answer when answer is set.
    Laid &join(int x, int y, int dir, bool answer)
    {
        const int back = oppositeDir(dir);
        at(x, y) |= CellWord(dir << 4 | (answer ? dir << 8 : 0));
        at(x + dirDx(dir), y + dirDy(dir)) |= CellWord(back << 4 | (answer ? back << 8 : 0));
        return *this;
    }

private:
    CellWord &at(int x, int y) { return maze.cells[std::size_t(y * maze.width + x)]; }
    Tavolix &maze;
};

class ShapedPicture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::vector<std::string> exported(bool withAnswer)
    {
        const std::string file = dir.filePath("maze.bmp").toStdString();
        EXPECT_TRUE(maze.exportPicture(file, withAnswer)) << FileError::text();
        QImageReader reader(dir.filePath("maze.bmp"), "bmp");
        return pictureRows(reader.read());
    }

    QTemporaryDir dir;
    Tavolix maze;
};

TEST_F(ShapedPicture, OutsideCellsAreBlankAndTheShapeIsWalled)
{
    Laid(maze, {"o..o", "....", "...o"})
        .join(1, 0, DIR_RIGHT, false)
        .join(1, 0, DIR_DOWN, true)
        .join(1, 1, DIR_LEFT, true)
        .join(1, 1, DIR_RIGHT, false)
        .join(2, 1, DIR_RIGHT, false)
        .join(0, 1, DIR_DOWN, true)
        .join(0, 2, DIR_RIGHT, true)
        .join(1, 2, DIR_RIGHT, true);
    // 21 x 16 pixels. '#' black, '.' white, 'r' red. The entrance, the first
    // inside cell (1, 0), opens on its left, where the cell is outside; the
    // exit, the last inside cell (2, 2), on its right.
    const std::vector<std::string> plain = {
        ".....###########.....",
        "...............#.....",
        "...............#.....",
        "...............#.....",
        "...............#.....",
        "######....###########",
        "#...................#",
        "#...................#",
        "#...................#",
        "#...................#",
        "#....################",
        "#....................",
        "#....................",
        "#....................",
        "#....................",
        "################.....",
    };
    const std::vector<std::string> answer = {
        ".....###########.....",
        ".....rrrrr.....#.....",
        ".....rrrrr.....#.....",
        ".....rrrrr.....#.....",
        ".....rrrrr.....#.....",
        "######rrrr###########",
        "#rrrrrrrrr..........#",
        "#rrrrrrrrr..........#",
        "#rrrrrrrrr..........#",
        "#rrrrrrrrr..........#",
        "#rrrr################",
        "#rrrrrrrrrrrrrrr.....",
        "#rrrrrrrrrrrrrrr.....",
        "#rrrrrrrrrrrrrrr.....",
        "#rrrrrrrrrrrrrrr.....",
        "################.....",
    };
    EXPECT_EQ(exported(false), plain);
    EXPECT_EQ(exported(true), answer);
}

TEST_F(ShapedPicture, AnEndThatTouchesNoBoundaryIsMarkedInside)
{
    Laid(maze, {"...", ".E.", "..."})
        .join(1, 1, DIR_RIGHT, true)
        .join(2, 1, DIR_DOWN, true)
        .join(1, 1, DIR_UP, false)
        .join(1, 0, DIR_LEFT, false)
        .join(1, 0, DIR_RIGHT, false)
        .join(0, 0, DIR_DOWN, false)
        .join(0, 1, DIR_DOWN, false)
        .join(0, 2, DIR_RIGHT, false);
    // The entrance (1, 1) keeps the frame closed and shows a 2 x 2 black
    // square in its middle, in the answer's red when it is drawn.
    const std::vector<std::string> plain = {
        "################",
        "#..............#",
        "#..............#",
        "#..............#",
        "#..............#",
        "#....#....######",
        "#....#.........#",
        "#....#.##......#",
        "#....#.##......#",
        "#....#.........#",
        "#....######....#",
        "#.........#.....",
        "#.........#.....",
        "#.........#.....",
        "#.........#.....",
        "################",
    };
    const std::vector<std::string> answer = {
        "################",
        "#..............#",
        "#..............#",
        "#..............#",
        "#..............#",
        "#....#....######",
        "#....#rrrrrrrrr#",
        "#....#r##rrrrrr#",
        "#....#r##rrrrrr#",
        "#....#rrrrrrrrr#",
        "#....######rrrr#",
        "#.........#rrrrr",
        "#.........#rrrrr",
        "#.........#rrrrr",
        "#.........#rrrrr",
        "################",
    };
    EXPECT_EQ(exported(false), plain);
    EXPECT_EQ(exported(true), answer);
}

TEST_F(ShapedPicture, EntranceAndExitOpenOnTheirFirstBoundarySide)
{
    // Sides: 'L' left, 'U' up, 'R' right, 'D' down, '-' none (a mark inside).
    struct Case {
        const char *name;
        std::vector<std::string> cells;
        int entranceX, entranceY;
        char entranceSide;
        int exitX, exitY;
        char exitSide;
    };
    const Case cases[] = {
        {"whole rectangle", {"...", "...", "..."}, 0, 0, 'L', 2, 2, 'R'},
        {"chosen on the top and bottom edges", {".E.", "...", ".X."}, 1, 0, 'U', 1, 2, 'D'},
        {"chosen on the right and left edges", {"...", "X.E", "..."}, 2, 1, 'R', 0, 1, 'L'},
        {"chosen in the corners the other way", {"..E", "...", "X.."}, 2, 0, 'U', 0, 2, 'D'},
        {"the middle", {"...", ".E.", "..."}, 1, 1, '-', 2, 2, 'R'},
        {"cut corners move the defaults", {"oo.", "...", ".oo"}, 2, 0, 'L', 0, 2, 'R'},
        {"an outside neighbour is a boundary", {"...", ".o.", "EX."}, 0, 2, 'L', 1, 2, 'D'},
        {"next to a hole", {"....", ".Eo.", "..X.", "...."}, 1, 1, 'R', 2, 2, 'U'},
        {"one inside cell", {"ooo", "o.o", "ooo"}, 1, 1, 'L', 1, 1, 'R'},
    };
    const auto sideOf = [](const MazeEnd &end) {
        switch (end.side) {
        case DIR_LEFT: return 'L';
        case DIR_UP: return 'U';
        case DIR_RIGHT: return 'R';
        case DIR_DOWN: return 'D';
        }
        return '-';
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Laid(maze, c.cells);
        const MazeEnd entrance = MazeEnds::entrance(maze), exit = MazeEnds::exit(maze);
        EXPECT_EQ(entrance.x, c.entranceX);
        EXPECT_EQ(entrance.y, c.entranceY);
        EXPECT_EQ(sideOf(entrance), c.entranceSide);
        EXPECT_EQ(exit.x, c.exitX);
        EXPECT_EQ(exit.y, c.exitY);
        EXPECT_EQ(sideOf(exit), c.exitSide);
    }
    Laid(maze, {"ooo", "ooo", "ooo"});
    EXPECT_FALSE(MazeEnds::entrance(maze).found());
    EXPECT_FALSE(MazeEnds::exit(maze).found());
}

TEST_F(ShapedPicture, TheDefaultEndsChosenByHandDrawTheSameBytes)
{
    // A grown whole rectangle, then the same words with ENTRANCE on the
    // top-left cell and EXIT on the bottom-right one.
    maze.setSize(23, 17, true);
    growMaze(maze, 4);
    ASSERT_EQ(maze.state, msDone);
    for (bool withAnswer : {false, true}) {
        SCOPED_TRACE(withAnswer);
        const std::string file = dir.filePath("maze.bmp").toStdString();
        ASSERT_TRUE(maze.exportPicture(file, withAnswer));
        const QByteArray plain = readBytes(dir.filePath("maze.bmp"));
        maze.cells[0] |= ENTRANCE;
        maze.cells[23 * 17 - 1] |= EXIT;
        ASSERT_TRUE(maze.exportPicture(file, withAnswer));
        EXPECT_EQ(readBytes(dir.filePath("maze.bmp")), plain);
        maze.cells[0] &= CellWord(~ENTRANCE);
        maze.cells[23 * 17 - 1] &= CellWord(~EXIT);
    }
}

} // namespace
