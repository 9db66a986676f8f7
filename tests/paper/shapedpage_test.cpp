// SPDX-License-Identifier: MIT
// Mazes cut to a shape on paper: the answer line between the ends, and the
// pages painted, printed to a PDF, written by the PDF book and as an SVG,
// each read back as pixels and compared with the maze and its shape.
#include "mazeends.h"
#include "mazepage.h"
#include "pagecheck.h"
#include "mazerandom.h"
#include "pagesequence.h"
#include "pdfbook.h"
#include "pdfwalls.h"
#include "svgpage.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <bit>
#include <memory>
#include <utility>

namespace {

// The shape cases grown, each once for the whole program.
Tavolix &grown(const ShapeCase &shape)
{
    static std::map<std::string, std::unique_ptr<Tavolix>> mazes;
    std::unique_ptr<Tavolix> &maze = mazes[shape.name];
    if (!maze) {
        maze = std::make_unique<Tavolix>();
        makeShapedMaze(*maze, shape.picture, 3);
    }
    return *maze;
}

int answerCells(const Tavolix &maze)
{
    int cells = 0;
    for (int i = 0; i < maze.width * maze.height; ++i)
        cells += (maze.cells[i] & ANS_MASK) ? 1 : 0;
    return cells;
}

TEST(ShapedPage, TheShapesGrowIntoFinishedMazesWithAnAnswer)
{
    // What every other test here stands on.
    for (const ShapeCase &shape : shapeCases()) {
        SCOPED_TRACE(shape.name);
        const Tavolix &maze = grown(shape);
        EXPECT_EQ(maze.state, msDone);
        EXPECT_EQ(std::int64_t(maze.grownCount), maze.insideCount());
        EXPECT_GE(answerCells(maze), 2);
    }
}

TEST(ShapedPage, TheAnswerLineRunsFromEndToEndThroughTheOpeningsOrFromTheMarks)
{
    // The spiral has one way through: along its whole corridor from the
    // top-left cell to its middle, where the exit opens down into the
    // outside cell below.
    const Tavolix &spiral = grown(shapeCases()[1]);
    EXPECT_EQ(MazePage::answerLine(spiral),
              QPolygonF({{-0.5, 0.5},
                         {10.5, 0.5},
                         {10.5, 10.5},
                         {0.5, 10.5},
                         {0.5, 2.5},
                         {8.5, 2.5},
                         {8.5, 8.5},
                         {2.5, 8.5},
                         {2.5, 4.5},
                         {6.5, 4.5},
                         {6.5, 6.5},
                         {4.5, 6.5},
                         {4.5, 7.5}}));

    // Half a cell beyond an opening, or the middle of a marked end; its
    // length a cell for each answer cell but the first, and half a cell
    // more at each opening.
    const struct {
        const char *name;
        QPointF first, last;
        int openings;
    } ends[] = {
        {"ring", {3.5, 5.5}, {9.5, 11.5}, 2},
        {"spiral", {-0.5, 0.5}, {4.5, 7.5}, 2},
        {"entrance in the middle", {4.5, 3.5}, {9.5, 6.5}, 1},
        {"disc", {3.5, 0.5}, {6.5, 6.5}, 1},
    };
    for (const ShapeCase &shape : shapeCases()) {
        SCOPED_TRACE(shape.name);
        const auto *end = std::find_if(std::begin(ends), std::end(ends),
                                       [&](const auto &e) { return std::string(e.name) == shape.name; });
        ASSERT_NE(end, std::end(ends));
        const Tavolix &maze = grown(shape);
        const QPolygonF line = MazePage::answerLine(maze);
        ASSERT_GE(line.size(), 2);
        EXPECT_EQ(line.first(), end->first);
        EXPECT_EQ(line.last(), end->last);
        double length = 0;
        for (int i = 1; i < line.size(); ++i)
            length += QLineF(line[i - 1], line[i]).length();
        EXPECT_DOUBLE_EQ(length, answerCells(maze) - 1 + end->openings);
    }
}

TEST(ShapedPage, MarksStandOnlyOnEndsThatTouchNoBoundary)
{
    const Tavolix &middle = grown(shapeCases()[2]), &disc = grown(shapeCases()[3]);
    EXPECT_EQ(MazePage::endMarks(middle), QList<QRectF>({QRectF(4.3, 3.3, 0.4, 0.4)}));
    EXPECT_EQ(MazePage::endMarks(disc), QList<QRectF>({QRectF(6.3, 6.3, 0.4, 0.4)}));
    EXPECT_TRUE(MazePage::endMarks(grown(shapeCases()[0])).isEmpty());
    Tavolix rectangle;
    makeFinishedMaze(rectangle, 12, 9, 1);
    EXPECT_TRUE(MazePage::endMarks(rectangle).isEmpty());
}

class ShapedPages : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString at(const char *name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(ShapedPages, PaintedPagesShowTheShapeItsOpeningsAndMarks)
{
    for (const ShapeCase &shape : shapeCases()) {
        const Tavolix &maze = grown(shape);
        const PageLayout layout = PageRule::layout(maze.width, maze.height, Paper::A5, Orientation::Auto, true);
        for (bool answer : {false, true}) {
            SCOPED_TRACE(std::string(shape.name) + (answer ? ", answer" : ", maze"));
            EXPECT_EQ(pageFaults(paintedPage(maze, layout, answer, 100, QStringLiteral("形")), 100, maze, layout, answer), "");
        }
    }
}

TEST_F(ShapedPages, PdfBookAndPrintedPdfShowTheShapeItsOpeningsAndMarks)
{
    // The book writes its walls and answer as streams of its own; a printer
    // writing a PDF paints them as Qt's dashed lines.
    for (const ShapeCase &shape : shapeCases()) {
        SCOPED_TRACE(shape.name);
        const Tavolix &maze = grown(shape);
        {
            PdfBook book(at("book.pdf").toStdString());
            ASSERT_TRUE(book.addPages(maze, PaperChoice())) << book.error();
            ASSERT_TRUE(book.finish()) << book.error();
        }
        {
            QPdfWriter writer(at("printed.pdf"));
            writer.setResolution(1200);
            PageSequence pages(writer);
            ASSERT_TRUE(pages.addPages(maze, PaperChoice()));
        }
        EXPECT_EQ(pdfCheck(at("book.pdf")), "");
        const PageLayout layout = PageRule::layout(maze.width, maze.height, Paper::Auto, Orientation::Auto, false);
        for (const char *file : {"book.pdf", "printed.pdf"}) {
            SCOPED_TRACE(file);
            const QList<QImage> pages = pdfPages(at(file), 100);
            ASSERT_EQ(pages.size(), 2);
            EXPECT_EQ(pageFaults(pages[0], 100, maze, layout, false), "");
            EXPECT_EQ(pageFaults(pages[1], 100, maze, layout, true), "");
        }
    }
}

TEST_F(ShapedPages, TheSvgIsXmlThatAnotherRendererDrawsAsTheShape)
{
    for (const ShapeCase &shape : shapeCases()) {
        SCOPED_TRACE(shape.name);
        const Tavolix &maze = grown(shape);
        std::string error;
        ASSERT_TRUE(SvgPage::write(at("answer.svg").toStdString(), maze, Paper::A5, Orientation::Auto, true,
                                   QStringLiteral("形"), error))
            << error;

        QFile file(at("answer.svg"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        int elements = 0;
        while (!xml.atEnd())
            elements += xml.readNext() == QXmlStreamReader::StartElement;
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_GT(elements, 3);

        // librsvg, not Qt, draws it back: at 100 dots an inch, on white.
        const QString png = at("answer.png");
        QFile::remove(png);
        runTool(QStringLiteral("rsvg-convert"), {QStringLiteral("--dpi-x=100"), QStringLiteral("--dpi-y=100"),
                                                  QStringLiteral("--background-color=white"), QStringLiteral("-o"),
                                                  png, at("answer.svg")});
        const QImage page = QImage(png).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(page.isNull()) << "rsvg-convert drew nothing";
        const PageLayout layout = PageRule::layout(maze.width, maze.height, Paper::A5, Orientation::Auto, true);
        EXPECT_EQ(pageFaults(page, 100, maze, layout, true), "");
    }
}

TEST_F(ShapedPages, TheCheckSeesAWrongOutlineAMissingMarkAndAMovedOpening)
{
    // The page checker itself: pages that leave the shape out, or draw the
    // ends elsewhere, must not pass.
    Tavolix &middle = grown(shapeCases()[2]), &ring = grown(shapeCases()[0]);
    Tavolix whole;
    makeFinishedMaze(whole, ring.width, ring.height, 3);
    const PageLayout layout = PageRule::layout(ring.width, ring.height, Paper::A5, Orientation::Auto, false);
    for (bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "answer" : "maze");
        // The ring's page drawn as the whole rectangle, and the other way round.
        EXPECT_NE(pageFaults(paintedPage(whole, layout, answer, 100, QStringLiteral("形")), 100, ring, layout, answer), "");
        EXPECT_NE(pageFaults(paintedPage(ring, layout, answer, 100, QStringLiteral("形")), 100, whole, layout, answer), "");
    }
    // The page of the maze entered in the middle, read as if it were entered
    // at the top-left cell: no opening there, and a mark where none should be.
    const PageLayout middleLayout = PageRule::layout(middle.width, middle.height, Paper::A5, Orientation::Auto, false);
    const QImage page = paintedPage(middle, middleLayout, false, 100, QStringLiteral("形"));
    int x = -1, y = -1;
    middle.entranceCell(x, y);
    ASSERT_EQ(x, 4);
    ASSERT_EQ(y, 3);
    middle.cells[std::size_t(y * middle.width + x)] &= CellWord(~ENTRANCE);
    const std::string faults = pageFaults(page, 100, middle, middleLayout, false);
    middle.cells[std::size_t(y * middle.width + x)] |= ENTRANCE;
    EXPECT_NE(faults.find("the centre of cell (4, 3) is dark"), std::string::npos) << faults;
    EXPECT_NE(faults.find("the left side of cell (0, 0) is dark"), std::string::npos) << faults;
}

TEST(ShapedPage, TheDefaultEndsChosenByHandDrawTheSameWallsAndAnswer)
{
    // A grid with no shape bit takes its ends without looking for them; the
    // same ends chosen on its first and last cells are looked for, and must
    // give the same streams.
    Tavolix maze;
    makeFinishedMaze(maze, 23, 17, 4);
    const PageLayout layout = PageRule::layout(23, 17, Paper::A5, Orientation::Auto, false);
    const auto streams = [&]() {
        QByteArray walls, answer;
        QBuffer wallsOut(&walls), answerOut(&answer);
        wallsOut.open(QIODevice::WriteOnly);
        answerOut.open(QIODevice::WriteOnly);
        EXPECT_TRUE(PdfWalls::writeWalls(maze, layout, 595, wallsOut));
        EXPECT_TRUE(PdfWalls::writeAnswer(MazePage::answerLine(maze), layout, 595, answerOut,
                                          MazePage::endMarks(maze)));
        return walls + "|" + answer;
    };
    const QByteArray plain = streams();
    maze.cells[0] |= ENTRANCE;
    maze.cells[23 * 17 - 1] |= EXIT;
    EXPECT_EQ(streams(), plain);
    // And an entrance moved one cell on opens the top frame there instead.
    maze.cells[0] &= CellWord(~ENTRANCE);
    maze.cells[1] |= ENTRANCE;
    EXPECT_NE(streams(), plain);
}
// Words written from outside may carry an end's bit on more than one cell.
// Every output takes the same ends from them: the model (the growing, the
// answer search and the end cells it tells), the maze picture and the page.
// The entrance bits sit on (0, 2) and (4, 0), the exit bits on (7, 1), on
// the right edge, and (3, 3), in the middle: the entrance is (4, 0), the
// first in reading order, opening at the top; the exit (3, 3), the last,
// marked inside the cell.
TEST(ShapedPage, EndBitsOnTwoCellsGiveTheSameEndsEverywhere)
{
    Tavolix maze;
    maze.setSize(8, 6, false);
    const auto at = [&](int x, int y) -> CellWord & { return maze.cells[std::size_t(y * 8 + x)]; };
    at(0, 2) |= ENTRANCE;
    at(4, 0) |= ENTRANCE;
    at(7, 1) |= EXIT;
    at(3, 3) |= EXIT;
    maze.startGeneration();
    mazeRandom::seed(3);
    while (maze.step()) {
    }
    ASSERT_EQ(maze.state, msDone);

    int x = -1, y = -1;
    maze.entranceCell(x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(4, 0)) << "the model's entrance";
    maze.exitCell(x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(3, 3)) << "the model's exit";
    // The answer's two ends, the cells with one answer way, are the ends.
    std::vector<std::pair<int, int>> answerEnds;
    for (int cy = 0; cy < 6; ++cy)
        for (int cx = 0; cx < 8; ++cx) {
            const int ways = std::popcount(unsigned(at(cx, cy) & ANS_MASK));
            if (ways == 1)
                answerEnds.emplace_back(cx, cy);
        }
    EXPECT_EQ(answerEnds, (std::vector<std::pair<int, int>>{{4, 0}, {3, 3}}));

    // The picture with the answer: the top frame open and red above (4, 0),
    // the right frame black beside (7, 1), a black square in (3, 3).
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bmp");
    ASSERT_TRUE(maze.exportPicture(path.toStdString(), true));
    const QImage picture = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(41, 31));
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(picture.pixel(20 + k, 0), qRgb(255, 0, 0)) << "the top frame above (4, 0)";
        EXPECT_EQ(picture.pixel(40, 5 + k), qRgb(0, 0, 0)) << "the right frame beside (7, 1)";
        EXPECT_EQ(picture.pixel(0, 10 + k), qRgb(0, 0, 0)) << "the left frame beside (0, 2)";
    }
    for (const QPoint p : {QPoint(17, 17), QPoint(18, 17), QPoint(17, 18), QPoint(18, 18)})
        EXPECT_EQ(picture.pixel(p), qRgb(0, 0, 0)) << "the mark in (3, 3)";

    // The page, checked against the ends the check reads on its own.
    const PageLayout layout = PageRule::layout(8, 6, Paper::A5, Orientation::Auto, false);
    for (bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "answer" : "maze");
        EXPECT_EQ(pageFaults(paintedPage(maze, layout, answer, 100), 100, maze, layout, answer), "");
    }
}
}
