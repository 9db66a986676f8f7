// SPDX-License-Identifier: MIT
// tavolix-batch's puzzle books of the hex, triangle and circle grids, run as
// a process and read back from the PDF: each maze in its place of an n-up
// page under its puzzle number, the answer key naming the pages of the
// mazes, the book's parts, the papers' boxes and the pens.
#include "../processrun.h"
#include "gridcheck.h"
#include "modelgrid.h"
#include "pageframe.h"
#include "pagegrid.h"
#include "pagecheck.h"
#include "papersheet.h"
#include "pdfreadback.h"
#include "wallpen.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
struct KindCase {
    const char *name;
    QStringList grid; // the options that ask for it
    GridSpec spec;
};
const KindCase kinds[] = {
    {"hex", {"--grid", "hex", "--size", "16x12"}, GridSpec::planar(GridKind::Hex, 16, 12)},
    {"triangle", {"--grid", "triangle", "--size", "20x12"}, GridSpec::planar(GridKind::Triangle, 20, 12)},
    {"circle", {"--grid", "circle", "--rings", "8"}, GridSpec::circle(8)},
};

// The maze a seed grows on the whole grid with the batch tool's options.
GridRecord grownFrom(const GridSpec &spec, std::uint32_t seed)
{
    GridMaze maze(spec);
    maze.setOptions(10, 1);
    maze.startGeneration(seed);
    while (maze.step()) {
    }
    return GridRecord::of(maze, 10, 1, seed);
}

class BatchGridBook : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString at(const char *name) const { return dir.filePath(name); }
    ProcessResult run(const QStringList &args) { return runProcess(TAVOLIX_BATCH, args, dir.path()); }

    QTemporaryDir dir;
};
}

TEST_F(BatchGridBook, FourMazesAPageNineAnswersAPageAndTheBooksParts)
{
    for (const KindCase &kind : kinds) {
        SCOPED_TRACE(kind.name);
        const ProcessResult r =
            run(kind.grid + QStringList{"--count", "5", "--seed", "4", "--per-page", "4", "--answers-per-page", "9",
                                        "--start-number", "21", "--title", "迷路", "--title-page", "--answers-divider",
                                        "--even-pages", "--lang", "ja", "--paper", "a5", "--orientation", "portrait",
                                        "--pdf", "b.pdf"});
        ASSERT_EQ(r.status, 0) << r.err;
        // Title, two maze pages, the divider, one answer page: five, and the blank one.
        EXPECT_NE(r.out.find("book: 6 pages, the last one a blank page added to make the count even\n"),
                  std::string::npos)
            << r.out;
        const PageLines lines = textLines(at("b.pdf"));
        ASSERT_EQ(lines.size(), 6);
        const QStringList expected[] = {
            {"迷路", "迷路 5 問"},
            {"迷路 21", "迷路 22", "迷路 23", "迷路 24", "2"},
            {"迷路 25", "3"},
            {"答え"},
            {"迷路 21（答） 2ページ", "迷路 22（答） 2ページ", "迷路 23（答） 2ページ", "迷路 24（答） 2ページ",
             "迷路 25（答） 3ページ", "5"},
            {},
        };
        for (int p = 0; p < 6; ++p) {
            QStringList found = textsOf(lines[p]), wanted = expected[p];
            // The order in which pdftotext reads a row is its own.
            found.sort();
            wanted.sort();
            EXPECT_EQ(found, wanted) << "page " << p + 1;
        }
        EXPECT_EQ(pdfCheck(at("b.pdf")), "");
        const QString fonts = runTool(QStringLiteral("pdffonts"), {at("b.pdf")});
        const QStringList rows = fonts.split('\n', Qt::SkipEmptyParts).mid(2);
        ASSERT_FALSE(rows.isEmpty()) << fonts.toStdString();
        for (const QString &row : rows)
            EXPECT_TRUE(row.contains(QRegularExpression(R"(\syes\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+$)")))
                << row.toStdString();

        // The first maze page: each maze the seed grows, in its place in
        // reading order, under its number.
        const QList<QImage> pages = pdfPages(at("b.pdf"), 150);
        ASSERT_EQ(pages.size(), 6);
        const GridTopology topology(kind.spec);
        const GridGeometry geometry(topology);
        const PageFrame frame(PaperSheet::of(Paper::A5), Orientation::Portrait, false, false, 2, 6);
        const QList<QRectF> places = PageGrid::places(frame.liveMm(), 4);
        constexpr double mm = 72 / 25.4;
        for (int k = 0; k < 4; ++k) {
            const PageLayout layout = PageGrid::place(places[k], geometry.extentX(), geometry.extentY(),
                                                      PageGrid::sharedLine, PageGrid::sharedLetters);
            EXPECT_EQ(wallFaults(pages[1], 150, grownFrom(kind.spec, 4 + std::uint32_t(k)), layout), "")
                << "maze " << k + 1;
            const auto label = std::find_if(lines[1].begin(), lines[1].end(), [&](const TextLine &l) {
                return l.text == QStringLiteral("迷路 %1").arg(21 + k);
            });
            ASSERT_NE(label, lines[1].end());
            EXPECT_NEAR(label->box.center().x(), layout.maze.center().x() * mm, 2) << "label " << k + 1;
            EXPECT_LT(label->box.bottom(), layout.maze.top() * mm + 1) << "label " << k + 1;
        }
    }
}

TEST_F(BatchGridBook, TrimAndBleedBoxesAndThePens)
{
    for (const KindCase &kind : kinds) {
        SCOPED_TRACE(kind.name);
        const ProcessResult r =
            run(kind.grid + QStringList{"--count", "3", "--seed", "2", "--paper", "6x9in", "--bleed", "--gutter",
                                        "--orientation", "portrait", "--wall", "0.5pt", "--answer-style", "dashed", "--pdf", "p.pdf"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(boxText(at("p.pdf"), "TrimBox"), "9 9 441 657");
        EXPECT_EQ(boxText(at("p.pdf"), "BleedBox"), "0 0 450 666");
        EXPECT_EQ(pdfPagesAndSize(at("p.pdf")), "6 | 450 x 666 pts");
        EXPECT_EQ(pdfCheck(at("p.pdf")), "");
        // Every maze's walls 0.5 pt wide, on its page and its answer's (one
        // stream where they lie the same); three answers in black dashes.
        const QList<double> walls = strokeWidths(at("p.pdf"), " w 2 J 1 j 0 G");
        ASSERT_GE(walls.size(), 3);
        for (double w : walls)
            EXPECT_NEAR(w, 0.5, 1e-4);
        EXPECT_EQ(strokeWidths(at("p.pdf"), " w 0 J 1 j 0 G [0.5 0.5] 0 d").size(), 3);
    }
}

TEST_F(BatchGridBook, WithoutTheBooksOptionsThePagesOfEachMazeThenEachAnswer)
{
    for (const KindCase &kind : kinds) {
        SCOPED_TRACE(kind.name);
        const ProcessResult r = run(kind.grid + QStringList{"--count", "3", "--seed", "2", "--title", "T", "--pdf", "s.pdf"});
        ASSERT_EQ(r.status, 0) << r.err;
        const QStringList pages =
            runTool(QStringLiteral("pdftotext"), {at("s.pdf"), QStringLiteral("-")}).split(QChar('\f'));
        ASSERT_EQ(pages.size(), 7) << "six pages, and nothing after the last one's end";
        const char *titles[] = {"T 1", "T 2", "T 3", "T 1（答）", "T 2（答）", "T 3（答）"};
        for (int p = 0; p < 6; ++p) {
            QString text = pages[p];
            // スタート and ゴール beside the openings, wherever they are
            // read; what is left is the title (taken out of its spaces too).
            EXPECT_FALSE(takeEndWords(text).isEmpty()) << "page " << p + 1;
            EXPECT_EQ(text.simplified().remove(' '), QString::fromUtf8(titles[p]).remove(' ')) << "page " << p + 1;
        }
        EXPECT_EQ(pdfCheck(at("s.pdf")), "");
    }
}

TEST_F(BatchGridBook, APlainPagesWallsKeepTheFloorOnThePapersExactBoxes)
{
    // Grids so large on upright A5 that a fifth of a cell is under 0.25 pt.
    const QStringList large[] = {
        {"--grid", "hex", "--size", "400x250"},
        {"--grid", "triangle", "--size", "700x300"},
        {"--grid", "circle", "--rings", "200"},
    };
    for (const QStringList &grid : large) {
        SCOPED_TRACE(grid.join(' ').toStdString());
        const ProcessResult r = run(grid + QStringList{"--seed", "3", "--paper", "a5", "--orientation", "portrait", "--pdf", "l.pdf"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(pdfPagesAndSize(at("l.pdf")).section(' ', 0, 4), "2 | 419.528 x 595.276") << "upright A5";
        EXPECT_EQ(boxText(at("l.pdf"), "MediaBox"), boxText(at("l.pdf"), "TrimBox"));
        const QList<double> walls = strokeWidths(at("l.pdf"), " w 2 J 1 j 0 G");
        ASSERT_EQ(walls.size(), 1) << "one walls stream for the maze and its answer";
        EXPECT_NEAR(walls[0], WallPen::floorPoints, 1e-4);
    }
}
