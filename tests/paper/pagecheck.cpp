// SPDX-License-Identifier: MIT
#include "pagecheck.h"

#include "mazecheck.h"
#include "mazeends.h"
#include "mazepage.h"
#include "mazerandom.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace {
// Builds solved mazes for the page tests and judges a rendered page by sampling single pixels
// where a wall, a passage or the answer should be. pageFaults turns cell coordinates into
// millimetres through the PageLayout, toneAt turns those into a pixel and a Tone, and the first
// mismatches become the returned text. The pages come as pictures, either painted directly by
// paintedPage or rendered from a PDF by pdfPages. The PDF helpers run outside programs or scan the
// file's bytes, and report failure through their return values rather than by failing a test
// themselves.
enum class Tone { Light, Dark, Red, Other };

Tone toneAt(const QImage &page, double xMm, double yMm, double dotsPerInch)
{
    // Millimetres become pixels at 25.4 mm an inch: at 254 dots an inch, 20.05 mm falls in pixel
    // 200. Flooring rather than truncating keeps a point just left of or above the page negative,
    // so the bounds test rejects it instead of reading pixel 0.
    const int px = int(std::floor(xMm * dotsPerInch / 25.4));
    const int py = int(std::floor(yMm * dotsPerInch / 25.4));
    if (!page.rect().contains(px, py))
        return Tone::Other;
    const QRgb c = page.pixel(px, py);
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    // Red has to be tested before darkness: pure red adds up to 255, which the next test would
    // take for a wall.
    if (r > 200 && g < 90 && b < 90)
        return Tone::Red;
    if (r + g + b < 384)
        return Tone::Dark;
    // Sums from 384 to 599 are neither dark nor light, so a half-covered pixel matches no
    // expectation and is reported.
    if (r + g + b >= 600)
        return Tone::Light;
    return Tone::Other;
}

const char *toneName(Tone t)
{
    return t == Tone::Light ? "light" : t == Tone::Dark ? "dark" : t == Tone::Red ? "red" : "grey or off the page";
}

bool insideCell(const Tavolix &maze, int x, int y)
{
    // The bounds come first so that cellAt is reached only for cells of the grid; callers pass
    // neighbours that may lie one step beyond it.
    return x >= 0 && y >= 0 && x < maze.width && y < maze.height && !(maze.cellAt(x, y) & OUTSIDE);
}

// An end as this check reads it from the words, on its own and by the
// simplest walk: no cell found is x = -1; side 0 is an end marked inside.
struct PageEnd {
    int x = -1, y = -1, side = 0;
};

// The entrance is the first inside cell in reading order that carries
// ENTRANCE, else the first inside cell; the exit the last inside cell that
// carries EXIT, else the last inside cell. An end opens on the first of its
// sides in `order` beyond which lies the edge or an outside cell.
PageEnd readEnd(const Tavolix &maze, bool entrance)
{
    const CellWord bit = entrance ? ENTRANCE : EXIT;
    const int n = maze.width * maze.height;
    PageEnd end;
    for (int k = 0; k < n; ++k) {
        // The exit walks the same cells backwards, so its first hit is the last one in reading
        // order.
        const int i = entrance ? k : n - 1 - k;
        const int x = i % maze.width, y = i / maze.width;
        if (!insideCell(maze, x, y))
            continue;
        // The first inside cell met is kept as the fallback, and after that only a cell carrying
        // the bit can replace it. The walk stops at that cell, so further marked cells have no
        // say.
        if (end.x < 0 || (maze.cellAt(x, y) & bit)) {
            end.x = x;
            end.y = y;
        }
        if (maze.cellAt(x, y) & bit)
            break;
    }
    if (end.x < 0)
        return end;
    // The order matters where a cell has several free sides. In an unmarked 6 x 6 rectangle, cell
    // (0, 0) is free to the left and above and opens left, while cell (5, 5) is free to the right
    // and below and opens right.
    const int entranceOrder[4] = {DIR_LEFT, DIR_UP, DIR_RIGHT, DIR_DOWN};
    const int exitOrder[4] = {DIR_RIGHT, DIR_DOWN, DIR_LEFT, DIR_UP};
    // If all four neighbours are inside cells, no side is chosen and side stays 0, which
    // pageFaults reads as an end drawn as a mark.
    for (const int dir : entrance ? entranceOrder : exitOrder) {
        if (!insideCell(maze, end.x + dirDx(dir), end.y + dirDy(dir))) {
            end.side = dir;
            break;
        }
    }
    return end;
}
}

void makeComb(Tavolix &maze)
{
    // The words are written by hand, without the generator, so the result depends on no random
    // numbers. Five passages along row 0 and thirty down the columns join the 36 cells without a
    // loop, which leaves one way between any two cells.
    maze.setSize(6, 6, false);
    for (int x = 0; x < 6; ++x) {
        if (x < 5) {
            // Every passage and every step of the answer is recorded in both cells it joins, so a
            // reader may ask either side. The corner cell 5 ends up with ANS_LEFT and ANS_DOWN,
            // while the answer's end cells 0 and 35 carry one bit each.
            maze.cells[x] |= OPEN_RIGHT | ANS_RIGHT;
            maze.cells[x + 1] |= OPEN_LEFT | ANS_LEFT;
        }
        for (int y = 0; y < 5; ++y) {
            const int here = y * 6 + x, below = here + 6;
            maze.cells[here] |= OPEN_DOWN;
            maze.cells[below] |= OPEN_UP;
            if (x == 5) {
                maze.cells[here] |= ANS_DOWN;
                maze.cells[below] |= ANS_UP;
            }
        }
    }
    maze.state = msDone;
}

void makeFinishedMaze(Tavolix &maze, int width, int height, unsigned seed)
{
    maze.setSize(width, height, false);
    maze.startGeneration();
    // Seeding comes before the first step, so all the steps draw from the same sequence on each
    // run and a failing page can be made again. The loop ends when step() returns false.
    mazeRandom::seed(seed);
    while (maze.step()) {
    }
}

const std::vector<ShapeCase> &shapeCases()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A picture with only one letter leaves the other end to the fallback: the ring has no
    // X, so readEnd takes its last inside cell, (8, 11), and opens it to the right. The ring's E
    // at (2, 5) has inside cells to the left and above, so it opens right into the hole.
    static const std::vector<ShapeCase> cases = {
        {"ring",
         {
             "...######...",
             ".##########.",
             ".##########.",
             "####....####",
             "###......###",
             "##E......###",
             "###......###",
             "###......###",
             "####....####",
             ".##########.",
             ".##########.",
             "...######...",
         }},
        {"spiral",
         {
             "###########",
             "..........#",
             "#########.#",
             "#.......#.#",
             "#.#####.#.#",
             "#.#...#.#.#",
             "#.#.X##.#.#",
             "#.#.....#.#",
             "#.#######.#",
             "#.........#",
             "###########",
         }},
        {"entrance in the middle",
         {
             "#########",
             "#########",
             "#########",
             "####E####",
             "#########",
             "#########",
             "#########",
         }},
        {"disc",
         {
             "....######....",
             "...########...",
             "..##########..",
             ".############.",
             "##############",
             "##############",
             "######X#######",
             "##############",
             "##############",
             "##############",
             ".############.",
             "..##########..",
             "...########...",
             "....######....",
         }},
    };
    return cases;
}

void makeShapedMaze(Tavolix &maze, const std::vector<std::string> &picture, unsigned seed)
{
    // The shape must be cut before growing, since the growth has to know which cells are outside.
    cutShape(maze, picture);
    growWithSeed(maze, seed);
}

QString takeEndWords(QString &text)
{
    struct Found {
        qsizetype at;
        QString word;
    };
    QList<Found> found;
    for (const QString &word : {QStringLiteral("スタート"), QStringLiteral("ゴール"), QStringLiteral("Start"),
                               QStringLiteral("Finish")}) {
        QStringList letters;
        for (const QChar c : word)
            letters << QRegularExpression::escape(QString(c));
        // Allowing white space between the letters finds a word set one letter a line as well as
        // one set across.
        const QRegularExpression spread(letters.join(QStringLiteral("\\s*")));
        for (;;) {
            const QRegularExpressionMatch m = spread.match(text);
            if (!m.hasMatch())
                break;
            found.append({m.capturedStart(), word});
            // A single space takes the word's place, so the text before and after it does not run
            // together. Each round removes a word's letters, so the loop ends.
            text.replace(m.capturedStart(), m.capturedLength(), QStringLiteral(" "));
        }
    }
    std::sort(found.begin(), found.end(), [](const Found &a, const Found &b) { return a.at < b.at; });
    QString words;
    for (const Found &f : found)
        words += f.word;
    return words;
}

// Samples one pixel per expectation, at cell centres and at the midpoints of sides, so the
// resolution must leave lines wide enough to fill the pixel sampled. A missing wall, a stray wall
// and an answer on the wrong kind of page each show up as an unexpected tone.
std::string pageFaults(const QImage &page, double dotsPerInch, const Tavolix &maze, const PageLayout &layout,
                       bool answer)
{
    std::string faults;
    int count = 0;
    // The start and goal words stand outside the walls, over outside cells
    // where a shape has them there: no light is looked for under them.
    const QList<QRectF> words = MazePage::endLabelBoxes(layout, MazeEnds::entrance(maze), MazeEnds::exit(maze));
    // Takes a point in cells from the maze's top left corner: with the maze at (20, 20) mm and
    // cells of 1 mm, the centre of cell (2, 1) is (2.5, 1.5), or (22.5, 21.5) mm. Only light
    // expectations are dropped near the words, within 0.5 mm of their boxes; dark and red ones
    // still hold there.
    const auto expect = [&](double cx, double cy, Tone wanted, const std::string &what) {
        const QPointF mm(layout.maze.left() + cx * layout.cell, layout.maze.top() + cy * layout.cell);
        if (wanted == Tone::Light &&
            std::any_of(words.begin(), words.end(), [&](const QRectF &r) { return r.adjusted(-0.5, -0.5, 0.5, 0.5).contains(mm); }))
            return;
        const Tone seen = toneAt(page, mm.x(), mm.y(), dotsPerInch);
        // Five faults are enough to diagnose a page; a wholly wrong one would otherwise give a
        // line for nearly every cell.
        if (seen == wanted || count >= 5)
            return;
        ++count;
        faults += what + " is " + toneName(seen) + ", not " + toneName(wanted) + "; ";
    };
    // Appended piece by piece: "(" + std::to_string(x) trips a false
    // -Wrestrict inside std::string in GCC 12.
    const auto at = [](int x, int y) {
        std::string text(1, '(');
        text += std::to_string(x);
        text += ", ";
        text += std::to_string(y);
        text += ')';
        return text;
    };
    const int W = maze.width, H = maze.height;
    // On a page without the answer its path must be plain light, so an answer drawn by mistake is
    // a fault too.
    const Tone pathTone = answer ? Tone::Red : Tone::Light;
    const auto inside = [&](int x, int y) { return insideCell(maze, x, y); };
    const PageEnd ends[2] = {readEnd(maze, true), readEnd(maze, false)};
    const auto isEnd = [&](const PageEnd &end, int x, int y) { return end.x >= 0 && end.x == x && end.y == y; };
    const auto opens = [&](int x, int y, int dir) {
        return (isEnd(ends[0], x, y) && ends[0].side == dir) || (isEnd(ends[1], x, y) && ends[1].side == dir);
    };
    const auto marked = [&](int x, int y) {
        return (isEnd(ends[0], x, y) && ends[0].side == 0) || (isEnd(ends[1], x, y) && ends[1].side == 0);
    };

    // The side of cell (x, y) towards dir, at its midpoint. Between two
    // inside cells a wall or a passage, on the answer or not; between an
    // inside cell and an outside cell or the edge a wall but at the openings
    // of the ends, which the answer runs through; between outside cells nothing.
    const auto side = [&](int x, int y, int dir, const std::string &what) {
        // (x, y) must be a cell of the grid, because its word is read; the neighbour may lie off
        // the grid and is then treated like an outside cell.
        const int nx = x + dirDx(dir), ny = y + dirDy(dir);
        const bool in = inside(x, y), next = inside(nx, ny);
        const CellWord w = maze.cellAt(x, y);
        Tone wanted = Tone::Light;
        // A direction shifted by 4 is its passage bit and by 8 its answer bit. Only this cell's
        // word is asked, as both cells of a passage carry it.
        if (in && next)
            wanted = !(w & (dir << 4)) ? Tone::Dark : (w & (dir << 8)) ? pathTone : Tone::Light;
        else if (in || next)
            wanted = opens(x, y, dir) || opens(nx, ny, oppositeDir(dir)) ? pathTone : Tone::Dark;
        expect(x + 0.5 + dirDx(dir) * 0.5, y + 0.5 + dirDy(dir) * 0.5, wanted, what);
    };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const CellWord w = maze.cellAt(x, y);
            // An outside cell's middle is blank but beyond an opening, where the answer ends.
            const bool beyondOpening = !inside(x, y) && (opens(x - 1, y, DIR_RIGHT) || opens(x + 1, y, DIR_LEFT) ||
                                                         opens(x, y - 1, DIR_DOWN) || opens(x, y + 1, DIR_UP));
            // The mark wins over the answer, since it is drawn over the line's end and is dark on
            // both kinds of page.
            const Tone centre = marked(x, y)                                         ? Tone::Dark
                                : beyondOpening || (inside(x, y) && (w & ANS_MASK)) ? pathTone
                                                                                     : Tone::Light;
            expect(x + 0.5, y + 0.5, centre, "the centre of cell " + at(x, y));
            // Right and bottom for each cell, plus left in column 0 and top in row 0, visit each
            // side once: a 6 x 6 grid has 72 + 12 = 84.
            side(x, y, DIR_RIGHT, "the right side of cell " + at(x, y));
            side(x, y, DIR_DOWN, "the bottom side of cell " + at(x, y));
            if (x == 0)
                side(x, y, DIR_LEFT, "the left side of cell " + at(x, y));
            if (y == 0)
                side(x, y, DIR_UP, "the top side of cell " + at(x, y));
        }
    for (const PageEnd &end : ends) {
        if (end.x < 0)
            continue;
        const std::string name = &end == ends ? "the entrance" : "the exit";
        // The point is a whole cell from the end's centre. For an entrance at (0, 0) opening left
        // it is (-0.5, 0.5), which lies off the grid and which the loop over the cells never
        // reaches.
        if (end.side) {
            // The answer runs on half a cell beyond the opening, into an
            // outside cell or off the grid.
            expect(end.x + 0.5 + dirDx(end.side), end.y + 0.5 + dirDy(end.side), pathTone,
                   "half a cell beyond " + name);
        } else if (answer) {
            // The mark covers the answer's end in the middle of the cell: the
            // line reaches it from the answer's one way out.
            const int way = (maze.cellAt(end.x, end.y) & ANS_MASK) >> 8;
            // The cell at the end of a path has one answer bit, so the shifted value is a single
            // direction; 0 means no answer there, and nothing is checked. At 0.3 of a cell from
            // the centre the sample lies between the middle and the side's midpoint at 0.5.
            if (way)
                expect(end.x + 0.5 + dirDx(way) * 0.3, end.y + 0.5 + dirDy(way) * 0.3, Tone::Red,
                       "the answer beside the mark of " + name);
        }
    }
    return faults;
}

QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    // Waits at most two minutes. A program that cannot start makes waitForFinished return false as
    // well, so it also gives the empty text.
    if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return QString();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

QString pdfPagesAndSize(const QString &path)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    const auto pages = QRegularExpression(R"(Pages:\s+(\d+))").match(info);
    const auto size = QRegularExpression(R"(Page size:\s+(.*))").match(info);
    // If pdfinfo fails, neither pattern matches and the result is " | ", which differs from any
    // real answer and so fails a comparison.
    return pages.captured(1) + " | " + size.captured(1).trimmed();
}

QList<QByteArray> pdfStreams(const QString &path)
{
    QList<QByteArray> streams;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return streams;
    const QByteArray pdf = file.readAll();
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
        // 7 is the length of "stream\n". A stream without its end word stops the scan, and what
        // was found before it is still returned.
        const qsizetype begin = at + 7, end = pdf.indexOf("endstream", begin);
        if (end < 0)
            break;
        // qUncompress wants the length first; it grows its buffer from there.
        QByteArray zipped("\0\x10\0\0", 4);
        // The prefix stands for 0x00100000, a first guess of 1 MiB, most significant byte first.
        // Its length of 4 is given explicitly because a string starting with a zero byte would
        // otherwise be taken as empty.
        zipped += pdf.mid(begin, end - begin);
        streams << qUncompress(zipped);
    }
    return streams;
}

int longestDashPattern(const QString &path)
{
    int longest = -1;
    // The word boundary after d keeps longer operators that begin with d from matching.
    static const QRegularExpression pattern(R"(\[([^\]]*)\]\s*[0-9.]+\s+d\b)");
    for (const QByteArray &stream : pdfStreams(path))
        for (const auto &m : pattern.globalMatch(QString::fromLatin1(stream)))
            longest = std::max(longest, int(m.captured(1).split(' ', Qt::SkipEmptyParts).size()));
    return longest;
}

QString pdfCheck(const QString &path)
{
    QProcess tool;
    tool.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    // This answer also covers a qpdf that is not installed, so a missing tool fails the test
    // instead of passing as a valid file.
    if (!tool.waitForFinished(120000))
        return QStringLiteral("qpdf did not finish");
    const QString said = QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
    // Exit status 0 is a clean file; 3 means warnings, 2 errors.
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0 ||
        !said.contains(QStringLiteral("No syntax or stream encoding errors found")))
        return said.isEmpty() ? QStringLiteral("qpdf could not run") : said;
    return QString();
}

QList<QImage> pdfPages(const QString &path, int dotsPerInch)
{
    QList<QImage> pages;
    // The folder and its files are deleted on return, so the pictures are loaded into memory
    // before that.
    QTemporaryDir out;
    if (!out.isValid())
        return pages;
    const QString prefix = out.filePath(QStringLiteral("page"));
    QProcess tool;
    tool.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"),
                                             QString::number(dotsPerInch), path, prefix});
    if (!tool.waitForFinished(120000) || tool.exitCode() != 0)
        return pages;
    // pdftoppm numbers the pages page-1.png, page-2.png (or page-01.png ... for ten and more).
    const QStringList names = QDir(out.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    // Sorting by name gives page order because the numbers are padded to equal width. The
    // conversion gives every page 32-bit pixels, whatever form the PNG had, so callers can read
    // its rows as QRgb.
    for (const QString &name : names)
        pages << QImage(out.filePath(name)).convertToFormat(QImage::Format_RGB32);
    return pages;
}

QImage paintedPage(const Tavolix &maze, const PageLayout &layout, bool answer, double dotsPerInch, const QString &title)
{
    const double perMm = dotsPerInch / 25.4;
    // The size is cut down to whole pixels: A4 landscape at 100 dots an inch is 1169.29 x 826.77,
    // so 1169 x 826. A new QImage holds undefined pixels, hence the white fill before painting.
    QImage page(int(layout.page.width() * perMm), int(layout.page.height() * perMm), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    // After scaling, one painter unit is one millimetre, the unit of the layout.
    painter.scale(perMm, perMm);
    MazePage::paint(painter, maze, layout, answer, title);
    return page;
}
