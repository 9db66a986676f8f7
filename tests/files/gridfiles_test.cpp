// SPDX-License-Identifier: MIT
// The graph export and the maze document over every grid kind.
#include "graphexport.h"
#include "mazedocument.h"
#include "mazerandom.h"
#include "modelgrid.h"
#include "tavolix.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace {

// The name also serves as the expected "kind" string in the exported JSON, so it must match the
// exporter's spelling and is not just a trace label.
struct KindCase {
    const char *name;
    GridSpec spec;
};
const KindCase kinds[] = {
    {"square", GridSpec::planar(GridKind::Square, 10, 12)},
    {"hex", GridSpec::planar(GridKind::Hex, 12, 10)},
    {"triangle", GridSpec::planar(GridKind::Triangle, 11, 10)},
    {"circle", GridSpec::circle(6)},
};

// A grown maze with a road and a hole in it.
GridRecord grownRecord(const GridSpec &spec, std::uint32_t seed)
{
    // Shape, roads and options are set before startGeneration, and the random source is seeded
    // after it, just before the first step. Tests that compare against this record rely on that
    // fixed order. The hole is the middle index, for example cell 60 of 120, and the road leaves
    // cell 1 through slot 1; the graph test expects exactly these two.
    GridMaze maze(spec);
    const GridTopology &topo = maze.topology();
    const std::uint32_t hole = topo.cellCount() / 2;
    maze.setOutside(hole, true);
    maze.setRoad(1, 1, true);
    maze.setOptions(10, 1);
    maze.startGeneration();
    mazeRandom::seed(seed);
    while (maze.step()) {
    }
    // The 10 and 1 repeat what setOptions received, because the record takes straightness, wall
    // stop and seed as arguments here. Change both places together.
    return GridRecord::of(maze, 10, 1, seed);
}

// Keeps the order and any duplicates of the JSON array, so the sorting and uniqueness checks made
// on the result really test the exporter's output.
std::vector<std::pair<std::uint32_t, std::uint32_t>> pairList(const QJsonArray &a)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
    for (const QJsonValue &v : a)
        out.emplace_back(std::uint32_t(v.toArray()[0].toInteger()), std::uint32_t(v.toArray()[1].toInteger()));
    return out;
}

TEST(GraphExport, ExactKeysGeometryAndPairsOnEveryKind)
{
    for (const KindCase &k : kinds) {
        SCOPED_TRACE(k.name);
        const GridRecord record = grownRecord(k.spec, 5);
        ASSERT_TRUE(record.grown());
        const QJsonObject graph = QJsonDocument::fromJson(GraphExport::toBytes(record)).object();
        // QJsonObject returns its keys sorted, so this list has to stay alphabetical. The
        // comparison is exact: a new, missing or renamed key fails it.
        const QStringList keys{"answer", "cells", "centres", "entrance", "exit", "format", "grid",
                               "neighbours", "outside", "passages", "roads", "seed", "version"};
        EXPECT_EQ(graph.keys(), keys);
        EXPECT_EQ(graph["format"].toString(), "tavolix-graph");
        EXPECT_EQ(graph["version"].toInt(), 1);
        const QJsonObject grid = graph["grid"].toObject();
        EXPECT_EQ(grid["kind"].toString(), k.name);
        if (k.spec.kind == GridKind::Circle)
            EXPECT_EQ(grid.keys(), (QStringList{"kind", "rings"}));
        else
            EXPECT_EQ(grid.keys(), (QStringList{"height", "kind", "width"}));

        // Topology and geometry are built afresh from the spec, not taken from the record, so the
        // expected values do not depend on what the record stored.
        const GridTopology topo(k.spec);
        const GridGeometry geometry(topo);
        const std::uint32_t n = topo.cellCount();
        ASSERT_EQ(graph["cells"].toInteger(), n);
        const QJsonArray centres = graph["centres"].toArray(), neighbours = graph["neighbours"].toArray();
        // These sizes are asserted rather than expected because the loop below indexes both arrays
        // up to n - 1.
        ASSERT_EQ(centres.size(), n);
        ASSERT_EQ(neighbours.size(), n);
        for (std::uint32_t i = 0; i < n; ++i) {
            EXPECT_DOUBLE_EQ(centres[i].toArray()[0].toDouble(), geometry.centre(i).x);
            EXPECT_DOUBLE_EQ(centres[i].toArray()[1].toDouble(), geometry.centre(i).y);
            // Neighbours are listed in slot order with the empty slots left out, so a cell at the
            // edge has a shorter list. Array equality also checks the order, not only the members.
            QJsonArray expected;
            for (int s = 0; s < topo.slotCount(); ++s)
                if (topo.neighbour(i, s) != GridTopology::none)
                    expected.append(qint64(topo.neighbour(i, s)));
            EXPECT_EQ(neighbours[i].toArray(), expected) << "cell " << i;
        }
        EXPECT_EQ(graph["outside"].toArray(), (QJsonArray{qint64(n / 2)}));
        EXPECT_EQ(pairList(graph["roads"].toArray()),
                  (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{1, topo.neighbour(1, 1)}}));

        // The passages: each pair once, i < j, in order, between neighbours,
        // and a tree over the inside cells.
        const auto passages = pairList(graph["passages"].toArray());
        // One cell is the hole, so n - 1 cells are inside, and a tree over them has one edge
        // fewer: 120 cells give 119 inside and 118 passages.
        EXPECT_EQ(passages.size(), n - 2);
        EXPECT_TRUE(std::is_sorted(passages.begin(), passages.end()));
        EXPECT_EQ(std::set(passages.begin(), passages.end()).size(), passages.size());
        for (const auto &[i, j] : passages) {
            EXPECT_LT(i, j);
            // slotTowards gives a negative number when the second cell is not next to the first.
            EXPECT_GE(topo.slotTowards(i, j), 0);
        }
        const QJsonArray answer = graph["answer"].toArray();
        ASSERT_GE(answer.size(), 2);
        EXPECT_EQ(answer.first().toInteger(), graph["entrance"].toInteger());
        EXPECT_EQ(answer.last().toInteger(), graph["exit"].toInteger());
        for (qsizetype s = 1; s < answer.size(); ++s) {
            const auto a = std::uint32_t(answer[s - 1].toInteger()), b = std::uint32_t(answer[s].toInteger());
            // Passages are stored with the lower index first, while the answer may walk either
            // way, so each step is put in that order before the search. A step from 14 to 13 is
            // looked up as (13, 14). The search also needs the sorted order checked above.
            EXPECT_TRUE(std::binary_search(passages.begin(), passages.end(), std::pair{std::min(a, b), std::max(a, b)}))
                << a << "-" << b;
        }
        EXPECT_EQ(graph["seed"].toInteger(), 5);
    }
}

TEST(GraphExport, ASquareMazeOfTodaysModelReadsAsTheSameGraph)
{
    // The 10 x 10 grid of today's model and the grid maze's square: the same
    // cells and neighbours, and the passages read off the cell words.
    Tavolix maze;
    maze.setSize(10, 10, false);
    maze.startGeneration();
    mazeRandom::seed(9);
    while (maze.step()) {
    }
    // The seed is handed over separately and has to repeat the one given to mazeRandom above.
    const GridRecord record = GridRecord::ofSquare(maze, 9);
    const QJsonObject graph = GraphExport::toJson(record);
    EXPECT_EQ(graph["grid"].toObject(), (QJsonObject{{"kind", "square"}, {"width", 10}, {"height", 10}}));
    const auto passages = pairList(graph["passages"].toArray());
    // All 100 cells are inside here, so the tree has 99 passages.
    ASSERT_EQ(passages.size(), 99u);
    for (const auto &[i, j] : passages) {
        // Indices run row by row, ten to a row: 12 and 13 give dx 1, dy 0, and 12 and 22 give dx
        // 0, dy 1. A pair that wraps round a row end, such as 19 and 20, gives dx -9, dy 1 and
        // fails the check below.
        const int dx = int(j % 10) - int(i % 10), dy = int(j / 10) - int(i / 10);
        // As i is the lower index, j can only lie to the right or below, so the cell word of i
        // alone tells whether the passage is open.
        const CellWord open = dx == 1 ? OPEN_RIGHT : OPEN_DOWN;
        EXPECT_TRUE((dx == 1 && dy == 0) || (dx == 0 && dy == 1)) << i << "-" << j;
        EXPECT_TRUE(maze.cellAt(int(i % 10), int(i / 10)) & open) << i << "-" << j;
    }
    const QJsonArray answer = graph["answer"].toArray();
    EXPECT_EQ(answer.first().toInteger(), 0);
    EXPECT_EQ(answer.last().toInteger(), 99);
    // Counts the cells carrying any answer bit. Equal totals mean the exported path has as many
    // entries as the model has marked cells.
    int answerCells = 0;
    for (int i = 0; i < 100; ++i)
        answerCells += (maze.cells[i] & ANS_MASK) ? 1 : 0;
    EXPECT_EQ(answer.size(), answerCells);
}

TEST(MazeDocument, RoundTripsAndGrowsTheSameMazeAgain)
{
    for (const KindCase &k : kinds) {
        SCOPED_TRACE(k.name);
        const GridRecord record = grownRecord(k.spec, 77);
        GridRecord back;
        std::string error;
        ASSERT_TRUE(MazeDocument::fromBytes(MazeDocument::toBytes(record), back, error)) << error;
        EXPECT_EQ(back.spec, record.spec);
        EXPECT_EQ(back.outside, record.outside);
        EXPECT_EQ(back.roads, record.roads);
        EXPECT_EQ(back.passages, record.passages);
        EXPECT_EQ(back.answer, record.answer);
        EXPECT_EQ(back.entrance, record.entrance);
        EXPECT_EQ(back.exit, record.exit);
        EXPECT_EQ(back.seed, record.seed);

        // The maze is never stepped: apply alone has to bring it to the finished state, with the
        // same answer path as the record.
        GridMaze reopened(back.spec);
        ASSERT_TRUE(MazeDocument::apply(back, reopened, error)) << error;
        EXPECT_TRUE(reopened.done());
        EXPECT_EQ(reopened.answerPath(), record.answer);

        // Before the growing: the roads, shape and ends only.
        GridMaze fresh(k.spec);
        fresh.setRoad(0, 1, true);
        fresh.setExit(3);
        // No seed is given, since nothing has been grown. The result is read into the same back
        // object that still holds the grown record, so grown() being false also shows that the old
        // passages were replaced.
        const GridRecord roads = GridRecord::of(fresh, 4, 7, std::nullopt);
        ASSERT_TRUE(MazeDocument::fromBytes(MazeDocument::toBytes(roads), back, error)) << error;
        EXPECT_FALSE(back.grown());
        EXPECT_EQ(back.roads, roads.roads);
        EXPECT_EQ(back.exit, 3u);
        EXPECT_EQ(back.straightness, 4);
        EXPECT_EQ(back.wallStop, 7);
    }
}

TEST(MazeDocument, RefusesBadDocumentsWithAReasonAndChangesNothing)
{
    const GridRecord good = grownRecord(GridSpec::planar(GridKind::Hex, 10, 10), 3);
    const QByteArray bytes = MazeDocument::toBytes(good);
    const QJsonObject doc = QJsonDocument::fromJson(bytes).object();
    // Works on a copy of the good document and replaces one top-level key, so each edited case has
    // a single reason to be refused.
    const auto edited = [&](const char *key, const QJsonValue &value) {
        QJsonObject o = doc;
        o[key] = value;
        return QJsonDocument(o).toJson();
    };
    QJsonObject maze = doc["maze"].toObject();
    QJsonArray answer = maze["answer"].toArray();
    // Dropping the second cell makes the first and third follow each other. In a tree, two cells
    // already joined through a middle one have no passage of their own, so the path jumps.
    answer.removeAt(1);
    maze["answer"] = answer;
    // Each reason is a part of the expected message, not the whole. The numbers sit just past the
    // limits: the 10 x 10 grid has cells 0 to 99, so 100 is off it, and a width of 1001 is one
    // over the maximum.
    const struct {
        const char *name;
        QByteArray bytes;
        const char *reason;
    } cases[] = {
        {"not JSON", "tavolix", "is not a maze document: "},
        {"cut short", bytes.left(bytes.size() / 2), "is not a maze document: "},
        {"another format", edited("format", "tavolix-graph"), "no \"format\": \"tavolix-maze\""},
        {"a later version", edited("version", 2), "version 2, made by a later Tavolix"},
        {"a version in words", edited("version", "1"), "\"version\" must be a whole number"},
        {"no grid", edited("grid", QJsonObject{{"kind", "octagon"}}), "must name its \"kind\""},
        {"a grid too large", edited("grid", QJsonObject{{"kind", "hex"}, {"width", 1001}, {"height", 10}}),
         "\"width\" must be a whole number from 10 to 1000"},
        {"a cell off the grid", edited("outside", QJsonArray{100}), "outside entry 1 (a cell) must be"},
        {"a road between strangers", edited("roads", QJsonArray{QJsonArray{0, 50}}), "which are no neighbours"},
        {"the exit on the entrance", edited("exit", doc["entrance"]), "the exit is the entrance"},
        {"an answer that jumps", edited("maze", maze), "where there is no passage"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts every case as a copy of the good record, so the comparisons after the failed load
        // show that it left the passages and the spec untouched.
        GridRecord record = good;
        std::string error;
        EXPECT_FALSE(MazeDocument::fromBytes(c.bytes, record, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(record.passages, good.passages);
        EXPECT_EQ(record.spec, good.spec);
    }
}

TEST(MazeDocument, AFileOverTheCapIsRefusedUnread)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(MazeDocument::maxBytes + 1)); // sparse: no disk taken
    file.close();
    GridRecord record;
    std::string error;
    EXPECT_FALSE(MazeDocument::read(path.toStdString(), record, error));
    // The number is maxBytes written out, so a changed cap needs a changed text here. The file
    // holds only zero bytes, which are no JSON either; getting the size as the reason shows that
    // the size check comes first.
    EXPECT_NE(error.find("is larger than 67108864 bytes"), std::string::npos) << error;

    const QString written = dir.filePath("maze.json");
    const GridRecord good = grownRecord(GridSpec::circle(5), 1);
    // The same record and error objects are used again after the refusal, so this also covers a
    // good read following a failed one.
    ASSERT_TRUE(MazeDocument::write(written.toStdString(), good, error)) << error;
    ASSERT_TRUE(MazeDocument::read(written.toStdString(), record, error)) << error;
    EXPECT_EQ(record.answer, good.answer);
}

}
