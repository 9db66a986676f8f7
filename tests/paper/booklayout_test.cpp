// SPDX-License-Identifier: MIT
// The parts of a book's page: the papers in exact points, the page frame
// with its bleed, boxes and gutter, the places of several mazes, the pens
// and the plan of the pages.
#include "bookplan.h"
#include "pageframe.h"
#include "pagegrid.h"
#include "papersheet.h"
#include "wallpen.h"

#include <gtest/gtest.h>

#include "../qstringprint.h"

namespace {
TEST(PaperSheet, EveryNamedPaperAndTrimInExactPoints)
{
    struct Case {
        const char *name;
        double width, height, margin; // points
        bool metric;
    } cases[] = {
        {"letter", 612, 792, 36, false},
        {"legal", 612, 1008, 36, false},
        {"tabloid", 792, 1224, 36, false},
        {"a3", 841.8898, 1190.5512, 56.6929, true},
        {"b4", 728.5039, 1031.8110, 56.6929, true},
        {"a4", 595.2756, 841.8898, 56.6929, true},
        {"b5", 515.9055, 728.5039, 42.5197, true},
        {"a5", 419.5276, 595.2756, 42.5197, true},
        {"postcard", 283.4646, 419.5276, 28.3465, true},
        {"8.5x11in", 612, 792, 36, false},
        {"8x10in", 576, 720, 36, false},
        {"7x10in", 504, 720, 36, false},
        {"6x9in", 432, 648, 36, false},
        {"5.5x8.5in", 396, 612, 36, false},
        {"9x6in", 432, 648, 36, false}, // either side first
        {"4x6in", 288, 432, 18, false},
        {"210x297mm", 595.2756, 841.8898, 42.5197, true},
        {"297x420mm", 841.8898, 1190.5512, 56.6929, true},
        {"100x148mm", 283.4646, 419.5276, 28.3465, true},
    };
    for (const Case &c : cases) {
        const std::optional<PaperSheet> sheet = PaperSheet::named(QString::fromLatin1(c.name));
        ASSERT_TRUE(sheet) << c.name;
        EXPECT_NEAR(sheet->width, c.width, 5e-5) << c.name;
        EXPECT_NEAR(sheet->height, c.height, 5e-5) << c.name;
        EXPECT_NEAR(sheet->margin, c.margin, 5e-5) << c.name;
        EXPECT_EQ(sheet->metric, c.metric) << c.name;
        EXPECT_NEAR(sheet->bleed(), c.metric ? 8.5039 : 9, 5e-5) << c.name << ": 3 mm or 0.125 in";
    }
    for (const char *wrong : {"", "auto", "Letter", "A4", "8.5x11", "8.5 x 11in", "0x11in", "1x11in", "60x20in",
                              "8.5x11cm", "-8x10in", "8,5x11in", "1e1x11in", "49x100mm", "100x1301mm"})
        EXPECT_FALSE(PaperSheet::named(QString::fromLatin1(wrong))) << wrong;
    // The edges of a size: 50 mm and 1300 mm are allowed.
    EXPECT_TRUE(PaperSheet::named(QStringLiteral("50x1300mm")));
}

TEST(PageFrame, TheGutterGrowsWithThePageCount)
{
    const struct {
        int pages;
        double inches;
    } cases[] = {{1, 0.375},   {24, 0.375}, {150, 0.375}, {151, 0.5},   {300, 0.5},   {301, 0.625},
                 {500, 0.625}, {501, 0.75}, {700, 0.75},  {701, 0.875}, {828, 0.875}, {2000, 0.875}};
    for (const auto &c : cases)
        EXPECT_EQ(PageFrame::gutterInches(c.pages), c.inches) << c.pages << " pages";
}

TEST(PageFrame, BleedTrimAndMirroredMargins)
{
    const PaperSheet letter = *PaperSheet::named(QStringLiteral("letter"));
    // Without a bleed or a gutter: the media is the trim, margins alike.
    const PageFrame plain(letter, Orientation::Portrait, false, false, 1, 10);
    EXPECT_EQ(plain.pagePoints(), QSizeF(612, 792));
    EXPECT_EQ(plain.boxes(792), QByteArray("/MediaBox [0 0 612 792]\n/TrimBox [0 0 612 792]\n"));
    // A bleed of 0.125 in (9 pt) on every side, the trim inside it.
    const PageFrame bled(letter, Orientation::Portrait, true, false, 1, 10);
    EXPECT_EQ(bled.pagePoints(), QSizeF(630, 810));
    EXPECT_EQ(bled.boxes(810),
              QByteArray("/MediaBox [0 0 630 810]\n/TrimBox [9 9 621 801]\n/BleedBox [0 0 630 810]\n"));
    // A4 is no whole number of points: the writer's whole height stays the top.
    const PageFrame a4(*PaperSheet::named(QStringLiteral("a4")), Orientation::Portrait, true, false, 1, 1);
    EXPECT_EQ(a4.boxes(859),
              QByteArray("/MediaBox [0 0.1024 612.2835 859]\n/TrimBox [8.5039 8.6063 603.7795 850.4961]\n"
                         "/BleedBox [0 0.1024 612.2835 859]\n"));
    // A gutter of 0.375 in on the bound side: left on odd pages, right on even ones.
    constexpr double mm = 25.4 / 72;
    const PageFrame odd(letter, Orientation::Portrait, false, true, 3, 100), even(letter, Orientation::Portrait, false,
                                                                                  true, 4, 100);
    EXPECT_NEAR(odd.liveMm().left(), (36 + 27) * mm, 1e-9);
    EXPECT_NEAR(odd.liveMm().right(), (612 - 36) * mm, 1e-9);
    EXPECT_NEAR(even.liveMm().left(), 36 * mm, 1e-9);
    EXPECT_NEAR(even.liveMm().right(), (612 - 36 - 27) * mm, 1e-9);
    // Turned, with a bleed: the room is the trim less its margins.
    const PageFrame wide(letter, Orientation::Landscape, true, false, 1, 1);
    EXPECT_EQ(wide.pagePoints(), QSizeF(810, 630));
    EXPECT_NEAR(wide.liveMm().left(), (9 + 36) * mm, 1e-9);
    EXPECT_NEAR(wide.liveMm().bottom(), (630 - 9 - 36) * mm, 1e-9);
    EXPECT_EQ(wide.deviceLayout().fullRectPoints().size(), QSize(810, 630));
}

TEST(PageGrid, PlacesInRowsAndADrawingFittedUnderItsLabel)
{
    const QRectF room(10, 20, 200, 300);
    const struct {
        int n;
        QSize tall, wide;
    } arrangements[] = {{1, {1, 1}, {1, 1}}, {2, {1, 2}, {2, 1}}, {4, {2, 2}, {2, 2}},
                        {6, {2, 3}, {3, 2}}, {9, {3, 3}, {3, 3}}};
    for (const auto &a : arrangements) {
        EXPECT_EQ(PageGrid::arrangement(a.n, false), a.tall) << a.n;
        EXPECT_EQ(PageGrid::arrangement(a.n, true), a.wide) << a.n;
        EXPECT_EQ(PageGrid::places(room, a.n).size(), a.n);
    }
    // Six on a tall page: two columns, three rows, in reading order, the gaps between them.
    const QList<QRectF> six = PageGrid::places(room, 6);
    EXPECT_EQ(six[0], QRectF(10, 20, 97, 96));
    EXPECT_EQ(six[1], QRectF(113, 20, 97, 96));
    EXPECT_EQ(six[5], QRectF(113, 224, 97, 96));
    // A 40 x 20 drawing in a 100 x 57 place under a 7 mm line: 2.5 mm a cell, centred.
    const PageLayout placed = PageGrid::place(QRectF(0, 0, 100, 57), 40, 20, 7, 4.5);
    EXPECT_EQ(placed.cell, 2.5);
    EXPECT_EQ(placed.maze, QRectF(0, 7, 100, 50));
    EXPECT_EQ(placed.title, QRectF(0, 0, 100, 7));
    // Any extent in cells, not only whole ones: 10.5 x 40 in the same place.
    const PageLayout tall = PageGrid::place(QRectF(0, 0, 100, 57), 10.5, 40, 7, 4.5);
    EXPECT_EQ(tall.cell, 1.25);
    EXPECT_NEAR(tall.maze.left(), (100 - 13.125) / 2, 1e-12);
    EXPECT_EQ(tall.title.bottom(), tall.maze.top());
}

TEST(WallPen, WidthsInPointsOrMillimetresAndTheFloor)
{
    EXPECT_EQ(WallPen::pointsNamed(QStringLiteral("0.5pt")), 0.5);
    EXPECT_EQ(WallPen::pointsNamed(QStringLiteral("2pt")), 2.0);
    EXPECT_NEAR(*WallPen::pointsNamed(QStringLiteral("0.2mm")), 0.566929, 1e-6);
    EXPECT_NEAR(*WallPen::pointsNamed(QStringLiteral(".1mm")), 0.283465, 1e-6);
    for (const char *wrong : {"", "0.5", "0pt", "0.0mm", "pt", "-1pt", "0.5 pt", "11mm", "1e1pt", "0.5PT"})
        EXPECT_FALSE(WallPen::pointsNamed(QString::fromLatin1(wrong))) << wrong;
    // A fifth of a cell, and never under 0.25 pt unless given.
    EXPECT_EQ(WallPen::wallCells(2.0, std::nullopt), 0.2);
    const double tiny = 0.2; // mm a cell: a fifth would be 0.113 pt
    EXPECT_NEAR(WallPen::wallCells(tiny, std::nullopt) * tiny * 72 / 25.4, 0.25, 1e-12);
    EXPECT_NEAR(WallPen::wallCells(tiny, 0.1) * tiny * 72 / 25.4, 0.1, 1e-12);
    EXPECT_NEAR(WallPen::wallCells(2.0, 1.0) * 2.0 * 72 / 25.4, 1.0, 1e-12);
    EXPECT_EQ(WallPen::answerCells(0.2), 0.4);
    EXPECT_EQ(WallPen::answerCells(0.7), 0.7);
}

TEST(BookPlan, PagesOfMazesAnswersAndTheirParts)
{
    struct Case {
        const char *name;
        BookPlan::Parts parts;
        int pages;
        bool blank;
        int mazePageOfLast, answerPageOfLast, divider;
    } cases[] = {
        {"one a page", {5, 1, 1, true, true, false, false, false}, 10, false, 5, 10, 0},
        {"4 and 9 a page", {50, 4, 9, true, true, false, false, false}, 13 + 6, false, 13, 19, 0},
        {"title, divider, even", {50, 1, 9, true, true, true, true, true}, 1 + 50 + 1 + 6, false, 51, 58, 52},
        {"odd made even", {5, 2, 4, true, true, true, true, true}, 1 + 3 + 1 + 2 + 1, true, 4, 7, 5},
        {"even already", {5, 2, 4, true, true, true, false, true}, 1 + 3 + 2, false, 4, 6, 0},
        {"mazes only, no divider", {7, 6, 9, true, false, false, true, false}, 2, false, 2, 0, 0},
        {"answers only", {7, 6, 4, false, true, false, true, false}, 3, false, 0, 3, 1},
    };
    for (const Case &c : cases) {
        const BookPlan plan(c.parts);
        EXPECT_EQ(plan.pageCount(), c.pages) << c.name;
        EXPECT_EQ(plan.blankAdded(), c.blank) << c.name;
        EXPECT_EQ(plan.mazePage(c.parts.mazes - 1), c.mazePageOfLast) << c.name;
        EXPECT_EQ(plan.answerPage(c.parts.mazes - 1), c.answerPageOfLast) << c.name;
        EXPECT_EQ(plan.divider(), c.divider) << c.name;
    }
    const BookPlan nine({50, 4, 9, true, true, false, false, false});
    EXPECT_EQ(nine.mazePage(0), 1);
    EXPECT_EQ(nine.mazePage(4), 2);
    EXPECT_EQ(nine.mazePlace(6), 2);
    EXPECT_EQ(nine.answerPage(8), 14);
    EXPECT_EQ(nine.answerPage(9), 15);
    EXPECT_EQ(nine.answerPlace(13), 4);
}
}
