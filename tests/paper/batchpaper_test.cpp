// SPDX-License-Identifier: MIT
// tavolix-batch's pages on paper, run as a process: the puzzle book PDF, the
// SVGs, the paper options and their refusals.
#include "../processrun.h"
#include "pagecheck.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {
using Result = ProcessResult;

// Each test gets its own folder, which is the tool's working directory as well. Relative names
// such as "book.pdf" therefore land in it, and files() sees whatever a run leaves there. The
// folder goes with the fixture.
class BatchPaperTool : public ::testing::Test {
protected:
    // A fatal failure here keeps the test's body from running without a folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString at(const char *name) const { return dir.filePath(name); }
    // Hidden ones too: the PDF's temporary files are.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // The limit, in bytes, is for the test that needs writes to fail; by default there is none.
    Result run(const QStringList &args, rlim_t fileSizeLimit = RLIM_INFINITY)
    {
        return runProcess(TAVOLIX_BATCH, args, dir.path(), fileSizeLimit);
    }

    QTemporaryDir dir;
};

TEST_F(BatchPaperTool, APuzzleBookHoldsEveryMazeThenEveryAnswerNumbered)
{
    const Result r = run({"--size", "60x40", "--count", "3", "--seed", "5", "--pdf", "book.pdf", "--title", "迷路"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(files(), QStringList{"book.pdf"});
    EXPECT_EQ(pdfPagesAndSize(at("book.pdf")), "6 | 841.89 x 595.276 pts (A4)") << "60 x 40 is no preset: A4, wide";
    EXPECT_EQ(r.err, "");

    const QString text = runTool(QStringLiteral("pdftotext"), {at("book.pdf"), QStringLiteral("-")});
    // Form feeds part the pages.
    QStringList pages = text.split(QChar('\f'));
    // pdftotext ends each page with a form feed, so six pages split into seven parts, the last one
    // empty. That is why more than six is accepted.
    ASSERT_GE(pages.size(), 6);
    // The book's order is all mazes, then all answers: pages 0 to 2 are the mazes 1 to 3, pages 3
    // to 5 their answers.
    const char *titles[] = {"迷路 1", "迷路 2", "迷路 3", "迷路 1（答）", "迷路 2（答）", "迷路 3（答）"};
    for (int i = 0; i < 6; ++i) {
        // Each page has its start and its goal beside the maze.
        EXPECT_EQ(takeEndWords(pages[i]), QStringLiteral("スタートゴール")) << "page " << i + 1;
        EXPECT_EQ(pages[i].trimmed(), QString::fromUtf8(titles[i])) << "page " << i + 1;
    }

    // Each maze is the one its seed grows, on its page and on its answer page.
    const QList<QImage> pictures = pdfPages(at("book.pdf"), 100);
    ASSERT_EQ(pictures.size(), 6);
    // The expected layout is reckoned apart from the tool, with the same automatic paper and
    // direction. The last argument is true since these pages carry a title; the test of the
    // postcard page, which has none, passes false.
    const PageLayout layout = PageRule::layout(60, 40, Paper::Auto, Orientation::Auto, true);
    for (int i = 0; i < 3; ++i) {
        Tavolix maze;
        // Seeds count up from the one given: --seed 5 with three mazes means 5, 6 and 7. Page i
        // and page 3 + i are compared with the same maze, without and with its road.
        makeFinishedMaze(maze, 60, 40, 5 + i);
        EXPECT_EQ(pageFaults(pictures[i], 100, maze, layout, false), "") << "maze " << i + 1;
        EXPECT_EQ(pageFaults(pictures[3 + i], 100, maze, layout, true), "") << "answer " << i + 1;
    }
}

TEST_F(BatchPaperTool, TheGradeIsPrintedBesideTheTitleWhenAsked)
{
    // A ramp of grades: each page's stars are its own maze's grade, the
    // answers' too; without --print-grade no star at all.
    Result r = run({"--size", "20x20", "--count", "3", "--seed", "5", "--ramp", "2-4", "--pdf", "graded.pdf", "--title",
                    "迷路", "--print-grade"});
    ASSERT_EQ(r.status, 0) << r.err;
    QStringList pages = runTool(QStringLiteral("pdftotext"), {at("graded.pdf"), QStringLiteral("-")}).split(QChar('\f'));
    ASSERT_GE(pages.size(), 6);
    const char *titles[] = {"迷路 1　★★☆☆☆",     "迷路 2　★★★☆☆",     "迷路 3　★★★★☆",
                            "迷路 1　★★☆☆☆（答）", "迷路 2　★★★☆☆（答）", "迷路 3　★★★★☆（答）"};
    // The text as pdftotext lays it out, spaces of any kind dropped.
    const auto letters = [](QString text) {
        text.removeIf([](QChar c) { return c.isSpace(); });
        return text;
    };
    for (int i = 0; i < 6; ++i) {
        // The words at the openings have to go first, or they would be compared as part of the
        // title.
        takeEndWords(pages[i]);
        EXPECT_EQ(letters(pages[i]), letters(QString::fromUtf8(titles[i]))) << "page " << i + 1;
    }
    // A difficulty is set here, so there is a grade that could be printed; neither the filled star
    // (U+2605) nor the hollow one (U+2606) may appear.
    r = run({"--size", "20x20", "--seed", "5", "--difficulty", "2", "--pdf", "plain.pdf", "--title", "迷路"});
    ASSERT_EQ(r.status, 0) << r.err;
    const QString plain = runTool(QStringLiteral("pdftotext"), {at("plain.pdf"), QStringLiteral("-")});
    EXPECT_FALSE(plain.contains(QChar(0x2605)) || plain.contains(QChar(0x2606))) << plain.toStdString();
}

TEST_F(BatchPaperTool, PagesPaperOrientationAndSvgs)
{
    // One maze with three outputs: the PDF has the answer alone, and the SVG names are used just
    // as given, with no number added.
    const Result r = run({"--size", "128x80", "--seed", "2", "--pdf", "a.pdf", "--pages", "answer", "--svg", "m.svg",
                          "--answer-svg", "a.svg"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(files(), QStringList({"a.pdf", "a.svg", "m.svg"}));
    // 148 mm is 148 / 25.4 * 72 = 419.528 pt and 100 mm is 283.465 pt, the same sheet the SVG
    // states in millimetres below.
    EXPECT_EQ(pdfPagesAndSize(at("a.pdf")), "1 | 419.528 x 283.465 pts") << "the postcard preset on its own paper";
    const QList<QImage> answer = pdfPages(at("a.pdf"), 300);
    ASSERT_EQ(answer.size(), 1);
    Tavolix maze;
    makeFinishedMaze(maze, 128, 80, 2);
    EXPECT_EQ(pageFaults(answer[0], 300, maze, PageRule::layout(128, 80, Paper::Auto, Orientation::Auto, false), true),
              "");
    QFile svg(at("m.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains(R"(width="148mm" height="100mm")"));

    // Paper and direction given outright win over the automatic choice. With two mazes, "p.svg"
    // becomes "p-1.svg" and "p-2.svg", so neither overwrites the other.
    const Result other = run({"--size", "30x30", "--count", "2", "--seed", "1", "--pdf", "m.pdf", "--pages", "maze",
                              "--paper", "a3", "--orientation", "landscape", "--svg", "p.svg"});
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_EQ(pdfPagesAndSize(at("m.pdf")), "2 | 1190.55 x 841.89 pts (A3)");
    EXPECT_TRUE(QFile::exists(at("p-1.svg")));
    EXPECT_TRUE(QFile::exists(at("p-2.svg")));
    const QString text = runTool(QStringLiteral("pdftotext"), {at("m.pdf"), QStringLiteral("-")});
    QStringList pages = text.split(QChar('\f'));
    ASSERT_GE(pages.size(), 2);
    takeEndWords(pages[0]);
    takeEndWords(pages[1]);
    EXPECT_EQ(pages[0].trimmed(), "1") << "numbered without a title";
    EXPECT_EQ(pages[1].trimmed(), "2");
}

TEST_F(BatchPaperTool, ATitleIsPrintedOnOneLine)
{
    // Before, the second line was printed over the maze's top wall.
    const Result r = run({"--size", "20x20", "--seed", "1", "--pdf", "t.pdf", "--pages", "maze", "--title",
                          QString::fromUtf8("迷路\n第1\t回\x01")});
    ASSERT_EQ(r.status, 0) << r.err;
    QString first = runTool(QStringLiteral("pdftotext"), {at("t.pdf"), QStringLiteral("-")}).split(QChar('\f')).first();
    takeEndWords(first);
    EXPECT_EQ(first.trimmed(), QString::fromUtf8("迷路 第1 回"));
}

// The first word of the first page that begins as the title, and the
// height of its box in points, which is its letters' size.
struct TitleWord {
    QString text;
    // Stays 0 when no word matches, which the caller checks before it trusts the text.
    double height = 0;
};
TitleWord firstTitleWord(const QString &pdf, const QString &begins)
{
    // With -bbox pdftotext writes each word as an element with its box, and -l 1 ends the reading
    // after the first page.
    const QString xml = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-l"),
                                                              QStringLiteral("1"), pdf, QStringLiteral("-")});
    // Captures the top, the bottom and the letters of a word; the height is the second less the
    // first. A title with spaces would be split over several words, so the titles used here have
    // none.
    const QRegularExpression word(QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" "
                                                 "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (const QRegularExpressionMatch &m : word.globalMatch(xml))
        if (m.captured(3).startsWith(begins))
            return {m.captured(3), m.captured(2).toDouble() - m.captured(1).toDouble()};
    return {};
}

TEST_F(BatchPaperTool, ALongTitleShrinksToItsLineAndPastSixPointsIsCutAndTold)
{
    // The long titles are "Long" repeated, 60 letters on the first two kinds and 120 on the wide
    // hex page, whose line holds more. The one too long for any of them has 600.
    const QString shortTitle = QStringLiteral("Maze"), tooLong = QStringLiteral("Cut").repeated(200);
    // long: a title that fits its kind's line only in smaller letters.
    const struct {
        const char *kind;
        QStringList args;
        int longWords;
    } kinds[] = {
        {"a page", {"--size", "20x20", "--paper", "a4"}, 15},
        {"a book of 4 a page", {"--size", "20x20", "--paper", "a4", "--per-page", "4", "--pages", "maze"}, 15},
        {"a hex grid's page, wide", {"--grid", "hex", "--size", "12x12", "--paper", "a4"}, 30},
    };
    for (const auto &k : kinds) {
        const QString longTitle = QStringLiteral("Long").repeated(k.longWords);
        double full = 0;
        // The short title must come first: its height is the full size that the long one is
        // measured against.
        for (const QString &title : {shortTitle, longTitle, tooLong}) {
            const Result r = run(k.args + QStringList{"--seed", "3", "--pdf", "t.pdf", "--title", title});
            ASSERT_EQ(r.status, 0) << k.kind << ": " << r.err;
            // Eight letters are enough to find each title, and a cut one still begins with them
            // since it loses only its end. The same PDF is written anew for each title.
            const TitleWord shown = firstTitleWord(at("t.pdf"), title.left(8));
            ASSERT_GT(shown.height, 0) << k.kind << ": no title found";
            if (title == shortTitle) {
                full = shown.height;
                EXPECT_EQ(shown.text, title) << k.kind;
                EXPECT_EQ(r.err, "") << k.kind;
            } else if (title == longTitle) {
                // Shrinking keeps every letter and is not worth a message, so the error stream
                // stays empty; the height must lie between the six-point floor and 95 % of full
                // size.
                EXPECT_EQ(shown.text, title) << k.kind << ": whole";
                EXPECT_LT(shown.height, 0.95 * full) << k.kind << ": smaller";
                EXPECT_GT(shown.height, 6.0) << k.kind;
                EXPECT_EQ(r.err, "") << k.kind;
            } else {
                // At the floor the title ends in an ellipsis. The run still succeeds, and the
                // message names the maze and quotes the title whole, not as cut.
                EXPECT_TRUE(shown.text.endsWith(QChar(0x2026))) << k.kind << ": " << shown.text.toStdString();
                EXPECT_NEAR(shown.height, 6.0, 0.1) << k.kind << ": at the floor";
                EXPECT_NE(r.err.find("tavolix-batch: the title of maze 1 is cut to fit its line: " +
                                     title.toStdString()),
                          std::string::npos)
                    << k.kind << ": " << r.err;
            }
        }
    }
}

TEST_F(BatchPaperTool, TheNameLineIsOnMazePagesOnlyInThePagesLanguage)
{
    const struct {
        const char *lang, *line;
    } languages[] = {{"ja", "名前 ______ 日付 ______"}, {"en", "Name ______ Date ______"}};
    // Each kind's pages in order, and whether each has the line.
    const struct {
        const char *kind;
        QStringList args;
        // One entry for each page; its length is also the least number of pages expected.
        QList<bool> lined;
    } kinds[] = {
        {"pages", {"--size", "20x20", "--count", "2"}, {true, true, false, false}},
        {"a book of 2 a page",
         {"--size", "20x20", "--count", "2", "--per-page", "2", "--no-page-numbers"},
         {true, false}},
        {"a hex grid's pages", {"--grid", "hex", "--size", "12x12"}, {true, false}},
    };
    for (const auto &l : languages)
        for (const auto &k : kinds) {
            const Result r =
                run(k.args + QStringList{"--seed", "2", "--title", "T", "--name-line", "--lang", l.lang, "--pdf", "n.pdf"});
            ASSERT_EQ(r.status, 0) << k.kind << ": " << r.err;
            const QStringList pages =
                runTool(QStringLiteral("pdftotext"), {at("n.pdf"), QStringLiteral("-")}).split(QChar('\f'));
            ASSERT_GE(pages.size(), k.lined.size()) << k.kind;
            const QString line = QString::fromUtf8(l.line);
            // Each maze has one title "T", so counting them tells how many lines a page owes: the
            // book's first page has two mazes and needs two lines, an answer page none, though it
            // has titles too.
            for (qsizetype i = 0; i < k.lined.size(); ++i)
                EXPECT_EQ(pages[i].count(line), k.lined[i] ? pages[i].count(QStringLiteral("T")) : 0)
                    << l.lang << ", " << k.kind << ", page " << i + 1 << ": " << pages[i].toStdString();
        }

    // The SVG page has it; the answer's has not.
    const Result r = run({"--size", "20x20", "--seed", "2", "--name-line", "--svg", "m.svg", "--answer-svg", "a.svg",
                          "--lang", "en"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto read = [&](const char *name) {
        QFile f(at(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // The SVG's text keeps the two spaces between the parts, which read as one in the text taken
    // from the PDF.
    EXPECT_TRUE(read("m.svg").contains(QStringLiteral("Name ______  Date ______")));
    EXPECT_FALSE(read("a.svg").contains(QStringLiteral("Name")));
    EXPECT_EQ(run({"--size", "20x20", "--name-line", "--tiles", "2x1", "--pdf", "p.pdf"}).status, 2)
        << "not on a poster";
}

TEST_F(BatchPaperTool, LetterAtTrueSizeIsOneMazeAPageAtOneMillimetreACell)
{
    // Before, any paper beyond the presets asked for a book, which refused true size.
    const Result r = run({"--size", "100x100", "--seed", "7", "--paper", "letter", "--scale", "true", "--count", "2",
                          "--pages", "maze", "--pdf", "l.pdf"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(pdfPagesAndSize(at("l.pdf")), "2 | 612 x 792 pts (letter)");
    // 254 dots an inch are 10 dots a millimetre, so each cell of 1 mm covers exactly 10 dots.
    const QList<QImage> pages = pdfPages(at("l.pdf"), 254);
    ASSERT_EQ(pages.size(), 2);
    Tavolix maze;
    makeFinishedMaze(maze, 100, 100, 7);
    const PageLayout layout = PageRule::layout(100, 100, Paper::Letter, Orientation::Auto, true, PaperScale::True);
    // True size admits no scaling, so the cell is compared as equal to 1 mm before the picture is
    // checked against the layout.
    EXPECT_DOUBLE_EQ(layout.cell, 1.0);
    EXPECT_EQ(pageFaults(pages[0], 254, maze, layout, false), "");
    // 300 cells would need 300 mm, more than either side of Letter (215.9 x 279.4 mm).
    EXPECT_EQ(run({"--size", "300x300", "--paper", "letter", "--scale", "true", "--pdf", "m.pdf"}).status, 2)
        << "too big for Letter at 1 mm";
}

TEST_F(BatchPaperTool, SvgsWithMarkupInTheTitleAreXmlThatReadsBackTheTitle)
{
    // The title holds what XML must escape (&, <, quotes) and U+0001, which XML 1.0 forbids even
    // as a character reference, so it can only be left out.
    const Result r = run({"--size", "20x20", "--seed", "1", "--svg", "e.svg", "--answer-svg", "a.svg", "--title",
                          QStringLiteral("Tom & Jerry\n<b>\"'\x01")});
    ASSERT_EQ(r.status, 0) << r.err;
    struct Case {
        const char *file;
        QString title;
    } cases[] = {
        {"e.svg", QStringLiteral("Tom & Jerry <b>\"'")},
        {"a.svg", QStringLiteral("Tom & Jerry <b>\"'（答）")},
    };
    for (const Case &c : cases) {
        QFile file(at(c.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QStringList titles, texts;
        // Any markup that slipped through unescaped makes the reader return Invalid and ends the
        // loop, and hasError tells it below. Child elements are included for the drawn text, as
        // readElementText otherwise treats them as an error.
        while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
            if (xml.isStartElement() && xml.name() == QLatin1String("title"))
                titles << xml.readElementText();
            else if (xml.isStartElement() && xml.name() == QLatin1String("text"))
                texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
        EXPECT_FALSE(xml.hasError()) << c.file << ": " << xml.errorString().toStdString() << " at line "
                                     << xml.lineNumber();
        // Exactly one title element is allowed, with the answer's mark added in the answer's file.
        EXPECT_EQ(titles, QStringList{c.title}) << c.file;
        QString drawn = texts.join(QString());
        EXPECT_EQ(takeEndWords(drawn), QStringLiteral("スタートゴール")) << c.file;
        EXPECT_EQ(drawn.trimmed(), c.title) << c.file << ": the title drawn on the page";
    }
}

TEST_F(BatchPaperTool, BadPaperWordsAreRefusedAndNothingIsWritten)
{
    // The room in the messages is the sheet less its margins: A4 is 210 x 297 mm and leaves 170 x
    // 257 cells of 1 mm, 40 fewer each way; A5 on its side is 210 x 148 mm and leaves 180 x 118,
    // 30 fewer.
    struct Case {
        QStringList args;
        const char *message;
    } cases[] = {
        {{"--paper", "Letter"}, "--paper accepts auto, letter, legal, tabloid, a3, b4, a4, b5, a5, postcard, WxHin or "
                                "WxHmm (each side 50 to 1300 mm), not \"Letter\""},
        {{"--paper", "A4"}, "--paper accepts auto, letter, legal, tabloid, a3, b4, a4, b5, a5, postcard, WxHin or WxHmm "
                            "(each side 50 to 1300 mm), not \"A4\""},
        {{"--orientation", "upright"}, "--orientation accepts auto, portrait or landscape, not \"upright\""},
        {{"--pages", "all"}, "--pages accepts both, maze or answer, not \"all\""},
        {{"--scale", "1"}, "--scale accepts fit or true, not \"1\""},
        {{"--size", "300x300", "--scale", "true"},
         "--scale true: at 1 mm a cell a 300 x 300 maze does not fit portrait A4, which has room for 170 x 257 cells"},
        {{"--size", "257x170", "--paper", "a5", "--scale", "true"},
         "--scale true: at 1 mm a cell a 257 x 170 maze does not fit landscape A5, which has room for 180 x 118 cells"},
        {{"--pdf", ""}, "--pdf needs a file name"},
        {{"--answer-svg", ""}, "--answer-svg needs a file name"},
        {{"--title"}, "Missing value after '--title'."},
    };
    for (const Case &c : cases) {
        // Each case's words come after a valid command, and a repeated option takes its last
        // value: "--size 300x300" replaces 20x20. Both a PDF and an SVG are asked for, so a
        // refusal that came after either was written would leave a file.
        const Result r = run(QStringList{"--size", "20x20", "--pdf", "x.pdf", "--svg", "x.svg"} + c.args);
        // Status 2 means the options were refused; a write that fails ends with 1, as in the tests
        // below.
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.err, std::string("tavolix-batch: ") + c.message + "\n");
        EXPECT_EQ(files(), QStringList());
    }
}

TEST_F(BatchPaperTool, AFullDiskIsToldWithTheSystemsReasonAndLeavesNoPdf)
{
    // A file size limit stands for a full disk: it takes part of a write
    // without an error, and the write of the rest fails with the reason.
    struct Case {
        const char *output;
        const char *message;
    } cases[] = {
        {"--pdf", "tavolix-batch: cannot write big: cannot write: File too large\n"},
        {"--svg", "tavolix-batch: cannot write big-1: cannot write: File too large\n"},
    };
    for (const Case &c : cases) {
        // A 300 x 300 maze needs far more than 20000 bytes in either format, so the limit is met
        // midway. With two mazes the SVG names are numbered, hence "big-1", and one message means
        // the run stopped at the first failure.
        const Result r = run({"--size", "300x300", "--count", "2", "--seed", "1", c.output, "big"}, 20000);
        EXPECT_EQ(r.status, 1) << c.output;
        EXPECT_EQ(r.err, c.message);
        // Hidden files are listed too, so a temporary file left behind by the failed write would
        // be found.
        EXPECT_EQ(files(), QStringList());
    }
}

TEST_F(BatchPaperTool, AFileThatCannotBeCreatedIsToldWithTheSystemsReason)
{
    // A folder that is a file: refused to root as well, unlike a folder without
    // write permission.
    QFile plain(at("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    for (const char *output : {"--pdf", "--svg", "--answer-svg"}) {
        const Result r = run({"--size", "20x20", output, "plain/p"});
        EXPECT_EQ(r.status, 1) << output;
        EXPECT_EQ(r.err, "tavolix-batch: cannot write plain/p: cannot create: Not a directory\n") << output;
    }
    // The file made above is all that may remain after the three failed runs.
    EXPECT_EQ(files(), QStringList{"plain"});
}
}
