// SPDX-License-Identifier: MIT
#include "pagerule.h"
#include "paperchoice.h"

#include <gtest/gtest.h>

#include <QPageSize>
#include <QStringList>

#include "../qstringprint.h"

namespace {
// Checks how a maze is placed on a sheet of paper, and which pages with which titles are then
// printed. Tables of cases feed PageRule::layout a grid, paper, orientation, title flag and scale,
// and compare the paper it picks, the cell size and the rectangles of maze and text lines, in
// millimetres. One idea recurs: a preset is the grid that fills a paper inside its margins at
// exactly 1 mm a cell. The PaperChoice tests instead record what eachPage hands to a callback. The
// tests share no changing state, so their order does not matter.
struct RuleCase {
    const char *name;
    int width, height;
    Paper paper;
    Orientation orientation;
    bool title;
    // expected
    Paper paperUsed;
    // Auto goes in and a definite side comes out: the layout has to resolve it, so no row expects
    // Auto here.
    Orientation orientationUsed;
    double pageWidth, pageHeight; // mm
    double cell;                  // mm a cell
    double left, top;             // the maze's corner, mm
    // Last and with a default, so that a row which leaves it out is a fitted one; a new field
    // without a default must go before it.
    PaperScale scale = PaperScale::Fit;
};

constexpr auto Auto = Paper::Auto;
// A name of its own, since Paper and Orientation both have an Auto and the rows list the two side
// by side.
constexpr auto AnyWay = Orientation::Auto;
constexpr auto Portrait = Orientation::Portrait;
constexpr auto Landscape = Orientation::Landscape;

// Worked rows: 100 x 100 on upright A4 has 210 - 2 * 20 = 170 mm across and 297 - 2 * 20 = 257 mm
// down, so the cell is min(1.70, 2.57) = 1.7 mm, the maze is 170 mm high and its top is (297 -
// 170) / 2 = 63.5. 1000 x 1000 on the postcard gets 80 / 1000 = 0.08 mm, and its top is (148 - 80)
// / 2 = 34.
const RuleCase ruleCases[] = {
    // Each preset on its own paper, chosen by the maze's size: 1 mm a cell inside the margin.
    {"A3 preset", 380, 257, Auto, AnyWay, false, Paper::A3, Landscape, 420, 297, 1, 20, 20},
    {"B4 preset", 324, 217, Auto, AnyWay, false, Paper::B4, Landscape, 364, 257, 1, 20, 20},
    {"A4 preset", 257, 170, Auto, AnyWay, false, Paper::A4, Landscape, 297, 210, 1, 20, 20},
    {"B5 preset", 227, 152, Auto, AnyWay, false, Paper::B5, Landscape, 257, 182, 1, 15, 15},
    {"A5 preset", 180, 118, Auto, AnyWay, false, Paper::A5, Landscape, 210, 148, 1, 15, 15},
    {"postcard preset", 128, 80, Auto, AnyWay, false, Paper::Postcard, Landscape, 148, 100, 1, 10, 10},
    // The same grids turned upright print upright.
    {"A3 preset upright", 257, 380, Auto, AnyWay, false, Paper::A3, Portrait, 297, 420, 1, 20, 20},
    {"B4 preset upright", 217, 324, Auto, AnyWay, false, Paper::B4, Portrait, 257, 364, 1, 20, 20},
    {"A4 preset upright", 170, 257, Auto, AnyWay, false, Paper::A4, Portrait, 210, 297, 1, 20, 20},
    {"B5 preset upright", 152, 227, Auto, AnyWay, false, Paper::B5, Portrait, 182, 257, 1, 15, 15},
    {"A5 preset upright", 118, 180, Auto, AnyWay, false, Paper::A5, Portrait, 148, 210, 1, 15, 15},
    {"postcard upright", 80, 128, Auto, AnyWay, false, Paper::Postcard, Portrait, 100, 148, 1, 10, 10},
    // A preset's grid on its paper the other way round: the maze turns to fit, smaller.
    {"A4 preset, portrait asked", 257, 170, Auto, Portrait, false, Paper::A4, Portrait, 210, 297, 170.0 / 257, 20,
     148.5 - 170 * (170.0 / 257) / 2},
    // Any other size: A4, upright when square.
    {"100 x 100 on A4", 100, 100, Auto, AnyWay, false, Paper::A4, Portrait, 210, 297, 1.7, 20, 63.5},
    {"100 x 100, landscape", 100, 100, Auto, Landscape, false, Paper::A4, Landscape, 297, 210, 1.7, 63.5, 20},
    {"100 x 100 on A3", 100, 100, Paper::A3, AnyWay, false, Paper::A3, Portrait, 297, 420, 2.57, 20, 81.5},
    // A title takes its line above the maze and moves nothing.
    {"A4 preset with a title", 257, 170, Auto, AnyWay, true, Paper::A4, Landscape, 297, 210, 1, 20, 20},
    {"postcard preset with a title", 128, 80, Auto, AnyWay, true, Paper::Postcard, Landscape, 148, 100, 1, 10, 10},
    {"100 x 100 with a title", 100, 100, Auto, AnyWay, true, Paper::A4, Portrait, 210, 297, 1.7, 20, 63.5},
    // The extreme grids.
    {"10 x 1000", 10, 1000, Auto, AnyWay, false, Paper::A4, Portrait, 210, 297, 0.257, 103.715, 20},
    {"1000 x 10", 1000, 10, Auto, AnyWay, false, Paper::A4, Landscape, 297, 210, 0.257, 20, 103.715},
    {"1000 x 1000 on the postcard", 1000, 1000, Paper::Postcard, AnyWay, false, Paper::Postcard, Portrait, 100, 148,
     0.08, 10, 34},
    // True size: 1 mm a cell, centred on any paper that holds it.
    {"A4 preset on A3, fitted", 257, 170, Paper::A3, AnyWay, false, Paper::A3, Landscape, 420, 297, 380.0 / 257, 20,
     148.5 - 170 * (380.0 / 257) / 2},
    {"A4 preset on A3, true size", 257, 170, Paper::A3, AnyWay, true, Paper::A3, Landscape, 420, 297, 1, 81.5, 63.5,
     PaperScale::True},
    {"A4 preset on A4, true size", 257, 170, Auto, AnyWay, false, Paper::A4, Landscape, 297, 210, 1, 20, 20,
     PaperScale::True},
    {"100 x 100 on A4, true size", 100, 100, Auto, AnyWay, true, Paper::A4, Portrait, 210, 297, 1, 55, 98.5,
     PaperScale::True},
};

TEST(PageRule, PaperOrientationScaleAndPlaceFollowTheTable)
{
    for (const RuleCase &c : ruleCases) {
        // Names the row in a failure, which would otherwise show the same source line for every
        // case.
        SCOPED_TRACE(c.name);
        const PageLayout page = PageRule::layout(c.width, c.height, c.paper, c.orientation, c.title, c.scale);
        EXPECT_TRUE(page.fits);
        EXPECT_EQ(page.paper, c.paperUsed);
        EXPECT_EQ(page.orientation, c.orientationUsed);
        // The page is measured as turned: landscape A4 must report 297 x 210, not the paper's
        // upright size.
        EXPECT_DOUBLE_EQ(page.page.width(), c.pageWidth);
        EXPECT_DOUBLE_EQ(page.page.height(), c.pageHeight);
        // Near, not equal: many cells are quotients such as 170 / 257 that a double cannot hold
        // exactly.
        EXPECT_NEAR(page.cell, c.cell, 1e-9);
        EXPECT_NEAR(page.maze.left(), c.left, 1e-9);
        EXPECT_NEAR(page.maze.top(), c.top, 1e-9);
        // The maze's rectangle is the cells alone, with nothing added for the thickness of the
        // outer walls.
        EXPECT_NEAR(page.maze.width(), c.width * c.cell, 1e-9);
        EXPECT_NEAR(page.maze.height(), c.height * c.cell, 1e-9);
        // Inside the margin, whatever the case.
        const double margin = PageRule::margin(page.paper);
        // The slack is needed because a preset touches its margins exactly, where a rounding error
        // in the last digit would fail a strict comparison.
        EXPECT_GE(page.maze.left(), margin - 1e-9);
        EXPECT_LE(page.maze.right(), page.page.width() - margin + 1e-9);
        EXPECT_LE(page.maze.bottom(), page.page.height() - margin + 1e-9);
        EXPECT_GE(page.maze.top(), margin - 1e-9);
        if (c.title) {
            // Right above the maze, the paper's width less its margins, clear of the edge.
            EXPECT_NEAR(page.title.bottom(), page.maze.top(), 1e-9);
            EXPECT_NEAR(page.title.left(), margin, 1e-9);
            EXPECT_NEAR(page.title.right(), page.page.width() - margin, 1e-9);
            // At least a third of the space above the maze stays free. On the postcard this is met
            // exactly: the maze starts at 10 mm and the title at 10 - 20 / 3 = 10 / 3 mm.
            EXPECT_GE(page.title.top(), page.maze.top() / 3 - 1e-9);
            // The letters follow the line's height, so a title line made smaller for a narrow
            // margin gets smaller letters too.
            EXPECT_NEAR(page.titleLetters, 0.6 * page.title.height(), 1e-9);
        } else {
            // Without a title its rectangle must be empty, not merely unused, so that an empty one
            // can stand for no title.
            EXPECT_TRUE(page.title.isEmpty());
        }
    }
}

TEST(PageRule, PresetsAreExactlyOneMillimetreACellWithOrWithoutATitle)
{
    // The title line of each paper's preset: its top margin less a third, at most 10 mm.
    const struct {
        Paper paper;
        // For A4 two thirds of the 20 mm margin would be 13.3 mm, cut to 10; for B5 two thirds of
        // 15 mm are just 10; for the postcard two thirds of 10 mm are 20 / 3.
        double titleLine;
    } papers[] = {{Paper::A3, 10}, {Paper::B4, 10}, {Paper::A4, 10},
                  {Paper::B5, 10}, {Paper::A5, 10}, {Paper::Postcard, 20.0 / 3}};
    for (const auto &p : papers) {
        const QSizeF sheet = PageRule::paperSize(p.paper);
        const double margin = PageRule::margin(p.paper);
        // paperSize gives the upright sheet, so its height is the long side: A4 makes 297 - 40 =
        // 257 long and 210 - 40 = 170 short cells. The sides are whole millimetres, so the cast to
        // int loses nothing.
        const int longCells = int(sheet.height() - 2 * margin), shortCells = int(sheet.width() - 2 * margin);
        for (Orientation way : {Orientation::Landscape, Orientation::Portrait}) {
            const bool wide = way == Orientation::Landscape;
            const int w = wide ? longCells : shortCells, h = wide ? shortCells : longCells;
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
            // Paper and orientation are both left to the rule, so the grid's size alone has to
            // lead back to the paper it was computed from.
            const PageLayout plain = PageRule::layout(w, h, Paper::Auto, Orientation::Auto, false);
            const PageLayout titled = PageRule::layout(w, h, Paper::Auto, Orientation::Auto, true);
            EXPECT_EQ(plain.paper, p.paper);
            // Exactly equal here, unlike the table's tolerance: a preset's cell must be 1 mm with
            // no rounding left over.
            EXPECT_EQ(plain.cell, 1.0);
            EXPECT_EQ(titled.cell, 1.0);
            // The title lives in the margin, so asking for one must not shift or shrink the maze
            // at all.
            EXPECT_EQ(titled.maze, plain.maze);
            EXPECT_EQ(titled.maze.topLeft(), QPointF(margin, margin));
            EXPECT_NEAR(titled.title.height(), p.titleLine, 1e-9);
            EXPECT_NEAR(titled.title.top(), margin - p.titleLine, 1e-9);
        }
    }
}

TEST(PageRule, TheNameLineGoesBetweenTitleAndMazeWhichShrinksForIt)
{
    // The cases differ in what limits the maze: a preset fills the paper both ways, the wide one
    // is held by the paper's width, and the postcard has the least room above it.
    const struct {
        const char *what;
        int width, height;
        Paper paper;
        PaperScale scale;
    } cases[] = {
        {"a preset, fitted", 170, 257, Paper::Auto, PaperScale::Fit},
        {"a preset at true size", 170, 257, Paper::Auto, PaperScale::True},
        {"wide on portrait A4", 300, 100, Paper::A4, PaperScale::Fit},
        {"a postcard", 80, 128, Paper::Postcard, PaperScale::Fit},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The page to compare with already has a title, so that any difference comes from the name
        // line alone. Portrait is fixed to keep both pages the same way up.
        const PageLayout plain = PageRule::layout(c.width, c.height, c.paper, Orientation::Portrait, true, c.scale);
        const PageLayout named =
            PageRule::layout(c.width, c.height, c.paper, Orientation::Portrait, true, c.scale, true);
        const double margin = PageRule::margin(named.paper);
        // Fatal, since the comparisons below mean nothing with an empty rectangle.
        ASSERT_FALSE(named.nameLine.isEmpty());
        EXPECT_TRUE(plain.nameLine.isEmpty());
        // Title, then the name line, then the maze, none over another, all on the paper.
        EXPECT_NEAR(named.nameLine.bottom(), named.maze.top(), 1e-9);
        EXPECT_NEAR(named.title.bottom(), named.nameLine.top(), 1e-9);
        EXPECT_GE(named.title.top(), 0);
        EXPECT_GE(named.title.top(), named.maze.top() / 3 - 1e-9) << "clear of the paper's edge";
        EXPECT_LE(named.maze.bottom(), named.page.height() - margin + 1e-9);
        // True size forbids shrinking the maze to make room, so it must stay where it was and the
        // two lines have to share the margin.
        if (c.scale == PaperScale::True) {
            EXPECT_EQ(named.cell, 1.0);
            EXPECT_EQ(named.maze, plain.maze);
        } else {
            // Not strictly less: a maze held by the paper's width may keep its cell. 300 x 100 on
            // upright A4 is limited to 170 / 300 mm by its width and leaves height to spare.
            EXPECT_LE(named.cell, plain.cell);
            EXPECT_GE(named.maze.top(), margin + PageRule::nameLine - 1e-9) << "the line's room under the margin";
        }
        // Both lines at their size, or smaller together where the space above the maze is short (a postcard's).
        const double both = PageRule::nameLine + PageRule::titleLine;
        // The two lines together may take no more than titleShare of the space above the maze. One
        // factor scales both, so their proportion stays the same, and min keeps them from growing
        // beyond their full sizes where there is plenty of room.
        const double shrink = std::min(1.0, PageRule::titleShare * named.maze.top() / both);
        EXPECT_NEAR(named.nameLine.height(), PageRule::nameLine * shrink, 1e-9);
        EXPECT_NEAR(named.title.height(), PageRule::titleLine * shrink, 1e-9);
        // Makes sure that both branches of the min are really met: the preset at true size has
        // just its 20 mm margin for both lines, while the fitted A4 cases have room for them in
        // full.
        EXPECT_EQ(shrink < 1, c.paper == Paper::Postcard || c.scale == PaperScale::True);
    }
}

TEST(PageRule, TrueSizeIsRefusedWhereThePaperCannotHoldTheMaze)
{
    const struct {
        int width, height;
        Paper paper;
        Orientation orientation;
        // The refusal tells the room in cells, which at 1 mm a cell is the paper less its margins:
        // landscape postcard 148 - 20 = 128 by 100 - 20 = 80. So 128 x 80 just fits and 129 x 80
        // is one column too many. 1000 x 10 on B4 is refused for its width alone.
        const char *refusal; // empty: it fits
    } cases[] = {
        {257, 170, Paper::Auto, Orientation::Auto, ""},
        {128, 80, Paper::Postcard, Orientation::Auto, ""},
        {380, 257, Paper::A3, Orientation::Landscape, ""},
        {129, 80, Paper::Postcard, Orientation::Auto,
         "at 1 mm a cell a 129 x 80 maze does not fit landscape postcard, which has room for 128 x 80 cells"},
        {300, 300, Paper::Auto, Orientation::Auto,
         "at 1 mm a cell a 300 x 300 maze does not fit portrait A4, which has room for 170 x 257 cells"},
        {257, 170, Paper::A4, Orientation::Portrait,
         "at 1 mm a cell a 257 x 170 maze does not fit portrait A4, which has room for 170 x 257 cells"},
        {1000, 10, Paper::B4, Orientation::Auto,
         "at 1 mm a cell a 1000 x 10 maze does not fit landscape B4, which has room for 324 x 217 cells"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // With Auto the message names the paper and side that were settled on: 300 x 300 matches
        // no preset and is square, hence portrait A4.
        EXPECT_EQ(PageRule::trueSizeRefusal(c.width, c.height, c.paper, c.orientation), c.refusal);
        // The text and the layout's flag must agree; a maze too large still gets a layout back,
        // marked as not fitting.
        EXPECT_EQ(PageRule::layout(c.width, c.height, c.paper, c.orientation, false, PaperScale::True).fits,
                  std::string(c.refusal).empty());
        // Fitted, every maze fits.
        EXPECT_TRUE(PageRule::layout(c.width, c.height, c.paper, c.orientation, false).fits);
    }
}

TEST(PageRule, PaperSizesAreTheNamedPageSizes)
{
    // Runs in parallel with the sizes below, matched by index: a paper added to one must be added
    // to the other and to the loop's bound.
    const Paper papers[] = {Paper::A3, Paper::B4, Paper::A4, Paper::B5, Paper::A5, Paper::Postcard};
    // Width by height, upright. B4 and B5 are the JIS sizes; the ISO ones are smaller, 250 x 353
    // and 176 x 250.
    const QSizeF millimetres[] = {{297, 420}, {257, 364}, {210, 297}, {182, 257}, {148, 210}, {100, 148}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(PageRule::paperSize(papers[i]), millimetres[i]);
        // Asks Qt for the size of the id, so that an id of the ISO B series would be caught
        // although paperSize itself is right.
        EXPECT_EQ(QPageSize(PageRule::pageSizeId(papers[i])).size(QPageSize::Millimeter), millimetres[i]);
    }
}

TEST(PaperChoice, EachChosenPageInOrderWithItsTitle)
{
    const struct {
        PagesWanted pages;
        QString title;
        // The answer's mark is appended to a title that has text; an empty title stays empty on
        // both pages.
        QStringList seen;
    } cases[] = {
        {PagesWanted::Both, "迷路", {"maze 迷路", "answer 迷路（答）"}},
        {PagesWanted::Maze, "迷路", {"maze 迷路"}},
        {PagesWanted::Answer, "迷路", {"answer 迷路（答）"}},
        {PagesWanted::Both, "", {"maze ", "answer "}},
    };
    for (const auto &c : cases) {
        PaperChoice choice;
        choice.pages = c.pages;
        choice.title = c.title;
        QStringList seen;
        // Returning true asks for the next page, and eachPage is true when no page failed.
        EXPECT_TRUE(choice.eachPage([&](bool answer, const QString &title) {
            seen << (answer ? "answer " : "maze ") + title;
            return true;
        }));
        EXPECT_EQ(seen, c.seen);
    }
    // A page that fails ends it.
    PaperChoice both;
    int calls = 0;
    // False on the first call and true on a second, so going on after the failure would leave
    // calls at 2.
    EXPECT_FALSE(both.eachPage([&](bool, const QString &) { return ++calls == 2; }));
    EXPECT_EQ(calls, 1);
}

TEST(PaperChoice, TheGradeAsStarsBesideTheTitle)
{
    // The stars count up to five, filled ones first, and follow the title after a full-width
    // space, which is left out when there is no title. The answer's mark comes after the stars,
    // and stars alone are enough text to get it.
    const struct {
        QString title;
        bool print;
        int grade;
        QStringList seen;
    } cases[] = {
        {"迷路", true, 3, {"maze 迷路　★★★☆☆", "answer 迷路　★★★☆☆（答）"}},
        {"", true, 1, {"maze ★☆☆☆☆", "answer ★☆☆☆☆（答）"}},
        {"", true, 5, {"maze ★★★★★", "answer ★★★★★（答）"}},
        {"迷路", false, 4, {"maze 迷路", "answer 迷路（答）"}}, // not asked for
        {"迷路", true, 0, {"maze 迷路", "answer 迷路（答）"}},  // no grade known
    };
    for (const auto &c : cases) {
        PaperChoice choice;
        choice.title = c.title;
        // Both are needed for stars: the wish to print them and a grade above 0.
        choice.printGrade = c.print;
        choice.grade = c.grade;
        QStringList seen;
        choice.eachPage([&](bool answer, const QString &title) {
            seen << (answer ? "answer " : "maze ") + title;
            return true;
        });
        EXPECT_EQ(seen, c.seen);
    }
}

TEST(PageRule, NamesOfPapersAndOrientations)
{
    EXPECT_EQ(PageRule::paperNamed("auto"), Paper::Auto);
    EXPECT_EQ(PageRule::paperNamed("a3"), Paper::A3);
    EXPECT_EQ(PageRule::paperNamed("b4"), Paper::B4);
    EXPECT_EQ(PageRule::paperNamed("a4"), Paper::A4);
    EXPECT_EQ(PageRule::paperNamed("b5"), Paper::B5);
    EXPECT_EQ(PageRule::paperNamed("a5"), Paper::A5);
    EXPECT_EQ(PageRule::paperNamed("postcard"), Paper::Postcard);
    // Names match exactly: capitals and a trailing space are refused, and an empty name is no
    // name, not "auto".
    for (const char *wrong : {"", "A4", "letter", "a4 ", "b6"})
        EXPECT_FALSE(PageRule::paperNamed(wrong).has_value()) << wrong;
    EXPECT_EQ(PageRule::orientationNamed("auto"), Orientation::Auto);
    EXPECT_EQ(PageRule::orientationNamed("portrait"), Orientation::Portrait);
    EXPECT_EQ(PageRule::orientationNamed("landscape"), Orientation::Landscape);
    // The same strictness for the orientations: neither a synonym nor a name with something after
    // it is accepted.
    for (const char *wrong : {"", "Portrait", "upright", "landscape2"})
        EXPECT_FALSE(PageRule::orientationNamed(wrong).has_value()) << wrong;
}
}
