// SPDX-License-Identifier: MIT
// The shape, the entrance and the exit in the maze file: exact colours over
// whole parts of a cell, which drawings of roads do not have by chance and
// which read as no road by the roads-only rule.
#include "bmp4writer.h"
#include "cellmarks.h"
#include "fileerror.h"
#include "mazetesting.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <utility>

namespace {

// Every cell as one character: '.' inside, 'o' outside, 'E' the entrance,
// 'X' the exit, '?' more than one of these bits.
std::vector<std::string> marksOf(const Tavolix &maze)
{
    std::vector<std::string> rows;
    for (int y = 0; y < maze.height; ++y) {
        std::string row;
        for (int x = 0; x < maze.width; ++x) {
            const CellWord w = maze.cellAt(x, y) & (OUTSIDE | ENTRANCE | EXIT);
            row += w == 0 ? '.' : w == OUTSIDE ? 'o' : w == ENTRANCE ? 'E' : w == EXIT ? 'X' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> unmarked(int w, int h)
{
    return std::vector<std::string>(std::size_t(h), std::string(std::size_t(w), '.'));
}

QByteArray bmpOf(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bytes;
}

// Sets the cell's pixels: cell pixel, right-road pixel, down-road pixel, corner.
void paintCell(QImage &picture, int x, int y, const std::array<QRgb, 4> &colours)
{
    picture.setPixel(2 * x, 2 * y, colours[0]);
    picture.setPixel(2 * x + 1, 2 * y, colours[1]);
    picture.setPixel(2 * x, 2 * y + 1, colours[2]);
    picture.setPixel(2 * x + 1, 2 * y + 1, colours[3]);
}

// Roads drawn with smoothing: black, red and dark blue strokes and curves
// whose edges blend into the paper in greys and pinks.
QImage smoothedRoads(QColor paper)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(paper);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.6));
    p.drawLine(QPointF(1, 2), QPointF(60, 9.5));
    p.drawEllipse(QPointF(30, 26), 18, 14);
    p.setPen(QPen(QColor(255, 0, 0), 2.3));
    QPainterPath curve(QPointF(3, 45));
    curve.cubicTo(QPointF(20, 10), QPointF(40, 60), QPointF(62, 4));
    p.drawPath(curve);
    p.setPen(QPen(QColor(20, 20, 140), 3.1));
    p.drawLine(QPointF(50, 44), QPointF(58, 15));
    p.end();
    return picture;
}

class CellMarksFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::string path(const char *name) const { return dir.filePath(name).toStdString(); }
    bool load(const QByteArray &bytes)
    {
        if (!writeBytes(dir.filePath("in.bmp"), bytes))
            return false;
        maze.setSize(10, 10, true);
        return maze.loadFile(path("in.bmp"));
    }

    QTemporaryDir dir;
    Tavolix maze;
};

TEST_F(CellMarksFile, RoadPicturesLoadWithoutShapeEntranceOrExit)
{
    struct Case {
        std::string name;
        QByteArray bytes;
    };
    std::vector<Case> cases;

    // Files the program wrote before, and the other BMP variants of the reader's tests.
    const QDir seeds(QStringLiteral(TAVOLIX_TEST_DATA "/fuzz-seeds"));
    for (const QString &name : seeds.entryList({"*.bmp"}, QDir::Files, QDir::Name))
        cases.push_back({name.toStdString(), readBytes(seeds.filePath(name))});

    const QImage smooth = smoothedRoads(Qt::white);
    cases.push_back({"smoothed roads, 24 bits", bmpOf(smooth)});
    cases.push_back({"smoothed roads, 8-bit palette of the picture's own colours",
                     bmpOf(smooth.convertToFormat(QImage::Format_Indexed8))});
    cases.push_back({"smoothed roads, 4 bits of the standard table", Bmp4Writer::encode(smooth)});

    // Black roads on white, every corner pixel any colour of the standard
    // table, the three mark colours among them.
    QImage corners(40, 30, QImage::Format_RGB32);
    corners.fill(Qt::white);
    std::mt19937 random(19);
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool road = (x * 7 + y * 3) % 5 < 2;
            const QRgb ink = qRgb(0, 0, 0), paper = qRgb(255, 255, 255);
            paintCell(corners, x, y,
                      {road ? ink : paper, (road && x % 3) ? ink : paper, (road && y % 2) ? ink : paper,
                       Bmp4Writer::palette()[random() % 16]});
        }
    }
    cases.push_back({"odd corner colours, 4 bits", Bmp4Writer::encode(corners)});
    cases.push_back({"odd corner colours, 24 bits", bmpOf(corners)});

    // Paper of the entrance's or the exit's colour: every empty cell would be
    // marked, so none is.
    cases.push_back({"smoothed roads on cyan paper", bmpOf(smoothedRoads(QColor(CellMarks::entranceColour)))});
    cases.push_back({"smoothed roads on yellow paper", bmpOf(smoothedRoads(QColor(CellMarks::exitColour)))});
    // Every cell outside would leave no maze at all.
    QImage magenta(24, 20, QImage::Format_RGB32);
    magenta.fill(CellMarks::outsideColour);
    cases.push_back({"all magenta", bmpOf(magenta)});

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(load(c.bytes)) << FileError::text();
        EXPECT_EQ(marksOf(maze), unmarked(maze.width, maze.height));
        // The same roads as the roads-only rule reads, where Qt reads the
        // pixels as the loader does (run-length gaps and wide bit fields aside).
        if (c.name.find("rle") == std::string::npos && c.name.find("bitfields") == std::string::npos) {
            EXPECT_EQ(roadsOf(maze), roadsByQt(c.bytes));
        }
    }
}

TEST_F(CellMarksFile, OnlyExactColoursOverTheWholeMarkMakeOne)
{
    // A 6 x 6 grid with a road along cell row 3 and one down cell column 2,
    // crossing at cell (2, 3), whose four pixels each case paints.
    const QRgb ink = qRgb(0, 0, 0), paper = qRgb(255, 255, 255);
    const QRgb out = CellMarks::outsideColour, in = CellMarks::entranceColour, ex = CellMarks::exitColour;
    struct Case {
        const char *name;
        std::array<QRgb, 4> pixels; // cell, right road, down road, corner
        char mark;
    };
    const Case cases[] = {
        {"all four magenta", {out, out, out, out}, 'o'},
        {"magenta but the corner", {out, out, out, paper}, '.'},
        {"magenta but the down road", {out, out, ink, out}, '.'},
        {"almost magenta", {qRgb(254, 0, 255), qRgb(254, 0, 255), qRgb(254, 0, 255), qRgb(254, 0, 255)}, '.'},
        {"cyan cell and corner over roads", {in, ink, ink, in}, 'E'},
        {"all four cyan", {in, in, in, in}, 'E'},
        {"cyan cell pixel only", {in, ink, ink, paper}, '.'},
        {"cyan corner only", {ink, ink, ink, in}, '.'},
        {"cyan cell pixel, yellow corner", {in, ink, ink, ex}, '.'},
        {"yellow cell and corner over roads", {ex, ink, ink, ex}, 'X'},
        {"almost yellow", {qRgb(255, 254, 0), ink, ink, qRgb(255, 254, 0)}, '.'},
        {"magenta cell and corner", {out, ink, ink, out}, '.'},
    };
    const std::vector<std::string> cut = {"008000", "00c000", "004000", "210231", "008000", "004000"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage picture(12, 12, QImage::Format_RGB32);
        picture.fill(Qt::white);
        for (int x = 0; x < 6; ++x)
            paintCell(picture, x, 3, {ink, x < 5 ? ink : paper, paper, paper});
        for (int y = 0; y < 6; ++y)
            paintCell(picture, 2, y, {ink, y == 3 ? ink : paper, y < 5 ? ink : paper, paper});
        paintCell(picture, 2, 3, c.pixels);
        const QByteArray bytes = bmpOf(picture);
        ASSERT_TRUE(load(bytes)) << FileError::text();
        std::vector<std::string> expected = unmarked(6, 6);
        expected[3][2] = c.mark;
        EXPECT_EQ(marksOf(maze), expected);
        // An outside cell loses the roads that its neighbours' pixels give it;
        // every other mark leaves the roads as the roads-only rule reads them.
        EXPECT_EQ(roadsOf(maze), c.mark == 'o' ? cut : roadsByQt(bytes));
    }
}

// A 12 x 9 grid cut to a ring with a notch, roads up to the shape's edge,
// the entrance and the exit on inner cells with roads through them.
void shapedGrid(Tavolix &maze, bool withEntranceAndExit)
{
    maze.setSize(12, 9, true);
    maze.drawRoadLine(1, 1, 10, 1, true);
    maze.drawRoadLine(1, 1, 1, 7, true);
    maze.drawRoadLine(1, 7, 10, 7, true);
    maze.drawRoadLine(10, 7, 10, 1, true);
    maze.drawRoadLine(3, 4, 8, 4, true);
    const auto cut = [&](int x, int y) { maze.cells[std::size_t(y * 12 + x)] = OUTSIDE; };
    for (int x = 0; x < 12; ++x) {
        cut(x, 0);
        cut(x, 8);
    }
    for (int y = 0; y < 9; ++y) {
        cut(0, y);
        cut(11, y);
    }
    for (int y = 3; y <= 5; ++y)
        for (int x = 5; x <= 6; ++x)
            cut(x, y);
    // The inner roads that reached the hole lose their facing bits.
    maze.cells[4 * 12 + 4] &= CellWord(~ROAD_RIGHT);
    maze.cells[4 * 12 + 7] &= CellWord(~ROAD_LEFT);
    if (withEntranceAndExit) {
        maze.cells[7 * 12 + 3] |= ENTRANCE;
        maze.cells[4 * 12 + 8] |= EXIT;
    }
}

std::vector<CellWord> keptWords(const Tavolix &maze)
{
    std::vector<CellWord> words;
    for (int y = 0; y < maze.height; ++y)
        for (int x = 0; x < maze.width; ++x)
            words.push_back(maze.cellAt(x, y) & (ROAD_MASK | OUTSIDE | ENTRANCE | EXIT));
    return words;
}

TEST_F(CellMarksFile, ShapeEntranceAndExitLoadBackAndReadAsTheSameRoadsWithoutThem)
{
    for (bool chosen : {true, false}) {
        SCOPED_TRACE(chosen ? "entrance and exit chosen" : "default entrance and exit");
        Tavolix shaped;
        shapedGrid(shaped, chosen);
        ASSERT_TRUE(shaped.saveFile(path("shaped.bmp")));
        const QByteArray bytes = readBytes(dir.filePath("shaped.bmp"));

        // Still our own 4-bit layout with the standard table.
        ASSERT_EQ(bytes.size(), 118 + 12 * 18);
        EXPECT_EQ(bytes.mid(54, 64), Bmp4Writer::encode(QImage(2, 2, QImage::Format_RGB32)).mid(54, 64));
        // Read by the roads-only rule, the marks are no roads.
        EXPECT_EQ(roadsByQt(bytes), roadsOf(shaped));

        ASSERT_TRUE(load(bytes)) << FileError::text();
        EXPECT_EQ(keptWords(maze), keptWords(shaped));
        EXPECT_EQ(marksOf(maze)[7], chosen ? "o..E.......o" : "o..........o");
        EXPECT_EQ(marksOf(maze)[4], chosen ? "o....oo.X..o" : "o....oo....o");
    }
}

// Words that carry an end's bit on two cells (written from outside the
// model) are saved as the ends the maze has, so that the file opens with the
// same entrance and exit: the first ENTRANCE and the last EXIT.
TEST_F(CellMarksFile, EndBitsOnTwoCellsAreSavedAsTheEffectiveEnds)
{
    Tavolix doubled;
    shapedGrid(doubled, true);
    doubled.cells[7 * 12 + 9] |= ENTRANCE; // after (3, 7): not the entrance
    doubled.cells[2 * 12 + 2] |= EXIT;     // before (8, 4): not the exit
    int entranceX, entranceY, exitX, exitY;
    doubled.entranceCell(entranceX, entranceY);
    doubled.exitCell(exitX, exitY);
    ASSERT_EQ(std::pair(entranceX, entranceY), std::pair(3, 7));
    ASSERT_EQ(std::pair(exitX, exitY), std::pair(8, 4));
    ASSERT_TRUE(doubled.saveFile(path("doubled.bmp")));
    ASSERT_TRUE(load(readBytes(dir.filePath("doubled.bmp")))) << FileError::text();
    int x, y;
    maze.entranceCell(x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(3, 7));
    maze.exitCell(x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(8, 4));
    Tavolix single;
    shapedGrid(single, true);
    EXPECT_EQ(keptWords(maze), keptWords(single)) << "one mark each, where the ends are";
}

TEST_F(CellMarksFile, MarksPaintedInAPaintProgramLoad)
{
    // A file the program wrote, then painted over: magenta over whole cells
    // (the brush also half covers the cells of column 3, which stay inside),
    // a cyan 2 x 2 dot on cell (5, 1) and yellow on the cell and corner
    // pixels of cell (8, 4), whose roads stay.
    Tavolix source;
    source.setSize(10, 6, true);
    source.drawRoadLine(0, 2, 9, 2, true);
    source.drawRoadLine(5, 0, 5, 5, true);
    source.drawRoadLine(8, 2, 8, 5, true);
    source.drawRoadLine(6, 4, 9, 4, true);
    ASSERT_TRUE(source.saveFile(path("roads.bmp")));
    QImage painted(dir.filePath("roads.bmp"));
    ASSERT_FALSE(painted.isNull());
    painted = painted.convertToFormat(QImage::Format_RGB32);
    {
        QPainter p(&painted);
        p.fillRect(0, 0, 7, 12, QColor(CellMarks::outsideColour));
        p.fillRect(10, 2, 2, 2, QColor(CellMarks::entranceColour));
    }
    painted.setPixel(16, 8, CellMarks::exitColour);
    painted.setPixel(17, 9, CellMarks::exitColour);

    const std::vector<std::string> marks = {
        "ooo.......", "ooo..E....", "ooo.......", "ooo.......", "ooo.....X.", "ooo.......",
    };
    const std::vector<std::string> roads = {
        "0000080000", "0000040000", "00023b33b1", "00000c00c0", "00000c23f1", "0000040040",
    };
    struct Case {
        const char *name;
        QImage picture;
    };
    const Case cases[] = {
        {"24 bits", painted},
        {"32 bits with alpha", painted.convertToFormat(QImage::Format_ARGB32)},
        {"8-bit palette", painted.convertToFormat(QImage::Format_Indexed8)},
        {"4 bits of the standard table", painted},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes =
            std::string(c.name).starts_with("4 bits") ? Bmp4Writer::encode(c.picture) : bmpOf(c.picture);
        ASSERT_TRUE(load(bytes)) << FileError::text();
        EXPECT_EQ(marksOf(maze), marks);
        EXPECT_EQ(roadsOf(maze), roads);
    }
}

} // namespace
