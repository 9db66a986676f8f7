// SPDX-License-Identifier: MIT
// tavolix-batch's puzzle books, run as a process and read back from the PDF:
// the papers and their boxes, several mazes and answers a page with their
// labels, page and puzzle numbers, the book's parts, the pens, the language
// of the words, the refusals.
#include "../processrun.h"
#include "pageframe.h"
#include "pagegrid.h"
#include "pagecheck.h"
#include "pdfreadback.h"
#include "papersheet.h"
#include "wallpen.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

namespace {
using Result = ProcessResult;

// Runs the batch tool in a fresh directory for each test and judges it from outside, by its exit
// status, its messages and the files it leaves. The PDFs are read back as text with positions, as
// page boxes, as stroke widths and as rendered images. For the images, the test grows the same
// maze from the same seed, lays it out with the program's own page classes and compares the two.
// File names in the arguments are relative, so they land in the directory that the helpers look
// in. A run's status is checked before its output is read, since later checks need the file.
class BatchBook : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tool is never started without
    // a directory of its own.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString at(const char *name) const { return dir.filePath(name); }
    // Hidden files are listed too, so a leftover whose name starts with a dot also fails a test
    // that expects no files. Sorting by name makes the list comparable as it is.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    Result run(const QStringList &args) { return runProcess(TAVOLIX_BATCH, args, dir.path()); }

    // Each test has its own fixture object, so the directory starts empty and goes away with its
    // files when the test ends.
    QTemporaryDir dir;
};

TEST_F(BatchBook, NineAnswersAPageEachWithItsNumberAndItsMazesPage)
{
    // Ten mazes at one a page and ten answers at nine a page make 10 + 2 = 12 pages. The mazes
    // take consecutive seeds from 3, so the tenth has seed 12.
    const Result r = run({"--size", "20x20", "--count", "10", "--seed", "3", "--paper", "letter", "--answers-per-page",
                          "9", "--pdf", "b.pdf", "--lang", "en"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("book: 12 pages\n"), std::string::npos) << r.out;
    EXPECT_EQ(pdfPagesAndSize(at("b.pdf")), "12 | 612 x 792 pts (letter)");
    EXPECT_EQ(pdfCheck(at("b.pdf")), "");

    const PageLines lines = textLines(at("b.pdf"));
    ASSERT_EQ(lines.size(), 12);
    // A maze page: its puzzle number over the maze, its page number at the foot.
    EXPECT_EQ(textsOf(lines[2]), QStringList({"3", "3"}));
    // Box positions are in points and grow downwards from the top of the page, so the last 36 of
    // the 792 points are the bottom half inch.
    EXPECT_GT(lines[2][1].box.top(), 792 - 36) << "the page number in the bottom margin";
    EXPECT_NEAR(lines[2][1].box.center().x(), 306, 2) << "centred";
    // The first answer page: nine answers in three rows of three, each with
    // the page of its maze; the second the tenth; both numbered.
    QStringList first;
    for (int k = 1; k <= 9; ++k)
        first << QStringLiteral("%1 (Answer), page %1").arg(k);
    // The labels come in reading order with the page number last. An answer names the page its
    // maze is on, which equals the puzzle number here only because the mazes start on page 1, one
    // to a page.
    ASSERT_EQ(textsOf(lines[10]), first + QStringList{"11"});
    EXPECT_EQ(textsOf(lines[11]), QStringList({"10 (Answer), page 10", "12"}));

    // Each answer is the maze its seed grows, in its place, under its label.
    const QList<QImage> pages = pdfPages(at("b.pdf"), 150);
    ASSERT_EQ(pages.size(), 12);
    // The frame is built for page 11 of 12, the first answer page, so that the places match the
    // ones the tool used for that sheet.
    const PageFrame frame(*PaperSheet::named(QStringLiteral("letter")), Orientation::Portrait, false, false, 11, 12);
    const QList<QRectF> places = PageGrid::places(frame.liveMm(), 9);
    // Points in a millimetre, about 2.835. The layout is in millimetres and the text boxes are in
    // points.
    constexpr double mm = 72 / 25.4;
    for (int k = 0; k < 9; ++k) {
        Tavolix maze;
        makeFinishedMaze(maze, 20, 20, 3 + k);
        // The same line height and letter size as on shared pages in the tool; with other values
        // the maze would come out at another size or place and the image comparison would fail.
        PageLayout layout = PageGrid::place(places[k], 20, 20, PageGrid::sharedLine, PageGrid::sharedLetters);
        // The 150 must be the resolution that pdfPages rendered at, since it maps the layout's
        // millimetres to pixels. The last argument asks for the answer to be drawn as well; maze
        // pages pass false.
        EXPECT_EQ(pageFaults(pages[10], 150, maze, layout, true), "") << "answer " << k + 1;
        const QRectF label = lines[10][k].box;
        EXPECT_NEAR(label.center().x(), layout.maze.center().x() * mm, 2) << "label " << k + 1 << " over its maze";
        // Together with the next check this holds the label in the band of one shared line above
        // its maze, with a point to spare at the bottom.
        EXPECT_LT(label.bottom(), layout.maze.top() * mm + 1) << "label " << k + 1;
        EXPECT_GT(label.top(), layout.maze.top() * mm - PageGrid::sharedLine * mm) << "label " << k + 1;
    }
    Tavolix tenth;
    makeFinishedMaze(tenth, 20, 20, 12);
    PageFrame last(*PaperSheet::named(QStringLiteral("letter")), Orientation::Portrait, false, false, 12, 12);
    // A lone answer on the last page still takes the first of nine places, at the same size as the
    // others, rather than filling the page.
    EXPECT_EQ(pageFaults(pages[11], 150, tenth,
                         PageGrid::place(PageGrid::places(last.liveMm(), 9)[0], 20, 20, PageGrid::sharedLine,
                                         PageGrid::sharedLetters),
                         true),
              "");
}

TEST_F(BatchBook, SeveralMazesAPageInReadingOrder)
{
    // Five mazes at four a page need two pages, and the answers are left out. The start number
    // changes only the labels, 41 to 45; the seeds still run from 7.
    const Result r = run({"--size", "30x20", "--count", "5", "--seed", "7", "--paper", "6x9in", "--per-page", "4",
                          "--pages", "maze", "--title", "Maze", "--start-number", "41", "--orientation", "portrait",
                          "--pdf", "m.pdf"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(pdfPagesAndSize(at("m.pdf")), "2 | 432 x 648 pts");
    const PageLines lines = textLines(at("m.pdf"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(textsOf(lines[0]), QStringList({"Maze 41", "Maze 42", "Maze 43", "Maze 44", "1"}));
    EXPECT_EQ(textsOf(lines[1]), QStringList({"Maze 45", "2"}));
    // Reading order: the second to the right of the first, the third under it.
    EXPECT_GT(lines[0][1].box.left(), lines[0][0].box.right());
    // The same top edge within half a point means one row; the third label must lie over 100
    // points lower, with the first maze between them.
    EXPECT_NEAR(lines[0][1].box.top(), lines[0][0].box.top(), 0.5);
    EXPECT_GT(lines[0][2].box.top(), lines[0][0].box.bottom() + 100);
    const QList<QImage> pages = pdfPages(at("m.pdf"), 200);
    ASSERT_EQ(pages.size(), 2);
    const PageFrame frame(*PaperSheet::named(QStringLiteral("6x9in")), Orientation::Portrait, false, false, 1, 2);
    for (int k = 0; k < 4; ++k) {
        Tavolix maze;
        // The k-th place holds the maze of seed 7 + k, so mazes drawn in swapped places fail even
        // when their labels are right.
        makeFinishedMaze(maze, 30, 20, 7 + k);
        EXPECT_EQ(pageFaults(pages[0], 200, maze,
                             PageGrid::place(PageGrid::places(frame.liveMm(), 4)[k], 30, 20, PageGrid::sharedLine,
                                             PageGrid::sharedLetters),
                             false),
                  "")
            << "maze " << k + 1;
    }
}

TEST_F(BatchBook, TrimAndBleedBoxesInExactPoints)
{
    // An inch trim has a bleed of 9 points on each side: 6 x 9 in is 432 x 648, so the media is
    // 450 x 666 and the trim runs from 9 to 441 and 9 to 657. For A4, 3 mm is 8.5039 points and
    // the height is 841.8898 + 17.0079 = 858.8976. Measured down from 859, that leaves the lower
    // edge at 0.1024.
    struct Case {
        QStringList args;
        // Left, bottom, right and top in points, with y growing upwards. An empty bleed means that
        // the page has no such box.
        const char *media, *trim, *bleed;
        const char *size;
    } cases[] = {
        {{"--paper", "letter"}, "0 0 612 792", "0 0 612 792", "", "612 x 792 pts (letter)"},
        {{"--paper", "6x9in", "--bleed"}, "0 0 450 666", "9 9 441 657", "0 0 450 666", "450 x 666 pts"},
        // Metric: 3 mm; the writer's page is whole points high, the boxes exact under its top.
        {{"--paper", "a4", "--bleed"}, "0 0.1024 612.2835 859", "8.5039 8.6063 603.7795 850.4961",
         "0 0.1024 612.2835 859", "612.284 x 858.898 pts"},
        // The writer's page is 595 points high, the exact one taller: it reaches under 0.
        {{"--paper", "148x210mm", "--start-number", "3"}, "0 -0.2756 419.5276 595", "0 -0.2756 419.5276 595", "",
         "419.528 x 595.276 pts"},
        {{"--paper", "tabloid", "--bleed", "--orientation", "landscape"}, "0 0 1242 810", "9 9 1233 801",
         "0 0 1242 810", "1242 x 810 pts"},
    };
    for (const Case &c : cases) {
        const Result r = run(QStringList{"--size", "20x20", "--seed", "1", "--pdf", "x.pdf"} + c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(boxText(at("x.pdf"), "MediaBox"), c.media) << c.args.join(' ').toStdString();
        EXPECT_EQ(boxText(at("x.pdf"), "TrimBox"), c.trim) << c.args.join(' ').toStdString();
        EXPECT_EQ(boxText(at("x.pdf"), "BleedBox"), c.bleed) << c.args.join(' ').toStdString();
        // Two pages, one maze and its answer. This size is the one that an outside reader reports,
        // so it checks the boxes a second way.
        EXPECT_EQ(pdfPagesAndSize(at("x.pdf")), QStringLiteral("2 | ") + c.size) << c.args.join(' ').toStdString();
        EXPECT_EQ(pdfCheck(at("x.pdf")), "");
    }
}

TEST_F(BatchBook, TitlePageDividerPageNumbersAndAnEvenCount)
{
    const Result r = run({"--size", "20x20", "--count", "5", "--seed", "1", "--per-page", "2", "--answers-per-page",
                          "4", "--start-number", "21", "--title", "迷路", "--title-page", "--answers-divider",
                          "--even-pages", "--lang", "ja", "--paper", "a5", "--pdf", "j.pdf"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Title, three maze pages, the divider, two answer pages: seven, and the blank one.
    EXPECT_NE(r.out.find("book: 8 pages, the last one a blank page added to make the count even\n"),
              std::string::npos)
        << r.out;
    const PageLines lines = textLines(at("j.pdf"));
    ASSERT_EQ(lines.size(), 8);
    // The title page and the divider show no page number but are counted, so the mazes begin on 2
    // and the answers on 6. The blank page added at the end has no text at all.
    const QStringList expected[] = {
        {"迷路", "迷路 5 問"},
        {"迷路 21", "迷路 22", "2"},
        {"迷路 23", "迷路 24", "3"},
        {"迷路 25", "4"},
        {"答え"},
        {"迷路 21（答） 2ページ", "迷路 22（答） 2ページ", "迷路 23（答） 3ページ", "迷路 24（答） 3ページ", "6"},
        {"迷路 25（答） 4ページ", "7"},
        {},
    };
    for (int p = 0; p < 8; ++p)
        EXPECT_EQ(textsOf(lines[p]), expected[p]) << "page " << p + 1;
    EXPECT_EQ(pdfCheck(at("j.pdf")), "");
    const QString fonts = runTool(QStringLiteral("pdffonts"), {at("j.pdf")});
    // The first two lines of the pdffonts output are the column heads and the rule under them.
    const QStringList rows = fonts.split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(rows.isEmpty()) << fonts.toStdString();
    // The columns before the object number say embedded, subset and Unicode map. Only the first
    // must be yes: a font that is not embedded would be replaced by whatever the reader or printer
    // has.
    for (const QString &row : rows)
        EXPECT_TRUE(row.contains(QRegularExpression(R"(\syes\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+$)"))) << row.toStdString();

    // Without page numbers, and an even count already: nothing added.
    const Result plain = run({"--size", "20x20", "--count", "2", "--seed", "1", "--no-page-numbers", "--even-pages",
                              "--pdf", "n.pdf"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_NE(plain.out.find("book: 4 pages\n"), std::string::npos) << plain.out;
    const PageLines unnumbered = textLines(at("n.pdf"));
    ASSERT_EQ(unnumbered.size(), 4);
    EXPECT_EQ(textsOf(unnumbered[0]), QStringList{"1"});
    // Without page numbers the answer label names no page either, as there would be nothing to
    // find it by.
    EXPECT_EQ(textsOf(unnumbered[3]), QStringList{"2（答）"});
    // One page alone has no page number, unless asked.
    for (const bool asked : {false, true}) {
        QStringList args{"--size", "20x20", "--seed", "1", "--pages", "maze", "--paper", "letter", "--pdf", "o.pdf"};
        if (asked)
            args << "--page-numbers";
        ASSERT_EQ(run(args).status, 0);
        // A single maze has no puzzle number, so the \"1\" can only be the page number. value()
        // gives an empty page instead of failing when no text was read.
        EXPECT_EQ(textsOf(textLines(at("o.pdf")).value(0)), asked ? QStringList{"1"} : QStringList()) << asked;
    }
}

TEST_F(BatchBook, WallAndAnswerPens)
{
    // A fifth of a cell in points for each millimetre of cell, so dividing a stroke width by it
    // gives the cell's side in millimetres.
    constexpr double fifth = 0.2 * 2.834645669; // points a mm a cell
    struct Case {
        QStringList args;
        // 0 stands for no --wall option: the width is then checked against the cell size.
        double wall; // points
        // PDF drawing operators that mark the answer's stroke: RG sets a colour, G a grey, J and j
        // the line ends and joins, d the dashes.
        const char *answerPen;
    } cases[] = {
        {{"--size", "20x20", "--paper", "letter", "--wall", "0.5pt"}, 0.5, "1 0 0 RG"},
        {{"--size", "20x20", "--paper", "letter", "--wall", "0.2mm", "--answer-style", "black"}, 0.2 * 2.834645669,
         "1 J 1 j 0 G"},
        {{"--size", "20x20", "--paper", "letter", "--answer-style", "dashed"}, 0, "0 J 1 j 0 G [1 1] 0 d"},
        // A 500 x 500 maze six to a page of A5: a fifth of its cell is under 0.1 pt; the floor holds it at 0.25.
        {{"--size", "500x500", "--paper", "a5", "--per-page", "6", "--answers-per-page", "9"}, 0.25, "1 0 0 RG"},
        // Asked for explicitly, thinner is allowed.
        {{"--size", "500x500", "--paper", "a5", "--per-page", "6", "--wall", "0.1pt"}, 0.1, "1 0 0 RG"},
    };
    for (const Case &c : cases) {
        const Result r = run(QStringList{"--seed", "2", "--pdf", "w.pdf"} + c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        // The walls are found by their own pen, square line ends in black, so their widths are not
        // mixed up with those of the answer.
        const QList<double> walls = strokeWidths(at("w.pdf"), " w 2 J 0 G"), answers = strokeWidths(at("w.pdf"), c.answerPen);
        // The maze's walls and its answer's, which are one stream when they lie the same.
        ASSERT_FALSE(walls.isEmpty()) << c.args.join(' ').toStdString();
        ASSERT_EQ(answers.size(), 1) << c.args.join(' ').toStdString();
        for (double w : walls) {
            // Without a given width, w / fifth must be near the cell's side: (612 - 72) / 20 = 27
            // points, or 9.5 mm, give or take 0.5.
            if (c.wall > 0)
                EXPECT_NEAR(w, c.wall, 1e-4) << c.args.join(' ').toStdString();
            else // a fifth of the cell, 491 / 20 pt here
                EXPECT_NEAR(w / fifth, (612 - 72) / 20.0 / 2.834645669 * 1, 0.5) << c.args.join(' ').toStdString();
        }
        // The answer must not be thinner than the walls; the small allowance is for rounding in
        // the written numbers.
        EXPECT_GE(answers[0], walls[0] - 1e-6) << c.args.join(' ').toStdString();
    }
    // Today's PDF keeps today's pens, with the same floor on a huge maze.
    ASSERT_EQ(run({"--size", "1000x1000", "--seed", "1", "--pdf", "t.pdf", "--pages", "maze"}).status, 0);
    const QList<double> huge = strokeWidths(at("t.pdf"), " w 2 J 0 G");
    // Only the maze page is asked for, so there is one set of walls to find.
    ASSERT_EQ(huge.size(), 1);
    EXPECT_NEAR(huge[0], WallPen::floorPoints, 1e-4);
}

TEST_F(BatchBook, TheAnswerWordsFollowTheLanguage)
{
    struct Case {
        // The whole command, program included, so that a case can start the tool through env with
        // its own locale variables. The fourth case shows --lang winning over an English locale,
        // the last one Japanese under the C locale.
        QStringList command;
        const char *answer;
    } cases[] = {
        {{TAVOLIX_BATCH, "--lang", "en"}, "Maze 2 (Answer)"},
        {{TAVOLIX_BATCH, "--lang", "ja"}, "Maze 2（答）"},
        {{"env", "LANGUAGE=en", "LC_ALL=en_US.UTF-8", TAVOLIX_BATCH}, "Maze 2 (Answer)"},
        {{"env", "LANGUAGE=en", "LC_ALL=en_US.UTF-8", TAVOLIX_BATCH, "--lang", "ja"}, "Maze 2（答）"},
        {{"env", "LANGUAGE=", "LC_ALL=C", TAVOLIX_BATCH}, "Maze 2（答）"},
    };
    for (const Case &c : cases) {
        const Result r = runProcess(c.command[0],
                                    c.command.mid(1) + QStringList{"--size", "20x20", "--count", "2", "--seed", "1",
                                                                   "--title", "Maze", "--pdf", "l.pdf"},
                                    dir.path());
        ASSERT_EQ(r.status, 0) << r.err;
        // pdftotext ends each page with a form feed, so the split gives a page per piece and an
        // empty piece after the last. Two mazes and two answers put the second answer at index 3.
        QStringList pages = runTool(QStringLiteral("pdftotext"), {at("l.pdf"), QStringLiteral("-")}).split('\f');
        ASSERT_GE(pages.size(), 4);
        // The start and goal words in the language of the answer's word.
        const bool japanese = QString::fromUtf8(c.answer).contains(QStringLiteral("（答）"));
        // This must come before the next check: it takes the start and goal words out of the
        // page's text, and what is left has to be the answer label alone.
        EXPECT_EQ(takeEndWords(pages[3]), japanese ? QStringLiteral("スタートゴール") : QStringLiteral("StartFinish"))
            << c.command.join(' ').toStdString();
        EXPECT_EQ(pages[3].trimmed(), QString::fromUtf8(c.answer)) << c.command.join(' ').toStdString();
    }
    // The tool's own messages stay English.
    const Result r = run({"--lang", "ja", "--size", "20x20", "--shape", "missing.png", "--pdf", "x.pdf"});
    EXPECT_NE(r.err.find("No such file or directory"), std::string::npos) << r.err;
}

TEST_F(BatchBook, WrongValuesAreRefusedWithTheReason)
{
    // Each case adds one fault to arguments that are good by themselves, so the message can only
    // be about that fault. For example, 1x11in is 25.4 mm wide, under the least side of 50 mm.
    struct Case {
        QStringList args;
        const char *message;
    } cases[] = {
        {{"--paper", "letterx"},
         "--paper accepts auto, letter, legal, tabloid, a3, b4, a4, b5, a5, postcard, WxHin or WxHmm (each side 50 to "
         "1300 mm), not \"letterx\""},
        {{"--paper", "1x11in"},
         "--paper accepts auto, letter, legal, tabloid, a3, b4, a4, b5, a5, postcard, WxHin or WxHmm (each side 50 to "
         "1300 mm), not \"1x11in\""},
        {{"--per-page", "3"}, "--per-page accepts 1, 2, 4 or 6, not \"3\""},
        {{"--answers-per-page", "2"}, "--answers-per-page accepts 1, 4, 6 or 9, not \"2\""},
        {{"--wall", "0.5"}, "--wall accepts a width such as 0.5pt or 0.2mm (above 0, at most 10 mm), not \"0.5\""},
        {{"--answer-style", "blue"}, "--answer-style accepts red, black or dashed, not \"blue\""},
        {{"--start-number", "0"}, "--start-number accepts a whole number from 1 to 1000000, not \"0\""},
        {{"--lang", "fr"}, "--lang accepts ja or en, not \"fr\""},
        {{"--page-numbers", "--no-page-numbers"}, "--page-numbers and --no-page-numbers cannot both be given"},
        {{"--per-page", "2", "--scale", "true"},
         "--scale true prints one maze a page at 1 mm a cell: a book's mazes are fitted to their places"},
        {{"--paper", "100x100mm", "--svg", "x.svg"},
         "--svg and --answer-svg take the named papers and the trims, not 100 x 100 mm"},
        {{"--svg-bare"}, "--svg-bare is the form of --svg and --answer-svg, neither of which was given"},
        {{"--tiles", "1x1"}, "--tiles accepts CxR, C and R from 1 to 10, not both 1, not \"1x1\""},
        {{"--tiles", "2x11"}, "--tiles accepts CxR, C and R from 1 to 10, not both 1, not \"2x11\""},
        {{"--tiles", "2x2", "--per-page", "2"},
         "--tiles makes a poster of each maze, one maze over several sheets: not with a book's options"},
        {{"--tiles", "2x2", "--paper", "100x100mm"}, "--tiles takes the named papers and the trims, not 100 x 100 mm"},
        {{"--tiles", "2x2", "--svg", "x.svg"},
         "--tiles splits the pages of --pdf: an SVG is one sheet, not with --svg or --answer-svg"},
    };
    for (const Case &c : cases) {
        const Result r = run(QStringList{"--size", "20x20", "--pdf", "x.pdf"} + c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        // The whole error output is compared, so a second message or a usage text after the first
        // would fail.
        EXPECT_EQ(r.err, std::string("tavolix-batch: ") + c.message + "\n");
        // A refusal must come before any file is made. The directory is shared by all the cases,
        // so a file left by one fails those after it too.
        EXPECT_EQ(files(), QStringList());
    }
}

TEST_F(BatchBook, PosterSheetsAreNumberedInTheLanguageAndRefusedBeyondThem)
{
    // At 1 mm a cell, neighbouring sheets share 10 mm: 3 x 180 - 2 x 10 = 520 cells across and 2 x
    // 118 - 10 = 226 down. Six sheets for the maze and six for its answer make 12 pages.
    const Result r = run({"--size", "400x200", "--seed", "2", "--tiles", "3x2", "--paper", "a5", "--scale", "true",
                          "--title", "Poster", "--lang", "en", "--pdf", "p.pdf"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(pdfCheck(at("p.pdf")), "");
    // A5 landscape prints 180 x 118 mm: three by two hold 520 x 226 cells.
    EXPECT_EQ(pdfPagesAndSize(at("p.pdf")), "12 | 595.276 x 419.528 pts");
    const PageLines pages = textLines(at("p.pdf"));
    ASSERT_EQ(pages.size(), 12);
    EXPECT_EQ(textsOf(pages[0]), (QStringList{"Poster", "1/6 (row 1, column 1)"}));
    // Sheets run along the rows, so the sixth of three by two is row 2, column 3. The title stands
    // on the first sheet of a poster only, and the answer's sheets count from 1 again.
    EXPECT_EQ(textsOf(pages[5]), QStringList{"6/6 (row 2, column 3)"});
    EXPECT_EQ(textsOf(pages[6]), (QStringList{"Poster (Answer)", "1/6 (row 1, column 1)"}));

    // 530 cells are wider than the 520 that fit, while 100 are well within the 226, so the width
    // alone causes the refusal.
    const Result big = run({"--size", "530x100", "--tiles", "3x2", "--paper", "a5", "--scale", "true", "--pdf", "q.pdf"});
    EXPECT_EQ(big.status, 2);
    EXPECT_EQ(big.err, "tavolix-batch: --scale true: at 1 mm a cell a 530 x 100 maze does not fit 3 x 2 sheets of "
                       "landscape A5 (10 mm overlaps), which have room for 520 x 226 cells\n");
    EXPECT_FALSE(QFile::exists(at("q.pdf")));
}

TEST_F(BatchBook, BareSvgsHoldTheMazeAloneWithNoFontNamed)
{
    // The width is 30 + 2 x 0.7 = 31.4 mm. The height is 20 + 1.4 = 21.4 mm and 10 mm more for the
    // title, which happens to give 31.4 again.
    const Result r = run({"--size", "30x20", "--seed", "4", "--count", "2", "--scale", "true", "--title", "迷路",
                          "--svg", "m.svg", "--answer-svg", "a.svg", "--svg-bare"});
    ASSERT_EQ(r.status, 0) << r.err;
    // With more than one maze, each file name gets the maze's number before its ending.
    EXPECT_EQ(files(), (QStringList{"a-1.svg", "a-2.svg", "m-1.svg", "m-2.svg"}));
    for (const QString &name : files()) {
        QFile file(at(name.toLatin1().constData()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray svg = file.readAll();
        SCOPED_TRACE(name.toStdString());
        // 1 mm a cell, 0.7 of a cell around the grid, and the title's line above it.
        EXPECT_TRUE(svg.contains(R"(width="31.4mm" height="31.4mm")")) << svg.left(200).toStdString();
        // The title has to be there as an outline instead of text, so that it looks the same where
        // no Japanese font is installed.
        EXPECT_FALSE(svg.contains("<text"));
        EXPECT_FALSE(svg.contains("font"));
        EXPECT_TRUE(svg.contains(R"(<path id="title")"));
        // Only the files named a-1 and a-2 may hold the answer's path; one in a maze file would
        // give the solution away.
        EXPECT_EQ(svg.contains(R"(<path id="answer")"), name.startsWith('a'));
    }
}
}
