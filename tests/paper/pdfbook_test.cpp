// SPDX-License-Identifier: MIT
// The PDF: its pages read back by poppler's tools and compared with the maze;
// the old file kept whole when writing fails.
#include "pagecheck.h"
#include "pagesequence.h"
#include "pdfbook.h"
#include "svgpage.h"
#include "wallruns.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <memory>

namespace {
// Writes PDF books into a temporary folder and judges them from outside: the files go through PDF
// tools, and the rendered pages are compared with the maze and with the layout PageRule gives for
// the same arguments. A book takes its pages through addPage, or through draw followed by addPage,
// and finish has to succeed before the file is read. The later tests make the writing fail and
// check the reported reason, that the old file is untouched and that no temporary file stays
// behind. Each test gets its own folder from the fixture.
class PdfBookTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test's body, so no test runs with an unusable
    // folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString at(const char *name) const { return dir.filePath(name); }
    // Hidden ones too: the book's temporary files are.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // Removed with all its contents when the fixture is destroyed. Each test starts with an empty
    // one, which lets files() be compared with a complete list.
    QTemporaryDir dir;
};

TEST_F(PdfBookTest, A4PresetMazeAndAnswerPrintAtOneMillimetreACellOnA4Landscape)
{
    Tavolix maze;
    makeFinishedMaze(maze, 257, 170, 4);
    PdfBook book(at("maze.pdf").toStdString());
    // The flag before the title chooses the page: false for the maze, true for its answer.
    ASSERT_TRUE(book.addPage(maze, Paper::Auto, Orientation::Auto, false, QString()));
    ASSERT_TRUE(book.addPage(maze, Paper::Auto, Orientation::Auto, true, QString()));
    // Until finish has succeeded there is no complete file under this name, so every check comes
    // after it.
    ASSERT_TRUE(book.finish()) << book.error();

    EXPECT_EQ(pdfCheck(at("maze.pdf")), "");
    // In points of 1/72 inch: 297 mm / 25.4 * 72 = 841.89 and 210 mm / 25.4 * 72 = 595.276,
    // landscape.
    EXPECT_EQ(pdfPagesAndSize(at("maze.pdf")), "2 | 841.89 x 595.276 pts (A4)");
    const int dotsPerInch = 300;
    const QList<QImage> pages = pdfPages(at("maze.pdf"), dotsPerInch);
    ASSERT_EQ(pages.size(), 2);
    // Must repeat the arguments given to addPage, since the rendered pages are measured against
    // this layout.
    const PageLayout layout = PageRule::layout(257, 170, Paper::Auto, Orientation::Auto, false);
    // Fatal, because the comparison would otherwise check the pages at some other scale than the
    // one the test is about.
    ASSERT_EQ(layout.cell, 1.0);
    EXPECT_EQ(pageFaults(pages[0], dotsPerInch, maze, layout, false), "");
    EXPECT_EQ(pageFaults(pages[1], dotsPerInch, maze, layout, true), "");
}

TEST_F(PdfBookTest, PagesOfSeveralMazesWithTitlesAsText)
{
    // Different seeds, so that a page showing the wrong maze cannot pass.
    Tavolix first, second;
    makeFinishedMaze(first, 30, 45, 1);
    makeFinishedMaze(second, 30, 45, 2);
    PdfBook book(at("book.pdf").toStdString());
    ASSERT_TRUE(book.addPage(first, Paper::B5, Orientation::Auto, false, "迷路 1"));
    ASSERT_TRUE(book.addPage(second, Paper::B5, Orientation::Auto, false, "迷路 2"));
    ASSERT_TRUE(book.addPage(first, Paper::B5, Orientation::Auto, true, "迷路 1（答）"));
    ASSERT_TRUE(book.finish()) << book.error();

    EXPECT_EQ(pdfCheck(at("book.pdf")), "");
    // The JIS B5 sheet, 182 x 257 mm, upright because the grid is taller than wide: 182 / 25.4 *
    // 72 = 515.905.
    EXPECT_EQ(pdfPagesAndSize(at("book.pdf")), "3 | 515.905 x 728.504 pts");
    // The dash sends the text to standard output. Finding the titles there shows that they are
    // written as characters, not as outlines.
    const QString text = runTool(QStringLiteral("pdftotext"), {at("book.pdf"), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("迷路 1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("迷路 2"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("迷路 1（答）"))) << text.toStdString();

    const QList<QImage> pages = pdfPages(at("book.pdf"), 150);
    ASSERT_EQ(pages.size(), 3);
    // Laid out with a title, as all three pages have one.
    const PageLayout layout = PageRule::layout(30, 45, Paper::B5, Orientation::Auto, true);
    EXPECT_EQ(pageFaults(pages[0], 150, first, layout, false), "");
    EXPECT_EQ(pageFaults(pages[1], 150, second, layout, false), "");
    EXPECT_EQ(pageFaults(pages[2], 150, first, layout, true), "");
}

TEST_F(PdfBookTest, TheWallsAreStrokesOfAtMost1024WholeCellRunsAPage)
{
    // A maze page and its answer page share their walls; another maze has its own.
    Tavolix maze, other;
    makeFinishedMaze(maze, 120, 80, 6);
    makeFinishedMaze(other, 120, 80, 7);
    PdfBook book(at("walls.pdf").toStdString());
    ASSERT_TRUE(book.addPage(maze, Paper::A4, Orientation::Auto, false, QString()));
    ASSERT_TRUE(book.addPage(other, Paper::A4, Orientation::Auto, false, QString()));
    // The other maze's page comes in between, so the walls shared with the first page have to be
    // found again, not just repeated from the page before.
    ASSERT_TRUE(book.addPage(maze, Paper::A4, Orientation::Auto, true, QString()));
    ASSERT_TRUE(book.finish()) << book.error();
    EXPECT_EQ(pdfCheck(at("walls.pdf")), "");
    // No line of the file is dashed: at most a pen states the solid pattern "[] 0 d".
    EXPECT_LE(longestDashPattern(at("walls.pdf")), 0);

    // Each page's walls: every run once, a point at each of its ends in
    // whole cells ("x y m", then "x y l" for each run of a polyline), along
    // one grid line, stroked 1024 runs at a time.
    static const QRegularExpression point(R"(^(\d+) (\d+) ([ml])$)");
    // Filled with one entry for each stream of walls in the file, not for each page.
    QList<int> runCounts;
    for (const QByteArray &stream : pdfStreams(at("walls.pdf"))) {
        const QList<QByteArray> lines = stream.split('\n');
        int runs = 0, strokes = 0, bent = 0;
        QString x, y;
        for (const QByteArray &line : lines) {
            const auto m = point.match(QString::fromLatin1(line));
            if (m.hasMatch()) {
                if (m.captured(3) == QLatin1String("l")) {
                    ++runs;
                    // A run is bent when both coordinates differ from the point before. From 3 4
                    // to 9 4 it lies along a grid line; from 3 4 to 9 5 it would cut across.
                    bent += x != m.captured(1) && y != m.captured(2);
                }
                // Kept after the comparison and for "m" as well as "l", since each run of a
                // polyline starts where the last one ended.
                x = m.captured(1);
                y = m.captured(2);
            }
            // A line holding just S is PDF's stroke operator, which paints the path built so far.
            strokes += line == "S";
        }
        // The answer's streams are points too, in its own pen.
        if (runs == 0 || !stream.contains(" w 2 J 0 G"))
            continue;
        runCounts << runs;
        EXPECT_EQ(lines.first(), "q");
        // Rounded up: 1024 runs take (1024 + 1023) / 1024 = 1 stroke, 1025 runs take 2.
        EXPECT_EQ(strokes, (runs + 1023) / 1024);
        EXPECT_EQ(bent, 0);
    }
    // Three pages but two entries: the answer page uses the walls already stored for its maze. The
    // counts also show that no run is lost or written twice.
    EXPECT_EQ(runCounts, QList<int>({WallRuns(maze).runCount(), WallRuns(other).runCount()}));
    EXPECT_EQ(pdfPagesAndSize(at("walls.pdf")), "3 | 841.89 x 595.276 pts (A4)");
    const QList<QImage> pages = pdfPages(at("walls.pdf"), 150);
    ASSERT_EQ(pages.size(), 3);
    const PageLayout layout = PageRule::layout(120, 80, Paper::A4, Orientation::Auto, false);
    EXPECT_EQ(pageFaults(pages[0], 150, maze, layout, false), "");
    EXPECT_EQ(pageFaults(pages[1], 150, other, layout, false), "");
    EXPECT_EQ(pageFaults(pages[2], 150, maze, layout, true), "");
}

TEST_F(PdfBookTest, ADrawnMazesPagesComeLaterWithoutTheMaze)
{
    // A puzzle book draws each maze once and has its answer page after every
    // maze page: added at the end, when the maze is gone, or added with the
    // maze and placed there.
    Tavolix first, second;
    makeFinishedMaze(first, 40, 25, 8);
    makeFinishedMaze(second, 40, 25, 9);
    // Both ways must give the same four pages, so all the checks below serve both.
    for (const bool placed : {false, true}) {
        SCOPED_TRACE(placed ? "placed after the mazes" : "added at the end");
        const QString path = at(placed ? "placed.pdf" : "later.pdf");
        {
            // In a block of its own, so that the book is gone before its file is read.
            PdfBook book(path.toStdString());
            QList<PdfBook::Drawn> drawn;
            for (unsigned seed : {8u, 9u}) {
                // Lives for one pass of the loop. Whatever the book needs later must be in what
                // draw stored, as a page that reached back to the maze would use freed memory.
                auto maze = std::make_unique<Tavolix>();
                makeFinishedMaze(*maze, 40, 25, seed);
                const std::optional<PdfBook::Drawn> d =
                    book.draw(*maze, Paper::A5, Orientation::Auto, PaperScale::Fit, true);
                ASSERT_TRUE(d.has_value()) << book.error();
                const int k = int(seed - 8);
                // Position k puts the page at a fixed place, -1 at the end of those added so far.
                ASSERT_TRUE(book.addPage(*d, false, QString::number(seed), placed ? k : -1));
                if (placed) {
                    // The pages arrive as positions 0, 2, 1, 3, so position 2 is given while 1 is
                    // still open. Adding must accept such a gap, and the book has to be written by
                    // position.
                    ASSERT_TRUE(book.addPage(*d, true, QString::number(seed) + "（答）", 2 + k));
                }
                drawn << *d;
            }
            if (!placed) {
                // The drawing alone is enough for an answer page, although both mazes were
                // destroyed when the loop ended.
                ASSERT_TRUE(book.addPage(drawn[0], true, "8（答）"));
                ASSERT_TRUE(book.addPage(drawn[1], true, "9（答）"));
            }
            ASSERT_TRUE(book.finish()) << book.error();
        }
        EXPECT_EQ(pdfCheck(path), "");
        // simplified() turns line ends and the form feeds between pages into single spaces, so one
        // string shows the order of the pages and that each has its title and both marks.
        EXPECT_EQ(runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).simplified(),
                  QStringLiteral("8 スタート ゴール 9 スタート ゴール 8（答） スタート ゴール 9（答） スタート ゴール"));
        const QList<QImage> pages = pdfPages(path, 150);
        ASSERT_EQ(pages.size(), 4);
        // first and second were made with the same seeds as the mazes in the loop, so they stand
        // in for those when the pages are compared.
        const PageLayout layout = PageRule::layout(40, 25, Paper::A5, Orientation::Auto, true);
        EXPECT_EQ(pageFaults(pages[0], 150, first, layout, false), "");
        EXPECT_EQ(pageFaults(pages[1], 150, second, layout, false), "");
        EXPECT_EQ(pageFaults(pages[2], 150, first, layout, true), "");
        EXPECT_EQ(pageFaults(pages[3], 150, second, layout, true), "");
    }
    // Both files and nothing else, hidden ones included: a finished book has cleared away its
    // temporary file.
    EXPECT_EQ(files(), QStringList({"later.pdf", "placed.pdf"}));
}

TEST_F(PdfBookTest, APrinterGivenAPdfToWriteStrokesTheWallsUndashedAsTheBookDoes)
{
    // A printer given a PDF to write (as CUPS prints) paints the walls as the
    // book writes them: solid polylines in the pen's order, in bounded
    // strokes, never dashed lines, whose patterns some readers cut short.
    Tavolix maze;
    makeFinishedMaze(maze, 120, 80, 6);
    {
        // The writer completes the file when it is destroyed at the end of this block. The
        // sequence is declared after it and so goes first, while the writer it paints on still
        // exists.
        QPdfWriter writer(at("printed.pdf"));
        // Set before the first page is painted, because the painter's coordinates depend on it.
        writer.setResolution(1200);
        PageSequence pages(writer);
        ASSERT_TRUE(pages.addPage(maze, Paper::A4, Orientation::Auto, false, QString()));
    }
    EXPECT_LE(longestDashPattern(at("printed.pdf")), 0) << "no pattern but the solid one";
    const QList<QImage> pages = pdfPages(at("printed.pdf"), 150);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pageFaults(pages[0], 150, maze, PageRule::layout(120, 80, Paper::A4, Orientation::Auto, false), false),
              "");
}

TEST_F(PdfBookTest, ABookGivenUpOrWithoutPagesLeavesTheOldFile)
{
    { QFile f(at("old.pdf")); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write("old"); }
    Tavolix maze;
    makeFinishedMaze(maze, 20, 20, 1);
    {
        // Destroyed without finish, which gives the book up: the page already added must not reach
        // the old file.
        PdfBook book(at("old.pdf").toStdString());
        ASSERT_TRUE(book.addPage(maze, Paper::A4, Orientation::Auto, false, QString()));
    }
    {
        PdfBook book(at("old.pdf").toStdString());
        // An empty book is an error, not an empty PDF in place of the old file.
        EXPECT_FALSE(book.finish());
        EXPECT_EQ(book.error(), "no page to write");
    }
    QFile f(at("old.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The same bytes as before, after both the abandoned and the empty book.
    EXPECT_EQ(f.readAll(), "old");
    EXPECT_EQ(files(), QStringList{"old.pdf"});
}

TEST_F(PdfBookTest, AMissingFolderIsTold)
{
    Tavolix maze;
    makeFinishedMaze(maze, 20, 20, 1);
    PdfBook book(at("no/such/folder/m.pdf").toStdString());
    EXPECT_FALSE(book.addPage(maze, Paper::A4, Orientation::Auto, false, QString()));
    // Finishing after a failed page must fail too, and still tell the first cause.
    EXPECT_FALSE(book.finish());
    // Just the beginning is compared; rfind from position 0 tests for a prefix, and the rest may
    // vary with the system.
    EXPECT_EQ(book.error().rfind("cannot create", 0), 0u) << book.error();
}

TEST_F(PdfBookTest, OnlyARegularFileIsReplaced)
{
    // Opening a FIFO for writing normally waits until someone reads it. Here no one does, so the
    // refusal has to come without waiting, or the test would hang.
    ASSERT_EQ(mkfifo(at("fifo").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    Tavolix maze;
    makeFinishedMaze(maze, 20, 20, 1);
    // A FIFO is written into only while someone reads it.
    for (const auto &[name, reason] : {std::pair{"fifo", "is a FIFO that no one reads"},
                                       std::pair{"folder", "is a folder, not a regular file"}}) {
        PdfBook book(at(name).toStdString());
        EXPECT_FALSE(book.addPage(maze, Paper::A4, Orientation::Auto, false, QString()));
        EXPECT_FALSE(book.finish());
        EXPECT_EQ(book.error(), reason);
        std::string error;
        // The SVG writer must refuse the same targets with the same words.
        EXPECT_FALSE(SvgPage::write(at(name).toStdString(), maze, Paper::A4, Orientation::Auto, false, "", error));
        EXPECT_EQ(error, reason);
    }
    // Nothing new beside them, and the folder stays empty.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({"fifo", "folder"}));
    // A folder as target must not be taken as a place to put the file into.
    EXPECT_TRUE(QDir(at("folder")).isEmpty());
}

TEST_F(PdfBookTest, AFullDiskLeavesTheOldFileWholeAndNoTemporaryFile)
{
    { QFile f(at("keep.pdf")); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write("old"); }
    Tavolix maze;
    makeFinishedMaze(maze, 300, 300, 1);
    // The disk fills up after 16 KiB: a file size limit in a child process.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // By default this signal kills a process that writes beyond the limit. Ignored, it lets
        // the write fail with an error the book can report, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16384, 16384};
        setrlimit(RLIMIT_FSIZE, &limit);
        PdfBook book(at("keep.pdf").toStdString());
        // The results of both calls are left aside: the limit may be hit at any page or not before
        // the end, and finish has to report it in each case.
        book.addPage(maze, Paper::A4, Orientation::Auto, false, QString());
        book.addPage(maze, Paper::A4, Orientation::Auto, true, QString());
        const bool ok = book.finish();
        // _exit runs no destructors. A normal return would run the fixture's in the child as well,
        // deleting the folder the parent still has to look at, and would go on with the other
        // tests. The book's destructor is skipped too, so the temporary file must already be gone
        // when finish fails.
        _exit(ok ? 1 : book.error() == "cannot write: File too large" ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code to judge, so that fails here first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported success, 2: not the system's reason";
    QFile f(at("keep.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The failed write must have gone to another file, since the old one still has its three
    // bytes.
    EXPECT_EQ(f.readAll(), "old");
    EXPECT_EQ(files(), QStringList{"keep.pdf"});
}
}
