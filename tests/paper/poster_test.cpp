// SPDX-License-Identifier: MIT
// Posters: the sheets' plan, and the sheets rendered and put together again,
// which must show the maze as one sheet at the same scale shows it.
#include "pagecheck.h"
#include "pagesequence.h"
#include "pdfbook.h"
#include "posterpages.h"
#include "posterplan.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>

namespace {
TEST(PosterPlanTest, TilesAreNamedCxRFromOneToTenEachNotOneSheet)
{
    struct Case {
        const char *text;
        int columns, rows; // 0: refused
    };
    const Case cases[] = {{"2x3", 2, 3}, {"1x2", 1, 2}, {"10x10", 10, 10}, {"1x1", 0, 0},  {"11x2", 0, 0},
                          {"0x2", 0, 0}, {"2X2", 0, 0}, {"2x", 0, 0},     {"x2", 0, 0},   {" 2x2", 0, 0},
                          {"2x2x2", 0, 0}, {"-1x2", 0, 0}};
    for (const Case &c : cases) {
        const auto tiles = PosterPlan::tilesNamed(QString::fromLatin1(c.text));
        EXPECT_EQ(tiles.has_value(), c.columns > 0) << c.text;
        if (tiles && c.columns > 0) {
            EXPECT_EQ(tiles->columns, c.columns) << c.text;
            EXPECT_EQ(tiles->rows, c.rows) << c.text;
        }
    }
}

TEST(PosterPlanTest, AreaOrientationCellAndRefusal)
{
    struct Case {
        int width, height;
        Paper paper;
        Orientation orientation;
        PaperScale scale;
        PosterPlan::Tiles tiles;
        Orientation expectedOrientation;
        double areaWidth, areaHeight, cell;
        bool fits;
    };
    const Case cases[] = {
        // A4 prints 170 x 257 mm inside its margins; each further sheet adds that less 10 mm.
        {300, 200, Paper::A4, Orientation::Landscape, PaperScale::True, {2, 2}, Orientation::Landscape, 504, 330, 1, true},
        {1000, 500, Paper::A4, Orientation::Auto, PaperScale::Fit, {3, 2}, Orientation::Landscape, 751, 330, 0.66, true},
        {200, 1000, Paper::A4, Orientation::Auto, PaperScale::Fit, {2, 2}, Orientation::Portrait, 330, 504, 0.504, true},
        // Auto paper is A4, and at true size the orientation that holds the maze wins.
        {490, 300, Paper::Auto, Orientation::Auto, PaperScale::True, {2, 2}, Orientation::Landscape, 504, 330, 1, true},
        {320, 490, Paper::Auto, Orientation::Auto, PaperScale::True, {2, 2}, Orientation::Portrait, 330, 504, 1, true},
        {1000, 1000, Paper::A4, Orientation::Auto, PaperScale::True, {2, 2}, Orientation::Portrait, 330, 504, 1, false},
        // Letter prints 190.5 x 254 mm.
        {400, 300, Paper::Letter, Orientation::Portrait, PaperScale::True, {3, 2}, Orientation::Portrait, 551.5, 498, 1, true},
    };
    for (const Case &c : cases) {
        const PosterPlan plan(c.width, c.height, c.paper, c.orientation, c.scale, c.tiles);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(plan.orientation(), c.expectedOrientation);
        EXPECT_NEAR(plan.area().width(), c.areaWidth, 1e-9);
        EXPECT_NEAR(plan.area().height(), c.areaHeight, 1e-9);
        EXPECT_NEAR(plan.cell(), c.cell, 1e-9);
        EXPECT_EQ(plan.fits(), c.fits);
        EXPECT_EQ(plan.trueSizeRefusal().empty(), c.fits);
        if (c.fits) {
            // Centred, and fitted it fills the area one way.
            EXPECT_NEAR(plan.maze().center().x(), c.areaWidth / 2, 1e-9);
            EXPECT_NEAR(plan.maze().center().y(), c.areaHeight / 2, 1e-9);
            if (c.scale == PaperScale::Fit) {
                EXPECT_TRUE(std::abs(plan.maze().width() - c.areaWidth) < 1e-9 ||
                            std::abs(plan.maze().height() - c.areaHeight) < 1e-9);
            }
        }
    }
    EXPECT_EQ(PosterPlan(1000, 1000, Paper::A4, Orientation::Auto, PaperScale::True, {2, 2}).trueSizeRefusal(),
              "at 1 mm a cell a 1000 x 1000 maze does not fit 2 x 2 sheets of portrait A4 (10 mm overlaps), which "
              "have room for 330 x 504 cells");
}

TEST(PosterPagesTest, SheetsAreNumberedRowByRow)
{
    EXPECT_EQ(PosterPages::sheetLabel({3, 2}, 0, 0), QStringLiteral("1/6（1行目、1列目）"));
    EXPECT_EQ(PosterPages::sheetLabel({3, 2}, 1, 0), QStringLiteral("2/6（1行目、2列目）"));
    EXPECT_EQ(PosterPages::sheetLabel({3, 2}, 2, 1), QStringLiteral("6/6（2行目、3列目）"));
}

// Ten pixels a millimetre: every mark and every maze edge here on whole pixels.
constexpr int dotsPerInch = 254;
constexpr double perMm = dotsPerInch / 25.4;

int px(double mm)
{
    return int(std::lround(mm * perMm));
}

bool dark(QRgb p)
{
    return qGray(p) < 128;
}

// Every pixel of each sheet's printed part that shows the maze (the maze's
// rectangle and a cell around it) against the one-sheet page; the number
// of pixels that differ, dark against light. The marks lie in the margins,
// outside every printed part.
struct Compared {
    long pixels = 0, differing = 0, darkPixels = 0;
};
Compared compareSheets(const QList<QImage> &sheets, const PosterPlan &plan, const QImage &one, const QRectF &oneMaze)
{
    Compared result;
    const QRectF around = plan.maze().adjusted(-plan.cell(), -plan.cell(), plan.cell(), plan.cell());
    const double m = plan.margin();
    for (int k = 0; k < sheets.size(); ++k) {
        const int column = k % plan.tiles().columns, row = k / plan.tiles().columns;
        const QPointF origin = plan.sheetOrigin(column, row);
        const QImage &sheet = sheets[k];
        for (int y = px(m); y < px(plan.page().height() - m); ++y)
            for (int x = px(m); x < px(plan.page().width() - m); ++x) {
                // Where the pixel lies on the tiled area, and on the one sheet.
                const double ax = origin.x() + (x + 0.5) / perMm - m, ay = origin.y() + (y + 0.5) / perMm - m;
                if (!around.contains(ax, ay))
                    continue;
                const int ox = int((ax - plan.maze().left() + oneMaze.left()) * perMm);
                const int oy = int((ay - plan.maze().top() + oneMaze.top()) * perMm);
                ++result.pixels;
                const bool d = dark(sheet.pixel(x, y));
                result.darkPixels += d;
                result.differing += d != dark(one.pixel(ox, oy));
            }
    }
    return result;
}

class PosterPdfTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString at(const char *name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(PosterPdfTest, SheetsPutTogetherShowTheOneSheetMazeAtTrueSize)
{
    Tavolix maze;
    makeFinishedMaze(maze, 300, 200, 7);
    PaperChoice one;
    one.paper = Paper::A3;
    one.orientation = Orientation::Landscape;
    one.scale = PaperScale::True;
    one.pages = PagesWanted::Both;
    PaperChoice poster = one;
    poster.paper = Paper::A4;
    poster.tiles = {2, 2};
    poster.title = QStringLiteral("迷路");
    for (const auto &[name, choice] : {std::pair{"one.pdf", one}, std::pair{"poster.pdf", poster}}) {
        PdfBook book(at(name).toStdString());
        ASSERT_TRUE(book.addPages(maze, choice)) << book.error();
        ASSERT_TRUE(book.finish()) << book.error();
        EXPECT_EQ(pdfCheck(at(name)), "");
    }
    EXPECT_EQ(pdfPagesAndSize(at("poster.pdf")), "8 | 841.89 x 595.276 pts (A4)");
    const QList<QImage> onePages = pdfPages(at("one.pdf"), dotsPerInch);
    const QList<QImage> sheets = pdfPages(at("poster.pdf"), dotsPerInch);
    ASSERT_EQ(onePages.size(), 2);
    ASSERT_EQ(sheets.size(), 8);
    const QRectF oneMaze = PageRule::layout(300, 200, Paper::A3, Orientation::Landscape, false, PaperScale::True).maze;
    const PosterPlan plan(300, 200, Paper::A4, Orientation::Landscape, PaperScale::True, {2, 2});
    for (bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "answer" : "maze");
        const Compared c = compareSheets(sheets.mid(answer ? 4 : 0, 4), plan, onePages[answer ? 1 : 0], oneMaze);
        // The whole maze is seen, with its overlaps twice, and its walls in it.
        EXPECT_GT(c.pixels, long(px(300) * px(200)));
        EXPECT_GT(c.darkPixels, c.pixels / 20);
        EXPECT_LE(c.differing, c.pixels / 10000) << c.differing << " of " << c.pixels;
    }
}

TEST_F(PosterPdfTest, FittedPosterFillsTheSheetsAndPrintsAsThePdf)
{
    Tavolix maze;
    makeFinishedMaze(maze, 120, 25, 3);
    PaperChoice choice;
    choice.paper = Paper::A5;
    choice.pages = PagesWanted::Maze;
    choice.tiles = {3, 1};
    const PosterPlan plan(120, 25, Paper::A5, Orientation::Auto, PaperScale::Fit, {3, 1});
    // A5 landscape prints 180 x 118 mm: three of them 520 mm across.
    ASSERT_EQ(plan.orientation(), Orientation::Landscape);
    ASSERT_NEAR(plan.maze().width(), 520, 1e-9);
    // The same maze on one sheet as large, drawn by the page painter.
    PageLayout single = plan.sheetLayout(0, 0);
    single.page = QSizeF(plan.area().width() + 2 * plan.margin(), plan.area().height() + 2 * plan.margin());
    single.maze = plan.maze().translated(plan.margin(), plan.margin());
    single.clip = QRectF();
    const QImage one = paintedPage(maze, single, false, dotsPerInch, QString());

    // Through the PDF, and through the painter as a printer has it.
    PdfBook book(at("fit.pdf").toStdString());
    ASSERT_TRUE(book.addPages(maze, choice)) << book.error();
    ASSERT_TRUE(book.finish()) << book.error();
    {
        QPdfWriter writer(at("painted.pdf"));
        writer.setResolution(1200);
        PageSequence pages(writer);
        ASSERT_TRUE(pages.addPages(maze, choice));
    }
    for (const char *name : {"fit.pdf", "painted.pdf"}) {
        SCOPED_TRACE(name);
        const QList<QImage> sheets = pdfPages(at(name), dotsPerInch);
        ASSERT_EQ(sheets.size(), 3);
        const Compared c = compareSheets(sheets, plan, one, single.maze);
        EXPECT_GT(c.darkPixels, c.pixels / 20);
        // Cells of 4.33 mm are no whole pixels: the walls' edges may round either way.
        EXPECT_LE(c.differing, c.pixels / 200) << c.differing << " of " << c.pixels;
    }
}

TEST_F(PosterPdfTest, TrueSizeBeyondTheSheetsIsRefusedWithTheReason)
{
    Tavolix maze;
    makeFinishedMaze(maze, 600, 400, 1);
    PaperChoice choice;
    choice.paper = Paper::A4;
    choice.scale = PaperScale::True;
    choice.tiles = {2, 1};
    PdfBook book(at("big.pdf").toStdString());
    EXPECT_FALSE(book.addPages(maze, choice));
    EXPECT_FALSE(book.finish());
    EXPECT_EQ(book.error(), "at 1 mm a cell a 600 x 400 maze does not fit 2 x 1 sheets of landscape A4 (10 mm "
                            "overlaps), which have room for 504 x 170 cells");
    EXPECT_FALSE(QFile::exists(at("big.pdf")));
}
}
