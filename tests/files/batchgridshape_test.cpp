// SPDX-License-Identifier: MIT
// tavolix-batch cutting hex, triangle and circle grids to a picture or a
// text, joining their parts, and printing them at true size; run as a
// process, read back through the graph export.
#include "batchtool.h"
#include "modelgrid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Each test runs the tool over the table of three kinds and checks its exit status, its messages
// and the files it leaves. A graph export goes through readGraph into a Graph, and treeFaults then
// tells whether its passages form one maze over the inside cells. placeSquarePicture works out
// where the cells lie from the grid's own geometry, so a cell found inside or outside can be held
// against the pixels of the shape picture. The cell number ties the two together: it indexes both
// the export and the list of centres.
struct KindCase {
    QStringList args;
    // Must describe the same grid as args: the process builds its grid from args, while the test
    // places the cell centres from spec. If the two differ, the centres belong to other cells than
    // the exported numbers.
    GridSpec spec;
};
const KindCase kinds[] = {
    {{"--grid", "hex", "--size", "40x30"}, GridSpec::planar(GridKind::Hex, 40, 30)},
    {{"--grid", "triangle", "--size", "60x30"}, GridSpec::planar(GridKind::Triangle, 60, 30)},
    {{"--grid", "circle", "--rings", "16"}, GridSpec::circle(16)},
};

// A graph export read back: the cells outside, the passages and the answer.
struct Graph {
    // Counts the outside cells too. Cell numbers run from 0 to cells - 1, so the inside cells
    // number cells - outside.size().
    std::uint32_t cells = 0;
    std::set<std::uint32_t> outside;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> passages;
    std::vector<std::uint32_t> answer;
    std::uint32_t entrance = 0, exit = 0;
};

// Missing keys and unreadable JSON raise no error here: numbers come out as 0 and arrays as empty.
// Such a graph has no cells, and treeFaults reports it as "0 passages for 0 inside cells".
Graph readGraph(const QByteArray &bytes)
{
    const QJsonObject o = QJsonDocument::fromJson(bytes).object();
    Graph g;
    g.cells = std::uint32_t(o["cells"].toInteger());
    for (const QJsonValue &v : o["outside"].toArray())
        g.outside.insert(std::uint32_t(v.toInteger()));
    for (const QJsonValue &v : o["passages"].toArray())
        g.passages.emplace_back(std::uint32_t(v.toArray()[0].toInteger()), std::uint32_t(v.toArray()[1].toInteger()));
    for (const QJsonValue &v : o["answer"].toArray())
        g.answer.push_back(std::uint32_t(v.toInteger()));
    g.entrance = std::uint32_t(o["entrance"].toInteger());
    g.exit = std::uint32_t(o["exit"].toInteger());
    return g;
}

// Empty when the passages are a tree over exactly the inside cells and the
// ends are inside; else what is wrong.
std::string treeFaults(const Graph &g)
{
    // A tree over n cells has n - 1 passages: 1200 cells with 500 outside leave 700 inside and
    // need 699 passages. The count alone does not prove a tree, since a loop in one place can make
    // up for a cut-off cell in another. Together with the walk below, which must reach all inside
    // cells, it does.
    const std::uint32_t inside = g.cells - std::uint32_t(g.outside.size());
    if (g.passages.size() + 1 != inside)
        return std::to_string(g.passages.size()) + " passages for " + std::to_string(inside) + " inside cells";
    std::vector<std::vector<std::uint32_t>> links(g.cells);
    for (const auto &[i, j] : g.passages) {
        if (g.outside.count(i) || g.outside.count(j))
            return "a passage into an outside cell";
        links[i].push_back(j);
        links[j].push_back(i);
    }
    // Comes before the walk, which starts at the entrance and counts it as the first inside cell
    // reached.
    if (g.outside.count(g.entrance) || g.outside.count(g.exit))
        return "an end outside";
    std::vector<bool> seen(g.cells, false);
    std::vector<std::uint32_t> todo{g.entrance};
    seen[g.entrance] = true;
    std::uint32_t reached = 1;
    while (!todo.empty()) {
        const std::uint32_t c = todo.back();
        todo.pop_back();
        for (const std::uint32_t d : links[c])
            if (!seen[d]) {
                // Marked when it is put on the list, not when it is taken off, so a cell is listed
                // and counted once even if several passages lead to it.
                seen[d] = true;
                ++reached;
                todo.push_back(d);
            }
    }
    if (reached != inside)
        return std::to_string(reached) + " of " + std::to_string(inside) + " inside cells reached";
    if (g.answer.empty() || g.answer.front() != g.entrance || g.answer.back() != g.exit)
        return "the answer does not join the ends";
    return "";
}

// The centre of each cell of the grid, and where a square picture of side
// `side` pixels lies over the grid's extent: its top-left corner and cell
// units a pixel.
struct Placed {
    std::vector<GridPoint> centres;
    double left = 0, top = 0, unitsPerPixel = 0;
};

// The picture is the largest square that fits the grid's extent, centred on it. For an extent of
// 40 by 30 units and a side of 400 pixels, fitted is 30, a pixel is 0.075 units, left is 5 and top
// is 0. A pixel position x then lies at left + x * unitsPerPixel.
Placed placeSquarePicture(const GridSpec &spec, int side)
{
    const GridTopology topo(spec);
    const GridGeometry geometry(topo);
    Placed p;
    for (std::uint32_t c = 0; c < topo.cellCount(); ++c)
        p.centres.push_back(geometry.centre(c));
    const double fitted = std::min(geometry.extentX(), geometry.extentY());
    p.unitsPerPixel = fitted / side;
    p.left = (geometry.extentX() - fitted) / 2;
    p.top = (geometry.extentY() - fitted) / 2;
    return p;
}

// Compares the exported outside cells with the disc's own geometry, then grows again from the
// saved document to see that the shape went with it.
TEST_F(BatchTool, APictureCutsEveryKindOfGridWhereItIsDark)
{
    writeDiscs(at("disc.png"), {400, 400}, {{200, 200, 150}});
    for (const KindCase &k : kinds) {
        SCOPED_TRACE(k.args.join(' ').toStdString());
        const Result r = run(k.args + QStringList{"--shape", "disc.png", "--seed", "3", "--graph", "g.json",
                                                  "--save-roads", "d.json"});
        ASSERT_EQ(r.status, 0) << r.err;
        const Graph g = readGraph(bytes("g.json"));
        EXPECT_EQ(treeFaults(g), "");
        // The number of cells told on standard output has to agree with the one derived from the
        // export.
        EXPECT_NE(r.out.find(std::to_string(g.cells - g.outside.size()) + " cells taken in"), std::string::npos)
            << r.out;

        // A cell whose centre is clearly on the disc is inside, one clearly off it outside.
        const Placed p = placeSquarePicture(k.spec, 400);
        const double cx = p.left + 200 * p.unitsPerPixel, cy = p.top + 200 * p.unitsPerPixel;
        // Cells whose centres lie within half a unit of the rim are left unchecked, since either
        // answer is acceptable there. With a fitted extent of 30 the radius is 150 * 30 / 400 =
        // 11.25, so centres nearer than 10.75 must be inside and those farther than 11.75 outside.
        const double radius = 150 * p.unitsPerPixel;
        int onDisc = 0, offDisc = 0;
        for (std::uint32_t c = 0; c < g.cells; ++c) {
            const double d = std::hypot(p.centres[c].x - cx, p.centres[c].y - cy);
            if (d < radius - 0.5) {
                EXPECT_EQ(g.outside.count(c), 0u) << "cell " << c;
                ++onDisc;
            } else if (d > radius + 0.5) {
                EXPECT_EQ(g.outside.count(c), 1u) << "cell " << c;
                ++offDisc;
            }
        }
        // Without these two counts the loop could pass having checked few cells or none, for
        // instance if the disc were placed wrongly.
        EXPECT_GT(onDisc, 100);
        EXPECT_GT(offDisc, 100);

        // The document keeps the shape: grown from it, the same cells are outside.
        const Result again = run({"--roads", "d.json", "--seed", "3", "--graph", "g2.json"});
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(readGraph(bytes("g2.json")).outside, g.outside);
    }
}

// Without --join a shape in parts ends with status 1, not the 2 of wrong usage, and writes
// nothing. With --join the same picture gives one tree that holds both parts.
TEST_F(BatchTool, AShapeInPartsGrowsOnEveryKindOnlyJoined)
{
    // The discs span 20 to 180 and 220 to 380 pixels across, which leaves a gap of 40 pixels, a
    // tenth of the picture's side.
    writeDiscs(at("two.png"), {400, 400}, {{100, 200, 80}, {300, 200, 80}});
    for (const KindCase &k : kinds) {
        SCOPED_TRACE(k.args.join(' ').toStdString());
        const QStringList before = files();
        const Result apart = run(k.args + QStringList{"--shape", "two.png", "--graph", "g.json"});
        EXPECT_EQ(apart.status, 1);
        EXPECT_EQ(apart.err, "tavolix-batch: the shape falls into 2 parts; --join joins them\n");
        EXPECT_EQ(files(), before);

        const Result joined = run(k.args + QStringList{"--shape", "two.png", "--join", "--seed", "2", "--graph",
                                                       "j.json"});
        ASSERT_EQ(joined.status, 0) << joined.err;
        const Graph g = readGraph(bytes("j.json"));
        EXPECT_EQ(treeFaults(g), "");
        // Both discs' middles are in the one maze.
        const Placed p = placeSquarePicture(k.spec, 400);
        for (const double x : {100.0, 300.0}) {
            const GridPoint middle{p.left + x * p.unitsPerPixel, p.top + 200 * p.unitsPerPixel};
            // Looks for the cell whose centre is closest to the disc's middle, starting from cell
            // 0; on a tie the lower number stays. That cell lies deep in the disc, so it must be
            // inside whatever way the parts were joined.
            std::uint32_t nearest = 0;
            for (std::uint32_t c = 1; c < g.cells; ++c)
                if (std::hypot(p.centres[c].x - middle.x, p.centres[c].y - middle.y) <
                    std::hypot(p.centres[nearest].x - middle.x, p.centres[nearest].y - middle.y))
                    nearest = c;
            EXPECT_EQ(g.outside.count(nearest), 0u) << "x " << x;
        }
    }
}

// Checks that a text gives one connected maze, that it really cuts the grid, and that the ends
// chosen without --entrance or --exit lie at the shape's far left and right.
TEST_F(BatchTool, ATextCutsEveryKindOfGridItsLettersJoined)
{
    for (const KindCase &k : kinds) {
        // 二: two strokes apart, joined without --join, as on the square grid;
        // AB: two letters chained.
        for (const char *text : {"二", "AB"}) {
            SCOPED_TRACE(k.args.join(' ').toStdString() + " " + text);
            const Result r = run(k.args + QStringList{"--shape-text", text, "--seed", "1", "--graph", "g.json"});
            ASSERT_EQ(r.status, 0) << r.err;
            const Graph g = readGraph(bytes("g.json"));
            EXPECT_EQ(treeFaults(g), "");
            // Rough bounds that hold for both texts: on the hex grid of 40 x 30 = 1200 cells, more
            // than 300 must be outside and more than 120 inside. A text that left the grid whole,
            // or nearly empty, would fail one of them.
            EXPECT_GT(g.outside.size(), g.cells / 4);
            EXPECT_GT(g.cells - g.outside.size(), g.cells / 10);
            // Entered at the left of the first letter, the shape's left, and
            // left at the right of the last, the shape's right.
            const Placed p = placeSquarePicture(k.spec, 1);
            double left = 1e9, right = -1e9;
            for (std::uint32_t c = 0; c < g.cells; ++c)
                if (!g.outside.count(c)) {
                    left = std::min(left, p.centres[c].x);
                    right = std::max(right, p.centres[c].x);
                }
            // Compares positions rather than cell numbers, because several cells can share the
            // leftmost x and each of them would do as the entrance. The same holds for the exit.
            EXPECT_NEAR(p.centres[g.entrance].x, left, 1e-9);
            EXPECT_NEAR(p.centres[g.exit].x, right, 1e-9);
        }
    }
    // Listed after the loop, so that g.json from the runs above counts as already there.
    const QStringList before = files();
    const Result noFont = run({"--grid", "circle", "--rings", "5", "--shape-text", "A", "--font", "No Such Font 7",
                               "--graph", "n.json"});
    EXPECT_EQ(noFont.status, 2);
    EXPECT_EQ(noFont.err, "tavolix-batch: cannot draw --shape-text: no font family named \"No Such Font 7\"\n");
    EXPECT_EQ(files(), before);
}

// With --scale true a grid that is too large for the page is refused with status 2 and no new
// files, not shrunk to fit. The table has both outcomes, and the 100-ring circle shows that the
// paper decides: 200 mm across is too much for the 170 mm of portrait A4, but fits on A3.
TEST_F(BatchTool, TrueSizePrintsEveryKindAtAMillimetreACellOrRefuses)
{
    const struct {
        QStringList args;
        const char *refusal; // nullptr: it fits
    } cases[] = {
        {{"--grid", "hex", "--size", "20x20"}, nullptr},
        {{"--grid", "triangle", "--size", "40x20"}, nullptr},
        {{"--grid", "circle", "--rings", "30"}, nullptr},
        {{"--grid", "hex", "--size", "200x150"}, nullptr},
        {{"--grid", "hex", "--size", "300x200"},
         "tavolix-batch: --scale true: at 1 mm a cell a hex 300 x 200 maze (300.5 x 173.5 mm) does not fit "
         "landscape A4, which has room for 257 x 170 mm\n"},
        {{"--grid", "circle", "--rings", "100", "--paper", "a4"},
         "tavolix-batch: --scale true: at 1 mm a cell a circle maze of 100 rings (200 x 200 mm) does not fit "
         "portrait A4, which has room for 170 x 257 mm\n"},
        {{"--grid", "circle", "--rings", "100", "--paper", "a3"}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // Taken anew for each case, since the cases that fit leave m.svg and m.pdf behind for the
        // later ones.
        const QStringList before = files();
        const Result r = run(c.args + QStringList{"--scale", "true", "--svg", "m.svg", "--pdf", "m.pdf"});
        if (c.refusal) {
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.err, c.refusal);
            EXPECT_EQ(files(), before);
            continue;
        }
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(bytes("m.pdf").startsWith("%PDF"));
        // The grid is drawn one millimetre to the unit, on a page of millimetres.
        const QString svg = QString::fromUtf8(bytes("m.svg"));
        // Captures the horizontal and vertical scale of the first matrix in the SVG; the two zeros
        // between them demand that it neither turns nor skews. Both captures must be the plain
        // text "1".
        const QRegularExpression scale(R"(transform="matrix\(([0-9.]+),0,0,([0-9.]+),)");
        const QRegularExpressionMatch m = scale.match(svg);
        ASSERT_TRUE(m.hasMatch());
        EXPECT_EQ(m.captured(1), "1");
        EXPECT_EQ(m.captured(2), "1");
    }
}

}
