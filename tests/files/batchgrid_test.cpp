// SPDX-License-Identifier: MIT
// tavolix-batch on the hex, triangle and circle grids, run as a process.
#include "batchtool.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

TEST_F(BatchTool, WrongGridCombinationsAreRefusedWithTheReason)
{
    // A square maze file to misuse as a circle's roads.
    ASSERT_EQ(run({"--size", "10x10", "--seed", "1", "--save-roads", "square.bmp"}).status, 0);
    const struct {
        QStringList args;
        const char *reason;
    } cases[] = {
        {{"--grid", "octagon"}, "--grid accepts square, hex, triangle or circle, not \"octagon\""},
        {{"--rings", "8"}, "--rings is the size of a circle grid (--grid circle)"},
        {{"--grid", "hex", "--rings", "8"}, "--rings is the size of a circle grid"},
        {{"--grid", "circle", "--size", "20x20"}, "a circle grid takes --rings R"},
        {{"--grid", "circle", "--rings", "501"}, "--rings accepts a whole number from 5 to 500"},
        {{"--grid", "circle", "--roads", "square.bmp", "--png", "a.png"}, "is a BMP maze file, which holds a square grid"},
        {{"--grid", "hex", "--maze", "a.bmp"}, "--maze writes a BMP picture"},
        {{"--grid", "circle", "--rings", "5", "--entrance", "5,0"}, "--entrance 5,0 is off the grid"},
        {{"--grid", "hex", "--size", "10x10", "--exit", "100"}, "--exit 100 is past the last cell of the grid, 99"},
        {{"--grid", "hex", "--entrance", "7", "--exit", "7"}, "the exit cannot be the entrance"},
        {{"--grid", "hex", "--exit", "0"}, "--exit names cell 0, where the maze's other end is"},
        {{"--entrance", "7"}, "--entrance accepts X,Y"},
        {{"--grid", "hex", "--png", "a.png", "--graph", "a.png"}, "are the same file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Result r = run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(files(), QStringList{"square.bmp"});
    }
}

TEST_F(BatchTool, EveryNewKindWritesItsFilesAndReadsItsDocumentBack)
{
    const struct {
        QStringList grid;
        const char *line;
    } cases[] = {
        {{"--grid", "hex", "--size", "12x10"}, "maze 1: hex 12x10, seed 4, 120 cells taken in, "},
        {{"--grid", "triangle", "--size", "12x10"}, "maze 1: triangle 12x10, seed 4, 120 cells taken in, "},
        {{"--grid", "circle", "--rings", "6"}, "maze 1: circle of 6 rings, seed 4, 91 cells taken in, "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.grid.join(' ').toStdString());
        const Result r = run(c.grid + QStringList{"--seed", "4", "--png", "m.png", "--answer", "a.png", "--graph",
                                                  "g.json", "--save-roads", "d.json", "--svg", "m.svg", "--pdf",
                                                  "b.pdf", "--title", "T", "--exit", "5"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out.rfind(c.line, 0), 0u) << r.out;
        const QImage maze(at("m.png")), answer(at("a.png"));
        ASSERT_FALSE(maze.isNull());
        // Only the answer picture has red in it.
        const auto hasRed = [](const QImage &img) {
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (img.pixel(x, y) == qRgb(255, 0, 0))
                        return true;
            return false;
        };
        EXPECT_FALSE(hasRed(maze));
        EXPECT_TRUE(hasRed(answer));
        const QJsonObject graph = QJsonDocument::fromJson(bytes("g.json")).object();
        EXPECT_EQ(graph["exit"].toInteger(), 5);
        EXPECT_EQ(graph["answer"].toArray().last().toInteger(), 5);

        // The document brings its grid: the same roads and seed grow the same graph.
        const Result again = run({"--roads", "d.json", "--seed", "4", "--graph", "g2.json"});
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(bytes("g2.json"), bytes("g.json"));
    }
}


TEST_F(BatchTool, GridRunsToldTheirGradeAndGrowToTheGradeWanted)
{
    const QStringList grids[] = {{"--grid", "hex", "--size", "20x20"}, {"--grid", "circle", "--rings", "10"}};
    for (const QStringList &grid : grids) {
        SCOPED_TRACE(grid.join(' ').toStdString());
        // A ramp rises from the easiest to the hardest, never down; each line
        // tells its grade and measures, as the rows of --stats do.
        Result r = run(grid + QStringList{"--seed", "3", "--count", "5", "--ramp", "1-5", "--stats", "s.csv",
                                          "--print-grade", "--svg", "m.svg"});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<Told> told = toldOf(r.out);
        ASSERT_EQ(told.size(), 5u) << r.out;
        EXPECT_EQ(told.front().grade, 1) << r.out;
        EXPECT_EQ(told.back().grade, 5) << r.out;
        for (std::size_t i = 1; i < told.size(); ++i)
            EXPECT_LE(told[i - 1].grade, told[i].grade) << r.out;
        EXPECT_NE(r.out.find("\u00d7 the shortest), "), std::string::npos) << r.out;
        const QList<QByteArray> rows = bytes("s.csv").trimmed().split('\n');
        ASSERT_EQ(rows.size(), 6);
        for (int i = 1; i <= 5; ++i) {
            const QList<QByteArray> f = rows[i].split(',');
            ASSERT_EQ(f.size(), 15) << rows[i].constData();
            EXPECT_EQ(f[1].toStdString(), told[std::size_t(i - 1)].seed);
            EXPECT_EQ(f[2].toInt(), told[std::size_t(i - 1)].grade);
        }
        // The stars of each maze's grade beside its title.
        for (int i = 1; i <= 5; ++i) {
            const int grade = told[std::size_t(i - 1)].grade;
            const QString stars = QString(grade, QChar(0x2605)) + QString(5 - grade, QChar(0x2606));
            const QString svg = QString::fromUtf8(bytes(("m-" + std::to_string(i) + ".svg").c_str()));
            EXPECT_TRUE(svg.contains(stars)) << "maze " << i;
        }

        // The seed a line tells grows the same maze and grade again without a grade wanted.
        r = run(grid + QStringList{"--seed", QString::fromStdString(told[3].seed)});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(toldOf(r.out).at(0).grade, told[3].grade) << r.out;
        // Without a grade each maze grows once from its own seed, and not all alike.
        r = run(grid + QStringList{"--seed", "40", "--count", "3", "--graph", "g.json"});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<Told> plain = toldOf(r.out);
        ASSERT_EQ(plain.size(), 3u);
        EXPECT_EQ(plain[2].seed, "42");
        EXPECT_NE(bytes("g-1.json"), bytes("g-2.json"));
    }
}

// A PNG alone, on every grid and the square too, has the start and goal
// words beside the maze, in the language asked for: a picture wider than the
// maze and its margin, and another one in each language.
TEST_F(BatchTool, PngPicturesAloneCarryTheWordsOfTheirLanguage)
{
    const struct {
        QStringList grid;
        int bareWidth; // the maze and a cell's margin each side
    } cases[] = {
        {{"--size", "30x20"}, 32 * 24},
        {{"--grid", "hex", "--size", "24x16"}, 0},
        {{"--grid", "circle", "--rings", "12"}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.grid.join(' ').toStdString());
        QImage pictures[2];
        for (int i = 0; i < 2; ++i) {
            const Result r = run(c.grid + QStringList{"--seed", "3", "--png", "w.png", "--lang", i ? "en" : "ja"});
            ASSERT_EQ(r.status, 0) << r.err;
            pictures[i] = QImage(at("w.png"));
            ASSERT_FALSE(pictures[i].isNull());
        }
        EXPECT_NE(pictures[0], pictures[1]);
        if (c.bareWidth) {
            EXPECT_GT(pictures[0].width(), c.bareWidth);
        }
    }
}

}
