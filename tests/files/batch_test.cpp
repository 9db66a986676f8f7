// SPDX-License-Identifier: MIT
// tavolix-batch run as a process, as a script would run it.
#include "batchtool.h"
#include "fileerror.h"
#include "tavolix.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <queue>
#include <set>

#include <unistd.h>

namespace {

// Runs without --seed, back to back (several within one second), each grow
// a maze of their own and tell a seed that grows it again.
TEST_F(BatchTool, RunsWithoutASeedGrowDifferentMazes)
{
    // Sets keep equal entries once, so a size of 3 at the end means that no two of the three runs
    // gave the same picture or the same seed.
    std::set<QByteArray> mazes;
    std::set<std::string> seeds;
    for (const char *name : {"m1.bmp", "m2.bmp", "m3.bmp"}) {
        const Result r = run({"--size", "30x20", "--maze", name});
        ASSERT_EQ(r.status, 0) << r.err;
        mazes.insert(bytes(name));
        // The text ", seed " is 7 characters long, so from is the seed's first digit, and the seed
        // runs up to the next comma.
        const std::size_t from = r.out.find(", seed ") + 7;
        seeds.insert(r.out.substr(from, r.out.find(',', from) - from));
    }
    EXPECT_EQ(mazes.size(), 3u) << "two runs grew the same maze";
    EXPECT_EQ(seeds.size(), 3u);
    const std::string again = *seeds.begin();
    const Result r = run({"--size", "30x20", "--seed", QString::fromStdString(again), "--maze", "again.bmp"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The sets do not remember which seed grew which picture, so the new picture only has to be
    // one of the three.
    EXPECT_EQ(mazes.count(bytes("again.bmp")), 1u) << "the seed told does not grow its maze again";
}

// Checks a fixed grade first, in the printed lines, the pictures and the CSV, then a ramp over ten
// mazes. The lines are parsed by toldOf, and the later checks index its result from 0.
TEST_F(BatchTool, DifficultyRampAndStats)
{
    // One grade for every maze: each line tells it, with a seed that grows
    // the same maze again without --difficulty.
    Result r = run({"--size", "20x20", "--seed", "11", "--count", "4", "--difficulty", "4", "--maze", "d.bmp",
                    "--stats", "s.csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<Told> told = toldOf(r.out);
    ASSERT_EQ(told.size(), 4u) << r.out;
    for (const Told &t : told)
        EXPECT_EQ(t.grade, 4) << r.out;
    EXPECT_NE(r.out.find("maze 1: 20x20, seed "), std::string::npos);
    EXPECT_NE(r.out.find(" decisions, "), std::string::npos);
    EXPECT_NE(r.out.find("\u00d7 the shortest), "), std::string::npos);
    // told[2] is maze 3, whose picture the counted run named d-3.bmp. Without --count the new run
    // writes again.bmp under its plain name.
    r = run({"--size", "20x20", "--seed", QString::fromStdString(told[2].seed), "--maze", "again.bmp"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(bytes("again.bmp"), bytes("d-3.bmp"));
    EXPECT_EQ(toldOf(r.out).at(0).grade, 4) << r.out;

    // The CSV: a header and a row a maze, the grade and seed as on the lines.
    const QList<QByteArray> rows = bytes("s.csv").trimmed().split('\n');
    // A header and four mazes make 5 rows. Without trimmed() the newline at the end would split
    // off an empty sixth.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_TRUE(rows[0].startsWith("maze,seed,grade,wanted,growings,answer_cells,shortest_cells,decisions,")) << rows[0].constData();
    for (int i = 1; i <= 4; ++i) {
        const QList<QByteArray> f = rows[i].split(',');
        ASSERT_EQ(f.size(), 15) << rows[i].constData();
        EXPECT_EQ(f[0].toInt(), i);
        // Row 0 is the header, so row i belongs to maze i, which is told[i - 1].
        EXPECT_EQ(f[1].toStdString(), told[std::size_t(i - 1)].seed);
        // By the header, column 2 is the grade the maze has and column 3 the one wanted; under
        // --difficulty 4 they agree.
        EXPECT_EQ(f[2].toInt(), 4);
        EXPECT_EQ(f[3].toInt(), 4);
    }

    // A ramp rises and never falls.
    r = run({"--size", "60x40", "--seed", "3", "--count", "10", "--ramp", "1-5"});
    ASSERT_EQ(r.status, 0) << r.err;
    told = toldOf(r.out);
    ASSERT_EQ(told.size(), 10u);
    // The ends of the ramp are pinned to 1 and 5. Ten mazes share five grades, so neighbours may
    // be equal and the loop below asks only that none is lower than the one before.
    EXPECT_EQ(told.front().grade, 1);
    EXPECT_EQ(told.back().grade, 5);
    for (std::size_t i = 1; i < told.size(); ++i)
        EXPECT_LE(told[i - 1].grade, told[i].grade) << r.out;
}

TEST_F(BatchTool, WithoutAGradeEachMazeIsGrownOnce)
{
    // The seed given grows maze 1 and seed + 1 maze 2, as before; the grade
    // is only told.
    const Result r = run({"--size", "20x20", "--seed", "11", "--count", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<Told> told = toldOf(r.out);
    ASSERT_EQ(told.size(), 2u);
    // Seeds are compared as the text printed: with no grade asked for, maze 2 must tell exactly 11
    // + 1.
    EXPECT_EQ(told[0].seed, "11");
    EXPECT_EQ(told[1].seed, "12");
}

TEST_F(BatchTool, AnswerPictureHasARedPathFromOpeningToOpening)
{
    const Result r = run({"--size", "60x40", "--seed", "7", "--answer", "a.bmp"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // rfind with position 0 can match only at the start, so this asks whether the output begins
    // with the text. 60 x 40 gives the 2400 cells.
    EXPECT_EQ(r.out.rfind("maze 1: 60x40, seed 7, 2400 cells taken in, ", 0), 0u) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);

    QImageReader reader(at("a.bmp"), "bmp");
    const QImage img = reader.read().convertToFormat(QImage::Format_RGB32);
    // A cell takes 5 pixels and one more closes the last: 60 * 5 + 1 = 301 across and 40 * 5 + 1 =
    // 201 down.
    ASSERT_EQ(img.width(), 301);
    ASSERT_EQ(img.height(), 201);
    const QRgb red = qRgb(255, 0, 0);
    // Walk the red pixels from the entrance; the walk must come out at the exit.
    std::vector<char> seen(std::size_t(301 * 201), 0);
    std::queue<QPoint> todo;
    // Pixel (0, 1) is the top of the entrance in the left frame, and its index is 1 * 301 + 0 =
    // 301. It is queued without a look at its colour, which the loop at the end of the test
    // checks.
    todo.push(QPoint(0, 1));
    seen[301] = 1;
    bool reachedExit = false;
    while (!todo.empty()) {
        const QPoint p = todo.front();
        todo.pop();
        // The bottom row of cells lies between the frame lines at y = 195 and y = 200, so its
        // opening in the right frame is y = 196 to 199.
        if (p.x() == 300 && p.y() >= 196 && p.y() <= 199)
            reachedExit = true;
        // Only the four direct neighbours count, so a path whose pieces merely touch at a corner
        // would not pass as joined.
        const QPoint next[] = {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)};
        for (const QPoint &q : next) {
            // The bounds are tested before the index is worked out; x = -1 would otherwise land in
            // the row above.
            if (q.x() < 0 || q.y() < 0 || q.x() > 300 || q.y() > 200 || seen[std::size_t(q.y() * 301 + q.x())])
                continue;
            if (img.pixel(q) != red)
                continue;
            // A pixel is marked when it is queued, not when it is taken out, so that two
            // neighbours cannot both queue it.
            seen[std::size_t(q.y() * 301 + q.x())] = 1;
            todo.push(q);
        }
    }
    EXPECT_TRUE(reachedExit);
    // The openings are red over their full height: y = 1 to 4 on the left, and 200 - y = 199 down
    // to 196 on the right.
    for (int y = 1; y <= 4; ++y) {
        EXPECT_EQ(img.pixel(0, y), red);
        EXPECT_EQ(img.pixel(300, 200 - y), red);
    }
}

TEST_F(BatchTool, SameSeedSameBytesOtherSeedOtherMaze)
{
    // The two lists differ only in the file names, so any difference in the bytes would come from
    // the run itself.
    const QStringList first = {"--size", "50x30", "--seed", "99", "--straightness", "4", "--wall-stop", "3",
                               "--maze", "m1.bmp", "--answer", "a1.bmp"};
    const QStringList again = {"--size", "50x30", "--seed", "99", "--straightness", "4", "--wall-stop", "3",
                               "--maze", "m2.bmp", "--answer", "a2.bmp"};
    ASSERT_EQ(run(first).status, 0);
    ASSERT_EQ(run(again).status, 0);
    // The picture is 251 x 151 pixels of 4 bits. A row needs 126 bytes and is padded to 128, as
    // BMP rows end on a multiple of 4; the header with its 16 colours takes 14 + 40 + 64 = 118.
    EXPECT_EQ(bytes("m1.bmp").size(), 118 + 128 * 151);
    EXPECT_EQ(bytes("m1.bmp"), bytes("m2.bmp"));
    EXPECT_EQ(bytes("a1.bmp"), bytes("a2.bmp"));
    EXPECT_NE(bytes("m1.bmp"), bytes("a1.bmp"));
    ASSERT_EQ(run({"--size", "50x30", "--seed", "100", "--straightness", "4", "--wall-stop", "3", "--maze",
                   "m3.bmp"})
                  .status,
              0);
    EXPECT_NE(bytes("m1.bmp"), bytes("m3.bmp"));
    // Seed 99 again but without --straightness and --wall-stop: were the two options dropped on
    // the way, this picture would equal m1.bmp.
    ASSERT_EQ(run({"--size", "50x30", "--seed", "99", "--maze", "m4.bmp"}).status, 0);
    EXPECT_NE(bytes("m1.bmp"), bytes("m4.bmp")) << "the options must reach the generator";
}

TEST_F(BatchTool, CountNumbersTheNamesAndStepsTheSeed)
{
    const Result r = run({"--size", "20x20", "--seed", "5", "--count", "3", "--maze", "m%d%s.bmp", "--save-roads",
                          "roads"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The number goes before the extension, or at the end of a name without one. The "%d%s" in the
    // name must come through as plain text, not be taken for a format.
    EXPECT_EQ(files(), QStringList({"m%d%s-1.bmp", "m%d%s-2.bmp", "m%d%s-3.bmp", "roads-1", "roads-2", "roads-3"}));
    EXPECT_NE(r.out.find("maze 2: 20x20, seed 6, 400 cells taken in"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("maze 3: 20x20, seed 7, 400 cells taken in"), std::string::npos) << r.out;
    ASSERT_EQ(run({"--size", "20x20", "--seed", "6", "--maze", "single.bmp"}).status, 0);
    // Maze 2 of a count from seed 5 is the maze that seed 6 grows alone, so a single maze of a
    // series can be made again.
    EXPECT_EQ(bytes("m%d%s-2.bmp"), bytes("single.bmp"));
    EXPECT_NE(bytes("m%d%s-1.bmp"), bytes("m%d%s-2.bmp"));
    // After the 118-byte header come 40 rows of 20 bytes, and 20 bytes hold 40 pixels of 4 bits:
    // two pixels a cell each way.
    EXPECT_EQ(bytes("roads-1").size(), 118 + 20 * 40);
}

TEST_F(BatchTool, WithoutSeedEveryMazeOfACountDiffers)
{
    // One process makes all three mazes here, where RunsWithoutASeedGrowDifferentMazes starts a
    // new process for each.
    const Result r = run({"--size", "30x30", "--count", "3", "--maze", "m.bmp"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(bytes("m-1.bmp"), bytes("m-2.bmp"));
    EXPECT_NE(bytes("m-2.bmp"), bytes("m-3.bmp"));
}

TEST_F(BatchTool, StartsFromTheRoadsOfAMazeFile)
{
    Tavolix drawn;
    drawn.setSize(25, 12, false);
    // A road along the whole of row 5 and one down the whole of column 12, crossing at (12, 5).
    drawn.drawRoadLine(0, 5, 24, 5, true);
    drawn.drawRoadLine(12, 0, 12, 11, true);
    ASSERT_TRUE(drawn.saveFile(at("roads.bmp").toStdString()));
    // No --size is given: the 25 x 12 cells, 300 in all, must come from the file.
    const Result r = run({"--roads", "roads.bmp", "--seed", "3", "--save-roads", "again.bmp", "--answer", "a.bmp"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("maze 1: 25x12, seed 3, 300 cells taken in, ", 0), 0u) << r.out;
    // The saved roads are those the maze started from, not the grown maze, so reading and saving
    // gives back the same bytes.
    EXPECT_EQ(bytes("again.bmp"), bytes("roads.bmp"));
    QImageReader reader(at("a.bmp"), "bmp");
    // At 5 pixels a cell and one to close, 25 x 12 cells give 126 x 61.
    EXPECT_EQ(reader.size(), QSize(126, 61));
}

TEST_F(BatchTool, AnOutputOnTheRoadsOrOnAnotherOutputIsRefusedBeforeAnythingIsWritten)
{
    Tavolix drawn;
    drawn.setSize(20, 20, false);
    drawn.drawRoadLine(0, 5, 19, 5, true);
    // The name shape-2.bmp is there to be hit by a numbered output: --maze shape.bmp with --count
    // 3 writes it as maze 2.
    for (const char *name : {"heart.bmp", "shape-2.bmp"})
        ASSERT_TRUE(drawn.saveFile(at(name).toStdString()));
    const QByteArray roads = bytes("heart.bmp");
    ASSERT_TRUE(QFile::link("heart.bmp", at("link.bmp")));
    // A hard link is a second name of the same file with no link to follow, so comparing resolved
    // paths alone would miss it.
    ASSERT_EQ(::link(at("heart.bmp").toLocal8Bit().constData(), at("hard.bmp").toLocal8Bit().constData()), 0);
    // A link to a file not made yet: a save writes through it.
    ASSERT_TRUE(QFile::link("a.svg", at("later.svg")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    // Through this link "alias/../sub/m.bmp" and "sub/m.bmp" name one file that does not exist
    // yet.
    ASSERT_TRUE(QFile::link("sub", at("alias")));
    const auto everything = [&] {
        // QDir lists a link whose target is missing, as later.svg is, only when System is among
        // the filters.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    };
    const QStringList before = everything();

    struct Case {
        QStringList args;
        std::string message;
    };
    const std::string roadsLost = ", the roads it starts from";
    const std::string same = " are the same file: one would replace the other";
    // The roads are named before the shape when an output would hit both, as in the case with
    // hard.bmp. A clash that comes from numbering tells the maze and the name it gets; the last
    // case needs this for --svg alone, since --pdf keeps its name under --count.
    const Case cases[] = {
        {{"--roads", "heart.bmp", "--maze", "heart.bmp"}, "--maze heart.bmp would replace --roads heart.bmp" + roadsLost},
        {{"--roads", "shape-2.bmp", "--count", "3", "--maze", "shape.bmp"},
         "--maze shape.bmp (maze 2: shape-2.bmp) would replace --roads shape-2.bmp" + roadsLost},
        {{"--roads", "heart.bmp", "--pdf", "./heart.bmp"}, "--pdf ./heart.bmp would replace --roads heart.bmp" + roadsLost},
        {{"--roads", at("heart.bmp"), "--answer", "heart.bmp"},
         "--answer heart.bmp would replace --roads " + at("heart.bmp").toStdString() + roadsLost},
        {{"--roads", "link.bmp", "--svg", "heart.bmp"}, "--svg heart.bmp would replace --roads link.bmp" + roadsLost},
        {{"--roads", "heart.bmp", "--answer-svg", "hard.bmp"},
         "--answer-svg hard.bmp would replace --roads heart.bmp" + roadsLost},
        {{"--size", "20x20", "--shape", "heart.bmp", "--maze", "heart.bmp"},
         "--maze heart.bmp would replace --shape heart.bmp, the picture of its shape"},
        {{"--size", "20x20", "--shape", "link.bmp", "--save-roads", "./hard.bmp"},
         "--save-roads ./hard.bmp would replace --shape link.bmp, the picture of its shape"},
        {{"--roads", "heart.bmp", "--shape", "hard.bmp", "--answer", "shape-2.bmp", "--pdf", "link.bmp"},
         "--pdf link.bmp would replace --roads heart.bmp" + roadsLost},
        {{"--size", "20x20", "--maze", "x.bmp", "--answer", "x.bmp"}, "--maze x.bmp and --answer x.bmp" + same},
        {{"--size", "20x20", "--svg", "a.svg", "--answer-svg", "a.svg"}, "--svg a.svg and --answer-svg a.svg" + same},
        {{"--size", "20x20", "--save-roads", "r.bmp", "--answer", "./r.bmp"},
         "--save-roads r.bmp and --answer ./r.bmp" + same},
        {{"--size", "20x20", "--svg", "later.svg", "--answer-svg", "a.svg"},
         "--svg later.svg and --answer-svg a.svg" + same},
        {{"--size", "20x20", "--maze", "sub/m.bmp", "--answer", "alias/../sub/m.bmp"},
         "--maze sub/m.bmp and --answer alias/../sub/m.bmp" + same},
        {{"--size", "20x20", "--count", "2", "--maze", "m.bmp", "--answer", "m.bmp"},
         "--maze m.bmp (maze 1: m-1.bmp) and --answer m.bmp (maze 1: m-1.bmp)" + same},
        {{"--size", "20x20", "--count", "3", "--pdf", "b-3.pdf", "--svg", "b.pdf"},
         "--pdf b-3.pdf and --svg b.pdf (maze 3: b-3.pdf)" + same},
    };
    // The cases share one folder without a reset: each must leave it as it was, which is checked
    // after every run.
    for (const Case &c : cases) {
        const Result r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "tavolix-batch: " + c.message + "\n");
        EXPECT_EQ(bytes("heart.bmp"), roads);
        EXPECT_EQ(everything(), before);
    }
    // The list made by everything() does not go into folders, so sub is looked into by itself.
    EXPECT_TRUE(QDir(at("sub")).isEmpty());
}

TEST_F(BatchTool, SaveRoadsMayWriteTheRoadsBackWhereTheyWereRead)
{
    Tavolix drawn;
    drawn.setSize(20, 20, false);
    drawn.drawRoadLine(0, 5, 19, 5, true);
    ASSERT_TRUE(drawn.saveFile(at("shape-2.bmp").toStdString()));
    const QByteArray roads = bytes("shape-2.bmp");
    // The second run reaches the roads file only through numbering, as the output of maze 2. The
    // plain name shape.bmp is never written.
    for (const QStringList &args : {QStringList{"--roads", "shape-2.bmp", "--save-roads", "./shape-2.bmp"},
                                    QStringList{"--roads", "shape-2.bmp", "--count", "3", "--save-roads", "shape.bmp"}}) {
        const Result r = run(QStringList{"--seed", "1"} + args);
        EXPECT_EQ(r.status, 0) << r.err;
        // Writing over the input is allowed here because --save-roads puts back the same roads, so
        // the bytes cannot change.
        EXPECT_EQ(bytes("shape-2.bmp"), roads);
    }
    EXPECT_EQ(files(), QStringList({"shape-1.bmp", "shape-2.bmp", "shape-3.bmp"}));
}

TEST_F(BatchTool, WrongUsageExitsWithTwo)
{
    // In turn: a size that is refused, an unknown option, an option without its value, a value
    // that is no number, and --roads together with --size. There is no r.bmp, yet the status is 2
    // and not the 1 of an unreadable file, so the options are judged first.
    const QStringList cases[] = {
        {"--size", "5x5"}, {"--bogus"}, {"--count"}, {"--straightness", "x"}, {"--roads", "r.bmp", "--size", "10x10"}};
    for (const QStringList &args : cases) {
        const Result r = run(args);
        EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("tavolix-batch: ", 0), 0u) << r.err;
    }
    const Result bad = run({"--wall-stop", "12"});
    EXPECT_EQ(bad.err, "tavolix-batch: --wall-stop accepts a whole number from 0 to 10, not \"12\"\n");
    // A file name without its option, as when "--maze" is forgotten.
    const Result stray = run({"--size", "20x20", "maze.bmp"});
    EXPECT_EQ(stray.status, 2);
    EXPECT_EQ(stray.err, "tavolix-batch: unexpected argument maze.bmp (see --help)\n");
    // Checked after all the runs above: none of them may leave a file, not even the one with a
    // good --size.
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(BatchTool, HelpPrintsUsage)
{
    // Help that was asked for is a result: it goes to standard output with status 0, where wrong
    // usage writes to standard error and exits with 2.
    const Result r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Usage: tavolix-batch [options]\n", 0), 0u);
    EXPECT_NE(r.out.find("--save-roads FILE"), std::string::npos);
    EXPECT_NE(r.out.find("--shape-invert "), std::string::npos);
}

TEST_F(BatchTool, VersionPrintsTheVersionAndNothingElse)
{
    const Result r = run({"--version"});
    EXPECT_EQ(r.status, 0);
    // The whole output is compared, so a new version number has to be changed here too.
    EXPECT_EQ(r.out, "tavolix-batch 1.0.0\n");
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(BatchTool, UnreadableOrUnwritableFileExitsWithOne)
{
    // The run also asks for --maze m.bmp, and the list at the end of the test has no such file:
    // roads that cannot be read stop the run before it writes.
    const Result missing = run({"--roads", "missing.bmp", "--maze", "m.bmp"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "tavolix-batch: cannot read missing.bmp: cannot open: No such file or directory\n");
    QFile text(at("text.bmp"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("hello, this is no picture at all");
    text.close();
    const Result notBmp = run({"--roads", "text.bmp"});
    EXPECT_EQ(notBmp.status, 1);
    EXPECT_EQ(notBmp.err, "tavolix-batch: cannot read text.bmp: not a BMP picture\n");
    // JSON is read as a maze document, whatever the file's name.
    QFile json(at("other.bmp"));
    ASSERT_TRUE(json.open(QIODevice::WriteOnly));
    // The two spaces before the brace are part of the test: the file must still be taken for JSON
    // and so get the document's message, not "not a BMP picture".
    json.write("  {\"format\": \"something else\"}");
    json.close();
    const Result notDocument = run({"--roads", "other.bmp"});
    EXPECT_EQ(notDocument.status, 1);
    EXPECT_EQ(notDocument.err.rfind("tavolix-batch: cannot read other.bmp: is not a maze document", 0), 0u)
        << notDocument.err;

    const Result noFolder = run({"--size", "10x10", "--seed", "1", "--answer", "no/such/a.bmp"});
    EXPECT_EQ(noFolder.status, 1);
    // Only the start is compared, which leaves the system's reason after "cannot create: " open.
    EXPECT_EQ(noFolder.err.rfind("tavolix-batch: cannot write no/such/a.bmp: cannot create: ", 0), 0u)
        << noFolder.err;
    EXPECT_EQ(files(), (QStringList{"other.bmp", "text.bmp"}));
}

TEST_F(BatchTool, DiskFullLeavesTheOldFileAndNothingHalfWritten)
{
    QFile old(at("big.bmp"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the user's old picture");
    old.close();
    // 1000 x 1000 cells: a 12.5 MB picture; the process may write 1 MB a file.
    const Result r = run({"--size", "1000x1000", "--seed", "2", "--answer", "big.bmp"}, 1 << 20);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("tavolix-batch: cannot write big.bmp: ", 0), 0u) << r.err;
    // The old bytes must survive a write that had already begun, so the new picture may take the
    // old one's place only once it is complete.
    EXPECT_EQ(bytes("big.bmp"), QByteArray("the user's old picture"));
    // A partly written file under another name would show up here.
    EXPECT_EQ(files(), QStringList{"big.bmp"});
}

TEST_F(BatchTool, AFailedWriteSaysWhyAndKeepsTheOldFile)
{
    // 60 x 60 cells: a 7,318-byte maze file, past a 4 KiB file size limit only
    // at its last bytes.
    QFile old(at("r.bmp"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the user's old roads");
    old.close();
    // The file is 118 + 120 * 60 = 7,318 bytes, so the first 4,096 fit and the failure comes late.
    // A tool that checked only its first writes would report success.
    const Result r = run({"--size", "60x60", "--seed", "1", "--save-roads", "r.bmp"}, 4096);
    EXPECT_EQ(r.status, 1);
    // "File too large" is the system's text for EFBIG, the error of a write past the file size
    // limit.
    EXPECT_EQ(r.err, "tavolix-batch: cannot write r.bmp: cannot write: File too large\n");
    EXPECT_EQ(bytes("r.bmp"), QByteArray("the user's old roads"));
    EXPECT_EQ(files(), QStringList{"r.bmp"});
}

TEST_F(BatchTool, AFailedWriteToStandardOutputExitsWithOne)
{
    // /dev/full takes no byte: every write fails with "No space left on device".
    for (const char *args : {"--size 10x10 --seed 1", "--help", "--version"}) {
        // In the script "$0" stands for the tool, and exec puts it in the shell's place, so the
        // status is the tool's own. Standard error is not redirected and still carries the
        // message.
        const Result r = runInShell(QStringLiteral("exec \"$0\" %1 > /dev/full").arg(args));
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_EQ(r.err, "tavolix-batch: cannot write to standard output: No space left on device\n") << args;
    }
}

// An output named by a descriptor the shell opened goes into that descriptor,
// appended as ">>" asked; the log it points at is never replaced.
TEST_F(BatchTool, AnOutputOnStandardOutputIsAppendedToWhatTheShellOpened)
{
    // A link in the test's folder that leads to the descriptor: its name alone does not show that
    // it is standard output.
    ASSERT_EQ(::symlink("/dev/stdout", at("out-link").toLocal8Bit().constData()), 0);
    struct Case {
        const char *option, *target;
        QByteArray magic;
        bool afterTheLine; // the PDF is written once every maze is made
        // The cases that name no grid use this one.
        const char *grid = "square";
    };
    // The magic is how each kind of output begins. With --save-roads it depends on the grid: a
    // picture beginning "BM" for the square one, JSON beginning "{" for the circle.
    const Case cases[] = {
        {"--maze", "/dev/stdout", "BM", false},     {"--answer", "/dev/fd/1", "BM", false},
        {"--save-roads", "out-link", "BM", false},   {"--svg", "/dev/stdout", "<?xml", false},
        {"--answer-svg", "/dev/fd/1", "<?xml", false}, {"--pdf", "/dev/stdout", "%PDF-", true},
        // Before, these replaced the name with a file of their own (a device
        // node too, where the user may write its folder).
        {"--png", "/dev/stdout", "\x89PNG", false},  {"--png", "out-link", "\x89PNG", false, "hex"},
        {"--graph", "/dev/fd/1", "{", false, "hex"},   {"--save-roads", "/dev/stdout", "{", false, "circle"},
    };
    const QByteArray earlier = "maze 0: an earlier run\n";
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.target);
        // The cases share the folder, so the files of the case before are removed; out-link stays
        // for them all.
        QFile::remove(at("run.log"));
        QFile::remove(at("alone"));
        {
            // The inner block closes the log, and so flushes it, before the shell opens it to
            // append.
            QFile log(at("run.log"));
            ASSERT_TRUE(log.open(QIODevice::WriteOnly));
            log.write(earlier);
        }
        const QString grid = QString::fromLatin1(c.grid);
        // A circle is sized by its rings, the other grids by columns and rows.
        const QString size = grid == "circle" ? QStringLiteral("--rings 10") : QStringLiteral("--size 10x10");
        const Result r = runInShell(QStringLiteral("\"$0\" --grid %1 %2 --seed 1 %3 %4 >> run.log")
                                        .arg(grid, size, QString::fromLatin1(c.option), QString::fromLatin1(c.target)));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(files(), QStringList({"out-link", "run.log"})) << "nothing left beside it";
        const QByteArray log = bytes("run.log");
        ASSERT_TRUE(log.startsWith(earlier)) << "the log was replaced";
        const QByteArray expectedLine = grid == "square" ? "maze 1: 10x10, seed 1"
                                        : grid == "hex"  ? "maze 1: hex 10x10, seed 1"
                                                         : "maze 1: circle of 10 rings, seed 1";
        const qsizetype line = log.indexOf(expectedLine);
        ASSERT_GT(line, 0);
        // The search starts behind the earlier text, so that only what this run added can match.
        const qsizetype output = log.indexOf(c.magic, earlier.size());
        ASSERT_GT(output, 0);
        // The line precedes the PDF, so there is no line after it to mark its end; the order and
        // the closing %%EOF are checked instead.
        if (c.afterTheLine) {
            EXPECT_GT(output, line);
            EXPECT_TRUE(log.trimmed().endsWith("%%EOF"));
            continue;
        }
        // The same bytes as the output written to a file of its own.
        EXPECT_EQ(output, earlier.size());
        // The same grid, size and seed again, written to a plain file. The size is split at its
        // space, since no shell does that here.
        QStringList alone = {"--grid", grid};
        alone << size.split(' ') << QStringList{"--seed", "1", c.option, "alone"};
        ASSERT_EQ(run(alone).status, 0);
        // What lies between the earlier text and the maze's line is the whole output, so a lost,
        // doubled or misplaced byte would show.
        EXPECT_EQ(log.mid(earlier.size(), line - earlier.size()), bytes("alone"));
    }
}

TEST_F(BatchTool, FileNamesThatAreNotUtf8AreWrongUsage)
{
    // Before, --save-roads with the byte 0x95 and then with 0x96 both wrote the
    // same file, named with U+FFFD.
    for (const char *option : {"--save-roads", "--maze", "--answer", "--roads"}) {
        SCOPED_TRACE(option);
        // The shell's printf makes the byte from octal 225, which is 0x95. In UTF-8 that byte can
        // only continue a character, so it is not valid at the start of a name, and a QString
        // argument could not carry it.
        const Result r = runInShell(QStringLiteral("exec \"$0\" --seed 1 %1 \"$(printf '\\225.bmp')\"").arg(option));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // The message spells the byte as \x95, so it stays readable and tells which byte was
        // wrong.
        EXPECT_EQ(r.err, "tavolix-batch: argument \\x95.bmp is not UTF-8; file names must be given in UTF-8\n");
    }
    // For the output options this shows that no file was made under a replacement name.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
