// SPDX-License-Identifier: MIT
// The page drawing: the answer line, and pages painted on a picture, through
// an SVG and through a PDF, each read back as pixels and compared with the maze.
#include "mazepage.h"
#include "pagecheck.h"
#include "pdfbook.h"
#include "svgpage.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>

namespace {

TEST(MazePage, AnswerLineTurnsOnlyAtItsCornersAndLeavesThroughBothOpenings)
{
    Tavolix maze;
    makeComb(maze);
    EXPECT_EQ(MazePage::answerLine(maze), QPolygonF({{-0.5, 0.5}, {5.5, 0.5}, {5.5, 5.5}, {6.5, 5.5}}));

    // Without an answer there is no line.
    for (int i = 0; i < 36; ++i)
        maze.cells[i] &= CellWord(~ANS_MASK);
    EXPECT_TRUE(MazePage::answerLine(maze).isEmpty());
}

TEST(MazePage, AnswerLineOfAGrownMazeVisitsEveryAnswerCell)
{
    Tavolix maze;
    makeFinishedMaze(maze, 30, 20, 5);
    const QPolygonF line = MazePage::answerLine(maze);
    ASSERT_GE(line.size(), 3);
    int onPath = 0;
    for (int i = 0; i < 600; ++i)
        onPath += (maze.cells[i] & ANS_MASK) ? 1 : 0;
    // The line's length in cells: one for each cell on the path and one to leave.
    double length = 0;
    for (int i = 1; i < line.size(); ++i)
        length += QLineF(line[i - 1], line[i]).length();
    EXPECT_DOUBLE_EQ(length, onPath + 1.0);
    EXPECT_EQ(line.last(), QPointF(30.5, 19.5));
}

// The page as painted on a picture, at several sizes and both kinds.
TEST(MazePage, PaintedPagesShowTheMazeAndTheAnswerExactly)
{
    struct Case {
        int width, height;
        Paper paper;
        double dotsPerInch;
    } cases[] = {{20, 14, Paper::Auto, 100}, {257, 170, Paper::Auto, 300}, {13, 40, Paper::Postcard, 200}};
    for (const Case &c : cases) {
        Tavolix maze;
        makeFinishedMaze(maze, c.width, c.height, 11);
        for (bool answer : {false, true}) {
            SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (answer ? " answer" : " maze"));
            const PageLayout layout = PageRule::layout(c.width, c.height, c.paper, Orientation::Auto, true);
            EXPECT_EQ(pageFaults(paintedPage(maze, layout, answer, c.dotsPerInch), c.dotsPerInch, maze, layout, answer),
                      "");
        }
    }
}

TEST(MazePage, TheCheckFindsAMissingWallAndAWrongAnswer)
{
    // The check itself: a page of another maze must not pass.
    Tavolix drawn, other;
    makeFinishedMaze(drawn, 20, 14, 1);
    makeFinishedMaze(other, 20, 14, 2);
    const PageLayout layout = PageRule::layout(20, 14, Paper::A4, Orientation::Auto, false);
    EXPECT_NE(pageFaults(paintedPage(drawn, layout, false, 100), 100, other, layout, false), "");
    EXPECT_NE(pageFaults(paintedPage(drawn, layout, false, 100), 100, drawn, layout, true), "");
    EXPECT_NE(pageFaults(paintedPage(drawn, layout, true, 100), 100, drawn, layout, false), "");
}

TEST(SvgPage, RendersBackAsTheMazeAtItsSizeInMillimetres)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Tavolix maze;
    makeFinishedMaze(maze, 40, 30, 3);
    for (bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "answer" : "maze");
        const QString path = dir.filePath(answer ? "answer.svg" : "maze.svg");
        std::string error;
        ASSERT_TRUE(SvgPage::write(path.toStdString(), maze, Paper::Auto, Orientation::Auto, answer, QString(), error)) << error;

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(text.contains(QRegularExpression(R"(<svg[^>]* width="297mm" height="210mm")"))) << "the size";
        EXPECT_TRUE(text.contains(QStringLiteral(R"(viewBox="0 0 297 210")")));

        QSvgRenderer svg(path);
        ASSERT_TRUE(svg.isValid());
        const double dotsPerInch = 100, perMm = dotsPerInch / 25.4;
        QImage page(int(297 * perMm) + 1, int(210 * perMm) + 1, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        svg.render(&painter, QRectF(0, 0, 297 * perMm, 210 * perMm));
        painter.end();
        const PageLayout layout = PageRule::layout(40, 30, Paper::Auto, Orientation::Auto, false);
        EXPECT_EQ(pageFaults(page, dotsPerInch, maze, layout, answer), "");
    }
}

TEST(SvgPage, TitleIsText)
{
    QTemporaryDir dir;
    Tavolix maze;
    makeFinishedMaze(maze, 20, 20, 3);
    const QString path = dir.filePath("t.svg");
    std::string error;
    ASSERT_TRUE(SvgPage::write(path.toStdString(), maze, Paper::A5, Orientation::Auto, true, "森の迷路（答）", error)) << error;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Qt writes a text element for each run of one script (kanji, kana ...).
    QString shown;
    const QString svg = QString::fromUtf8(file.readAll());
    for (const auto &m : QRegularExpression(R"(>([^<>]*)</text>)").globalMatch(svg))
        shown += m.captured(1);
    // The title, then the start and the goal beside the maze.
    EXPECT_EQ(shown, QStringLiteral("森の迷路（答）スタートゴール"));
}

TEST(SvgPage, AFolderThatCannotBeWrittenIsToldAndLeavesNothing)
{
    Tavolix maze;
    makeFinishedMaze(maze, 20, 20, 3);
    std::string error;
    EXPECT_FALSE(SvgPage::write("/nonexistent-folder/m.svg", maze, Paper::A4, Orientation::Auto, false, "", error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}
}
