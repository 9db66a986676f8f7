// SPDX-License-Identifier: MIT
// スタート and ゴール beside an opening that faces up under a title: clear
// of the title's and the name line's text, read back from the PDF, and clear
// of every wall, from the placement itself.
#include "../processrun.h"
#include "endlabels.h"
#include "griddrawing.h"
#include "gridpage.h"
#include "mazeends.h"
#include "mazepage.h"
#include "mazerandom.h"
#include "modelgrid.h"
#include "pagecheck.h"
#include "tavolix.h"
#include "wallruns.h"
#include "wallsides.h"

#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The words of a PDF's first page as pdftotext -bbox finds them, in points.
struct Word {
    QString text;
    QRectF box;
};
// Runs pdftotext with its output sent to stdout and picks the word elements out of the XML by
// pattern. If nothing matches, the list is empty, which the test below meets as a missing start
// word.
QList<Word> firstPageWords(const QString &pdf)
{
    const QString xml = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-l"),
                                                              QStringLiteral("1"), pdf, QStringLiteral("-")});
    // The groups are left, top, right, bottom and then the text. The text is taken as it stands in
    // the XML, so an escaped character such as an ampersand stays escaped.
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                                 "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<Word> words;
    for (const QRegularExpressionMatch &m : word.globalMatch(xml))
        words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    return words;
}

// Goes the whole way through the batch program: each case writes a PDF, the words are read back
// with their boxes, and the start word's box is held against the others. The walls are left to the
// test further down, since pdftotext reports only text.
TEST(EndWords, TheStartWordOfAnUpwardOpeningKeepsClearOfTheTitleOnThePdf)
{
    const struct {
        const char *name;
        QStringList args;
    } cases[] = {
        {"circle, its entrance at 12 o'clock", {"--grid", "circle", "--rings", "12"}},
        {"square entered through the top", {"--size", "20x20", "--entrance", "10,0"}},
        {"square entered through the top, with the name line",
         {"--size", "20x20", "--entrance", "10,0", "--name-line"}},
        {"hex entered through the top", {"--grid", "hex", "--size", "16x16", "--entrance", "7"}},
    };
    // One directory serves all the cases, so each run writes p.pdf over the last one. The status
    // check after the run keeps a failed case from being judged by the file of the case before it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The fixed seed keeps each case repeatable, and the Japanese language setting matters
        // because the search below looks for the exact word スタート.
        const ProcessResult r =
            runProcess(TAVOLIX_BATCH,
                       c.args + QStringList{"--seed", "1", "--title", "Maze", "--print-grade", "--lang", "ja",
                                            "--pages", "maze", "--pdf", "p.pdf"},
                       dir.path());
        ASSERT_EQ(r.status, 0) << r.err;
        const QList<Word> words = firstPageWords(dir.filePath("p.pdf"));
        // Needs the whole word in one piece: were its letters set one below another and reported
        // apart, nothing would match and the assertion after this would stop the test before the
        // iterator is used.
        const auto start = std::find_if(words.begin(), words.end(),
                                        [](const Word &w) { return w.text == QStringLiteral("スタート"); });
        ASSERT_NE(start, words.end()) << "no スタート across on the page";
        int others = 0;
        for (const Word &w : words) {
            // Compares addresses, not texts, so only the found word itself is passed over; a
            // second スタート would still count as another word. This works because both refer to
            // elements of the same constant list.
            if (&w == &*start || w.text == QStringLiteral("ゴール"))
                continue;
            ++others;
            // The other box is drawn in by half a point on each side, so a slight touch is let
            // through. A word from x = 100 to 140 counts as 100.5 to 139.5, and a start word
            // ending at 100.4 is still clear of it.
            EXPECT_FALSE(start->box.intersects(w.box.adjusted(0.5, 0.5, -0.5, -0.5)))
                << "スタート at " << start->box.x() << ", " << start->box.y() << " over " << w.text.toStdString()
                << " at " << w.box.x() << ", " << w.box.y();
        }
        // Without this count, a page with no title text would pass, as the loop would have had
        // nothing to compare.
        EXPECT_GE(others, 2) << "the title and its grade";
    }
}

// The walls of a page, as thick as they are drawn, in millimetres.
QPainterPath wallsOnPage(const QPainterPath &cells, const PageLayout &layout)
{
    // Qt applies the call made last to a point first: cells are scaled, then moved. With a cell of
    // 5 mm and the maze's left at 10 mm, x = 3 lands at 25 mm.
    QTransform toPage;
    toPage.translate(layout.maze.left(), layout.maze.top());
    toPage.scale(layout.cell, layout.cell);
    QPainterPathStroker pen;
    // The layout gives the wall's width in cells, while the path is stroked after it has been
    // mapped to the page, so the width has to be turned into millimetres here.
    pen.setWidth(layout.wall * layout.cell);
    // Square caps carry each end on by half the wall's width, which fills the outer corner where
    // two separate runs meet; the stroker's default flat caps would leave it open.
    pen.setCapStyle(Qt::SquareCap);
    // The stroke is an outline to be filled, so a later intersection test meets the wall's full
    // thickness and not just its middle line.
    return pen.createStroke(toPage.map(cells));
}

// The title and the name line as the page sets them: the boxes of their texts.
QList<QRectF> titleWords(const PageLayout &layout, const QString &title)
{
    // Four pixels a millimetre: an A4 page of 210 x 297 mm becomes 840 x 1188 pixels. The painter
    // is scaled to match, so the title is set in millimetres. The picture is dropped; only the
    // boxes are kept.
    QImage page(int(layout.page.width() * 4), int(layout.page.height() * 4), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.scale(4, 4);
    return MazePage::paintTitle(painter, layout, title);
}

// Beside the title's text where the line has room; under a title that
// fills its line, smaller, between the title and the opening.
TEST(EndWords, BesideTheTitleTheStartWordTouchesNoWallAndNoOtherWord)
{
    // Eight combinations in all: two titles, with and without the name line, on a circle and on a
    // square. The second title is 160 letters long, to leave no room beside it.
    for (const QString &title : {QStringLiteral("Maze ★★☆☆☆"), QStringLiteral("Long").repeated(40)})
        for (const bool nameLine : {false, true})
            for (const bool circle : {true, false}) {
                SCOPED_TRACE(std::string(circle ? "circle" : "square") + (nameLine ? " with the name line" : "") +
                             ", " + title.left(8).toStdString());
                // Both branches fill these four, in millimetres on the page, so that the checks at
                // the end are the same for either kind of maze.
                QList<QRectF> boxes;
                QPainterPath walls;
                PageLayout layout;
                QList<QRectF> words;
                if (circle) {
                    GridMaze maze(GridSpec::circle(12));
                    maze.setOptions(10, 1);
                    ASSERT_TRUE(maze.startGeneration(5));
                    while (maze.step()) {
                    }
                    const GridRecord record = GridRecord::of(maze, 10, 1, 5);
                    const GridTopology topo(record.spec);
                    const GridGeometry geometry(topo);
                    const GridDrawing drawing(geometry, record);
                    layout = GridPage::layout(geometry, Paper::A4, Orientation::Auto, true, PaperScale::Fit, nameLine);
                    // The title has to be set before the labels are asked for, because their
                    // placement takes the boxes of its words.
                    words = titleWords(layout, title);
                    for (const EndLabels::Label &label : GridPage::endLabels(drawing, layout, words))
                        boxes << label.box;
                    walls = wallsOnPage(drawing.walls(), layout);
                } else {
                    Tavolix maze;
                    maze.setSize(20, 20, true);
                    ASSERT_TRUE(maze.setEntrance(10, 0));
                    layout = PageRule::layout(20, 20, Paper::A4, Orientation::Auto, true, PaperScale::Fit, nameLine);
                    words = titleWords(layout, title);
                    const WallSides sides(maze);
                    boxes = MazePage::endLabelBoxes(layout, sides.entrance(), sides.exit(), words);
                    walls = wallsOnPage(WallRuns(sides).chains(), layout);
                    // The checks below expect the word above the maze, which makes sense only if
                    // the entrance really faces up.
                    ASSERT_EQ(sides.entrance().side, DIR_UP);
                }
                // One box for the title and, if asked for, a second for the name line. A missing
                // box would leave the overlap loop with too little to test.
                ASSERT_EQ(words.size(), nameLine ? 2 : 1);
                ASSERT_FALSE(boxes.isEmpty());
                // The start word: over the maze's top.
                const QRectF start = boxes.first();
                EXPECT_LT(start.bottom(), layout.maze.top());
                EXPECT_FALSE(walls.intersects(start));
                // No half point of slack here, unlike on the PDF: these boxes come from the
                // placement itself. Boxes that merely share an edge do not intersect for QRectF.
                for (const QRectF &word : words)
                    EXPECT_FALSE(start.intersects(word)) << "over a word at " << word.x() << ", " << word.y();
                EXPECT_TRUE(QRectF(QPointF(0, 0), layout.page).contains(start));
            }
}

} // namespace
