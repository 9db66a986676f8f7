// SPDX-License-Identifier: MIT
// tavolix-batch cutting its grid to a shape, from a picture, a text or the
// roads file, and entering and leaving it at the cells given; run as a
// process, as a script would.
#include "batchtool.h"
#include "fileerror.h"
#include "mazecheck.h"
#include "pictureshape.h"
#include "tavolix.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <array>

#include <sys/stat.h>

namespace {

// Each test runs the tool in its fixture's own temporary folder and checks the exit status, the
// exact messages and the files left there. Roads files the tool saved are then loaded into a
// Tavolix model, whose cells are held against a mask computed here or which is grown again with
// the run's seed and exported for a byte comparison. The files in the folder carry the state from
// step to step, so inputs must be written and closed before a run, and a run's status is asserted
// before its files are read.
constexpr QRgb white = 0xFFFFFFFFu, black = 0xFF000000u, red = 0xFFFF0000u;

// The conversion to RGB32 gives every pixel an alpha of 0xFF, so pixel() can be compared directly
// with the colour constants above. A file that cannot be read gives a null image, which a check of
// the size catches before pixels are looked at.
QImage picture(const QString &path)
{
    QImageReader reader(path, "bmp");
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// The roads file the tool saved, loaded into a model.
void load(Tavolix &maze, const QString &path)
{
    // A failed ASSERT leaves only this helper; the calling test goes on with the model as it
    // stands.
    ASSERT_TRUE(maze.loadFile(path.toStdString())) << FileError::text();
}

// The comma and space in front are part of the match: without them a count of 12 would also be
// found inside "112 cells taken in".
std::string takenIn(int n)
{
    return ", " + std::to_string(n) + " cells taken in, ";
}

TEST_F(BatchTool, ShapeMistakesAreRefusedWithTheReasonAndNothingWritten)
{
    // With 200 pixels spread over 40 cells, a cell is 5 pixels wide. The disc ends at pixel 190,
    // so row 39, which starts at pixel 195, lies outside it, as does the corner cell 0,0. The
    // cases for cells outside the shape rest on this.
    writeDiscs(at("disc.png"), {200, 200}, {{100, 100, 90}});
    writeDiscs(at("white.png"), {50, 50}, {});
    {
        // A photo whose end was lost: the reader would fill the rest in grey.
        QImage photo(200, 200, QImage::Format_RGB32);
        photo.fill(Qt::white);
        // The painter is a temporary that ends with this statement, so the drawing is finished
        // before the image is saved.
        QPainter(&photo).fillRect(20, 20, 160, 160, Qt::black);
        ASSERT_TRUE(photo.save(at("whole.jpg"), "JPEG"));
        // The cut file is not closed by hand: its destructor flushes and closes it at the end of
        // this block, before the tool runs.
        QFile whole(at("whole.jpg")), cut(at("cut.jpg"));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly));
        cut.write(whole.readAll().chopped(200));
        whole.close();
        // No case names the whole photo; only the cut copy stays in the folder.
        whole.remove();
    }
    QFile notes(at("notes.png"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture");
    notes.close();
    // Taken once all inputs exist. It holds names only, so comparing with it shows files added or
    // removed, not files rewritten.
    const QStringList before = files();

    struct Case {
        QStringList args;
        // 1 is expected where the picture file itself cannot be read, 2 where the arguments, or
        // the shape they would give, are at fault.
        int status;
        std::string message;
    };
    // Cells count from 0, so column 40 is the first one off a grid 40 wide. The cases with 19,19
    // and 0,0 give only one end and collide with the default of the other. The last letter of the
    // emoji text takes two UTF-16 units, yet the message has to name it as one code point.
    const Case cases[] = {
        {{"--size", "40x40", "--entrance", "40,3"}, 2,
         "--entrance 40,3 is off the 40 x 40 grid (columns 0 to 39, rows 0 to 39)"},
        {{"--size", "30x20", "--exit", "3,20"}, 2, "--exit 3,20 is off the 30 x 20 grid (columns 0 to 29, rows 0 to 19)"},
        {{"--size", "40x40", "--shape", "disc.png", "--entrance", "0,0"}, 2,
         "--entrance 0,0 is a cell outside the shape"},
        {{"--size", "40x40", "--shape", "disc.png", "--exit", "20,39"}, 2, "--exit 20,39 is a cell outside the shape"},
        {{"--size", "20x20", "--entrance", "19,19"}, 2,
         "--entrance 19,19 is the cell the maze is left by; give --exit another cell"},
        {{"--size", "20x20", "--exit", "0,0"}, 2,
         "--exit 0,0 is the cell the maze is entered by; give --entrance another cell"},
        {{"--size", "20x20", "--entrance", "4,5", "--exit", "4,5"}, 2,
         "--entrance and --exit are both the cell 4,5: the exit cannot be the entrance"},
        {{"--shape", "disc.png", "--shape-text", "A"}, 2,
         "--shape and --shape-text cannot be used together: the grid has one shape"},
        {{"--shape", "white.png"}, 2,
         "--shape white.png gives no shape: the picture has no dark part as large as half a cell"},
        {{"--shape", "cut.jpg"}, 1, "cannot read cut.jpg: the picture's data ends early: the file is cut short"},
        {{"--size", "20x20", "--shape-invert"}, 2,
         "--shape-invert inverts the picture of --shape, which was not given"},
        {{"--shape-text", "AB", "--font", "No Such Family"}, 2,
         "cannot draw --shape-text: no font family named \"No Such Family\""},
        {{"--shape-text", " "}, 2, "cannot draw --shape-text: no text to draw"},
        {{"--shape-text", "はると😀"}, 2, "cannot draw --shape-text: the font IPAPGothic has no letter for 😀 (U+1F600)"},
        {{"--size", "40x40", "--shape", "disc.png", "--answer", "disc.png"}, 2,
         "--answer disc.png would replace --shape disc.png, the picture of its shape"},
        {{"--shape", "missing.png"}, 1, "cannot read missing.png: cannot open: No such file or directory"},
        {{"--shape", "notes.png"}, 1, "cannot read notes.png: Unsupported image format"},
    };
    for (const Case &c : cases) {
        // All three kinds of output are asked for in every case, so that a file written before the
        // mistake is noticed would show up in the folder.
        const Result r = run(c.args + QStringList{"--maze", "m.bmp", "--save-roads", "r.bmp", "--pdf", "b.pdf"});
        EXPECT_EQ(r.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "tavolix-batch: " + c.message + "\n");
        EXPECT_EQ(files(), before);
    }
}

// The run must come back by itself with a message and status 1; a crash or an endless wait would
// fail the test in its own way.
TEST_F(BatchTool, AShapePictureThatReachesOutsideIsRefusedNotFollowed)
{
    // Before the check the first overflowed the tool's stack (status 139)
    // and the second waited for a writer without end.
    QFile self(at("self.svg"));
    ASSERT_TRUE(self.open(QIODevice::WriteOnly));
    self.write(R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
               R"(width="100" height="100"><image width="100" height="100" xlink:href="self.svg"/></svg>)");
    self.close();
    // Opening a pipe for reading blocks until something opens it for writing, and nothing here
    // does, so the tool has to look at the kind of file before it opens it.
    ASSERT_EQ(::mkfifo(at("pipe").toLocal8Bit().constData(), 0600), 0);
    struct Case {
        const char *shape;
        std::string message;
    };
    const Case cases[] = {
        {"self.svg", "cannot read self.svg: the SVG picture tries to read another file: self.svg"},
        {"pipe", "cannot read pipe: not a file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shape);
        const Result r = run({"--size", "20x20", "--shape", c.shape, "--maze", "m.bmp"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "tavolix-batch: " + c.message + "\n");
        EXPECT_FALSE(QFile::exists(at("m.bmp")));
    }
}

// The mask is computed in this process from the same picture and grid size, then used to judge
// both the roads files and the pictures of the run.
TEST_F(BatchTool, APictureShapeHoldsEveryMazeOfTheRun)
{
    writeDiscs(at("disc.png"), {400, 400}, {{200, 200, 190}});
    std::string reason;
    const ShapeMask disc = shapeFromPicture(at("disc.png").toStdString(), 40, 40, reason);
    ASSERT_EQ(disc.size(), 1600u) << reason;
    const int inside = int(std::count(disc.begin(), disc.end(), 1));
    // The disc's radius of 190 pixels is 19 cells, an area of about 1134 cells. The wide bounds
    // leave room for how cells on the rim are counted, but rule out an empty or a full mask.
    ASSERT_GT(inside, 1100);
    ASSERT_LT(inside, 1400);

    // Two mazes from seed 5 use the seeds 5 and 6, and each output name gets the maze's number
    // before its ending, as in r-1.bmp.
    const Result r = run({"--size", "40x40", "--shape", "disc.png", "--seed", "5", "--count", "2", "--save-roads",
                          "r.bmp", "--maze", "m.bmp"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // rfind with position 0 can match only at the start, so this tests that the output begins with
    // the text.
    EXPECT_EQ(r.out.rfind("maze 1: 40x40, seed 5" + takenIn(inside), 0), 0u) << r.out;
    EXPECT_NE(r.out.find("maze 2: 40x40, seed 6" + takenIn(inside)), std::string::npos) << r.out;

    for (const char *roads : {"r-1.bmp", "r-2.bmp"}) {
        Tavolix saved;
        load(saved, at(roads));
        ASSERT_EQ(saved.width, 40);
        // isOutside and the mask say opposite things: a cell inside the disc has mask 1 and
        // isOutside false. Equal values are therefore the disagreements, and each adds one.
        int differing = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                differing += saved.isOutside(x, y) == bool(disc[std::size_t(y * 40 + x)]);
        EXPECT_EQ(differing, 0) << roads;
    }

    for (const char *maze : {"m-1.bmp", "m-2.bmp"}) {
        const QImage img = picture(at(maze));
        // A cell takes 5 pixels and one more line closes the grid: 40 * 5 + 1 = 201.
        ASSERT_EQ(img.size(), QSize(201, 201));
        // The corners of the grid are outside: no wall between their cells.
        for (const QPoint corner : {QPoint(0, 0), QPoint(180, 0), QPoint(0, 180), QPoint(180, 180)})
            for (int y = 0; y <= 20; ++y)
                for (int x = 0; x <= 20; ++x)
                    ASSERT_EQ(img.pixel(corner + QPoint(x, y)), white) << maze << " at " << x << "," << y;
        // A wall runs where the middle row first meets the disc.
        int first = 0;
        // The loop needs an inside cell in row 20 to stop, which the disc gives as it crosses the
        // middle of the picture. Row 20 covers pixels 100 to 105, so height 102 is clear of the
        // horizontal walls. If the first inside cell were 1, pixel 5 would be its left wall and
        // pixel 2 the white ground before it.
        while (disc[std::size_t(20 * 40 + first)] == 0)
            ++first;
        EXPECT_EQ(img.pixel(5 * first, 102), black) << maze;
        EXPECT_EQ(img.pixel(5 * first - 3, 102), white) << maze;
    }
    // The shape is shared but the seeds differ, so equal files would mean that one maze was drawn
    // twice.
    EXPECT_NE(bytes("m-1.bmp"), bytes("m-2.bmp"));
}

// The mask here is that of the picture as drawn, not inverted. A cell of the disc must now be
// outside, so this time unequal values are the disagreements.
TEST_F(BatchTool, AnInvertedPictureShapeIsTheGroundAroundTheFigure)
{
    writeDiscs(at("disc.png"), {400, 400}, {{200, 200, 120}});
    std::string reason;
    const ShapeMask disc = shapeFromPicture(at("disc.png").toStdString(), 40, 40, reason);
    ASSERT_EQ(disc.size(), 1600u) << reason;
    const Result r = run({"--size", "40x40", "--shape", "disc.png", "--shape-invert", "--seed", "3", "--save-roads",
                          "r.bmp"});
    ASSERT_EQ(r.status, 0) << r.err;
    Tavolix saved;
    load(saved, at("r.bmp"));
    int differing = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            differing += saved.isOutside(x, y) != bool(disc[std::size_t(y * 40 + x)]);
    EXPECT_EQ(differing, 0);
    // The corner is far from the disc and so belongs to the ground that the maze now fills.
    EXPECT_FALSE(saved.isOutside(0, 0));
}

TEST_F(BatchTool, ATextShapeTakesInEveryInsideCell)
{
    const Result r = run({"--size", "60x30", "--shape-text", "AB", "--seed", "2", "--save-roads", "r.bmp", "--answer",
                          "a.bmp"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    // The letters were joined into one part; the same roads and seed grow the
    // same maze in the model, with every inside cell taken in.
    Tavolix maze;
    load(maze, at("r.bmp"));
    EXPECT_EQ(maze.checkShape().problem, ShapeCheck::Ok);
    const std::int64_t inside = maze.insideCount();
    // The grid has 1800 cells. The bounds only make sure that the letters have some body and leave
    // ground around them.
    EXPECT_GT(inside, 300);
    EXPECT_LT(inside, 1500);
    EXPECT_TRUE(maze.isOutside(0, 0));
    EXPECT_EQ(r.out.rfind("maze 1: 60x30, seed 2" + takenIn(int(inside)), 0), 0u) << r.out;
    // The loaded model brings the shape; growing it with the seed of the run repeats the maze, so
    // the checks below examine the tool's result without reading it back from a picture.
    growWithSeed(maze, 2);
    EXPECT_EQ(maze.grownCount, inside);
    EXPECT_EQ(wordFaults(maze), "");
    EXPECT_EQ(treeFaults(maze), "");
    EXPECT_EQ(answerFaults(maze), "");
    // The export is asserted because bytes() gives an empty array for a file it cannot open, and
    // two such arrays would compare as equal.
    ASSERT_TRUE(maze.exportPicture(at("model.bmp").toStdString(), true)) << FileError::text();
    EXPECT_EQ(bytes("model.bmp"), bytes("a.bmp"));
}

// No ends are given, so the tool picks them from the shape. Only the columns are checked: the
// entrance must lie in the leftmost inside column and the exit in the rightmost, in whatever row.
TEST_F(BatchTool, ANameIsEnteredAtItsFirstLetterAndLeftAtItsLast)
{
    const Result r = run({"--size", "128x80", "--shape-text", "はると", "--seed", "1", "--save-roads", "r.bmp"});
    ASSERT_EQ(r.status, 0) << r.err;
    Tavolix maze;
    load(maze, at("r.bmp"));
    ASSERT_EQ(maze.checkShape().problem, ShapeCheck::Ok);
    // Both start beyond the opposite edge, so the first inside cell found replaces them.
    int left = maze.width, right = -1;
    for (int y = 0; y < maze.height; ++y)
        for (int x = 0; x < maze.width; ++x)
            if (!maze.isOutside(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    int ex, ey, xx, xy;
    maze.entranceCell(ex, ey);
    maze.exitCell(xx, xy);
    EXPECT_EQ(ex, left);
    EXPECT_EQ(xx, right);
}

TEST_F(BatchTool, AShapeInPartsGrowsOnlyJoined)
{
    // The discs cover pixels 10 to 90 and 110 to 190. On a grid 40 wide the gap of 20 pixels is 4
    // cells, which keeps the parts separate.
    writeDiscs(at("two.png"), {200, 100}, {{50, 50, 40}, {150, 50, 40}});
    Tavolix drawn;
    cutShape(drawn, {"............",
                     ".####..####.",
                     ".####..####.",
                     ".####..####.",
                     "............",
                     "..########..",
                     "..########..",
                     "............",
                     "............",
                     "............"});
    // This road runs along row 2 from column 1 to 4, within the upper left block, and is looked
    // for again after the joining.
    drawn.drawRoadLine(1, 2, 4, 2, true);
    ASSERT_TRUE(drawn.saveFile(at("parts.bmp").toStdString()));

    struct Case {
        QStringList args;
        int parts;
    };
    // The roads file must stay the last case, because the check after the loop reads the j.bmp
    // that the last round left.
    const Case cases[] = {{{"--size", "40x20", "--shape", "two.png"}, 2}, {{"--roads", "parts.bmp"}, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // Taken anew in each round, as the round before leaves its j.bmp in the folder.
        const QStringList before = files();
        const Result apart = run(c.args + QStringList{"--seed", "1", "--maze", "m.bmp"});
        EXPECT_EQ(apart.status, 1);
        EXPECT_EQ(apart.out, "");
        EXPECT_EQ(apart.err, "tavolix-batch: the shape falls into " + std::to_string(c.parts) +
                                 " parts; --join joins them\n");
        EXPECT_EQ(files(), before);

        const Result joined = run(c.args + QStringList{"--join", "--seed", "1", "--save-roads", "j.bmp"});
        ASSERT_EQ(joined.status, 0) << joined.err;
        Tavolix maze;
        load(maze, at("j.bmp"));
        EXPECT_EQ(maze.checkShape().problem, ShapeCheck::Ok);
        EXPECT_EQ(maze.checkShape().parts, 1);
        EXPECT_NE(joined.out.find(takenIn(int(maze.insideCount()))), std::string::npos) << joined.out;
    }
    // The drawn roads stay where the shape keeps them.
    Tavolix maze;
    load(maze, at("j.bmp"));
    // Cell 2,2 lies in the middle of the drawn line, so it must be open to both sides.
    EXPECT_EQ(maze.cellAt(2, 2) & (ROAD_LEFT | ROAD_RIGHT), ROAD_LEFT | ROAD_RIGHT);
}

TEST_F(BatchTool, EntranceAndExitMoveTheAnswersEnds)
{
    const Result r = run({"--size", "20x20", "--seed", "4", "--entrance", "5,0", "--exit", "0,10", "--answer",
                          "a.bmp", "--save-roads", "r.bmp"});
    ASSERT_EQ(r.status, 0) << r.err;
    const QImage img = picture(at("a.bmp"));
    ASSERT_EQ(img.size(), QSize(101, 101));
    // Cell 5,0 starts at pixel 25 and row 10 at pixel 50. The offsets 1 to 4 are the pixels
    // between two wall lines, leaving out the corners, which are shared with other walls.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(img.pixel(25 + i, 0), red) << "the entrance opens the top wall of cell 5,0";
        EXPECT_EQ(img.pixel(0, 50 + i), red) << "the exit opens the left wall of cell 0,10";
        EXPECT_EQ(img.pixel(0, i), black) << "the top-left cell is closed";
        EXPECT_EQ(img.pixel(100, 95 + i), black) << "the bottom-right cell is closed";
    }
    Tavolix maze;
    load(maze, at("r.bmp"));
    int x, y;
    maze.entranceCell(x, y);
    EXPECT_EQ(QPoint(x, y), QPoint(5, 0));
    maze.exitCell(x, y);
    EXPECT_EQ(QPoint(x, y), QPoint(0, 10));
    EXPECT_TRUE(maze.cellAt(5, 0) & ENTRANCE);
    EXPECT_TRUE(maze.cellAt(0, 10) & EXIT);

    // The two default ends swapped, and an entrance that touches no boundary.
    struct Case {
        QStringList ends;
        QPoint entrance, exit;
    };
    // The second case gives no exit, which therefore stays at the default, the last cell 19,19.
    const Case cases[] = {{{"--entrance", "19,19", "--exit", "0,0"}, {19, 19}, {0, 0}},
                          {{"--entrance", "10,10"}, {10, 10}, {19, 19}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ends.join(' ').toStdString());
        const Result ends = run(QStringList{"--size", "20x20", "--seed", "4", "--save-roads", "e.bmp", "--answer",
                                            "e-answer.bmp"} +
                                c.ends);
        ASSERT_EQ(ends.status, 0) << ends.err;
        Tavolix saved;
        load(saved, at("e.bmp"));
        saved.entranceCell(x, y);
        EXPECT_EQ(QPoint(x, y), c.entrance);
        saved.exitCell(x, y);
        EXPECT_EQ(QPoint(x, y), c.exit);
        growWithSeed(saved, 4);
        EXPECT_EQ(answerFaults(saved), "");
        ASSERT_TRUE(saved.exportPicture(at("model.bmp").toStdString(), true)) << FileError::text();
        EXPECT_EQ(bytes("model.bmp"), bytes("e-answer.bmp"));
    }
    // Each round overwrites this file, so it now shows the last case. Cell 10,10 covers pixels 50
    // to 55, with 52,52 in its middle and 51,51 just inside its walls.
    const QImage middle = picture(at("e-answer.bmp"));
    EXPECT_EQ(middle.pixel(52, 52), black) << "the mark inside the entrance cell";
    EXPECT_EQ(middle.pixel(51, 51), red) << "the answer reaches it";
}

// No seed is given, so the pattern accepts any number there; the title and the text go through as
// characters beyond ASCII.
TEST_F(BatchTool, TheShapedPuzzleBookOfTheReadme)
{
    const Result r = run({"--size", "180x118", "--shape-text", "ことり", "--join", "--count", "4", "--pdf", "book.pdf",
                          "--title", "迷路"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(files(), QStringList{"book.pdf"});
    // Every maze of the run is cut to the same shape.
    const QRegularExpression line(QStringLiteral("^maze (\\d): 180x118, seed \\d+, (\\d+) cells taken in, .*$"),
                                  QRegularExpression::MultilineOption);
    QStringList mazes, taken;
    for (auto m = line.globalMatch(QString::fromStdString(r.out)); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        mazes << match.captured(1);
        taken << match.captured(2);
    }
    EXPECT_EQ(mazes, QStringList({"1", "2", "3", "4"})) << r.out;
    // Asserted, since the lines below read the first entry. If that entry occurs 4 times among 4,
    // all the counts are the same.
    ASSERT_EQ(taken.size(), 4);
    EXPECT_EQ(taken.count(taken[0]), 4) << r.out;
    EXPECT_GT(taken[0].toInt(), 1000);
    const QByteArray pdf = bytes("book.pdf");
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // The page tree of a PDF holds its number of pages under this key.
    EXPECT_TRUE(pdf.contains("/Count 8")) << "four mazes and four answers";
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
}

} // namespace
