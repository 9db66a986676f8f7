// SPDX-License-Identifier: MIT
#include "pdfbook.h"

#include "flatedevice.h"
#include "griddrawing.h"
#include "gridpage.h"
#include "gridrecord.h"
#include "mazepage.h"
#include "pageframe.h"
#include "papersheet.h"
#include "pdfwalls.h"
#include "posterpages.h"
#include "savetarget.h"
#include "tavolix.h"
#include "wallpen.h"
#include "wallsides.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <numeric>

namespace {
// What Qt writes of its document is passed on in pieces of up to this.
constexpr qsizetype qtHeld = 1 << 16;

// Dots an inch of the PDF's coordinates: finer than any printer, and the
// numbers in the file stay short.
constexpr int pdfResolution = 1200;

// The height in points that the PDF writer gives a page of the layout, and
// flips its own drawing by.
double pageHeightPoints(const PageLayout &layout)
{
    // The walls, the answer and the page boxes all take their vertical place from this value. If
    // one of them used another height, it would shift against the title and labels that Qt paints.
    return PageSequence::deviceLayout(layout).fullRectPoints().height();
}

// A temporary file written unbuffered, so that the checked output on it sees
// each write fail as it happens.
class Spool : public QTemporaryFile {
public:
    using QTemporaryFile::QTemporaryFile;
    // QTemporaryFile keeps the open() that takes a mode protected, hence the subclass. Reading is
    // needed too: walls are compared and the document is copied back from these files.
    bool openUnbuffered() { return open(QIODevice::ReadWrite | QIODevice::Unbuffered); }
};
}

// On a failure the constructor returns early with reason set, and the members not reached stay
// null. The drawing and adding calls test reason before they use any of them, and finish() also
// tests pages.
PdfBook::PdfBook(const std::string &path) : file(path)
{
    std::string refused;
    if (!file.open(refused)) {
        fail(refused);
        return;
    }
    output = std::make_unique<CheckedOutput>(file.device());
    // Qt writes its document a few bytes at a time: they reach the file a
    // page at a time. The streams come whole, and are read back at once.
    qtDocument = openSpool(qtOutput, qtHeld);
    streamData = openSpool(streamOutput, 0);
    if (!qtDocument || !streamData)
        return;
    // The writer is given the checked output and not the spool itself, so that added() and
    // finish() can ask it for a write that failed.
    writer = std::make_unique<QPdfWriter>(qtOutput.get());
    writer->setResolution(pdfResolution);
    writer->setCreator(QStringLiteral("Tavolix"));
    pages = std::make_unique<PageSequence>(*writer);
}

std::unique_ptr<QTemporaryFile> PdfBook::openSpool(std::unique_ptr<CheckedOutput> &checked, qsizetype held)
{
    // Beside the file, hidden, and named after it should a crash ever leave
    // one behind; for an output written straight into a descriptor or a
    // device, in the folder for temporary files.
    const QFileInfo target(QString::fromStdString(file.path()));
    const QDir folder = file.straight() ? QDir(QDir::tempPath()) : target.dir();
    // For book.pdf this makes ".book.pdf-" and six characters that QTemporaryFile chooses to be
    // unique.
    auto spool = std::make_unique<Spool>(folder.filePath(QStringLiteral(".%1-XXXXXX").arg(target.fileName())));
    if (!spool->openUnbuffered()) {
        fail("cannot create: " + spool->errorString().toStdString());
        return nullptr;
    }
    // The checked output works on the spool by reference. Returning the spool moves only the
    // pointer, so the object stays where it is, and the caller must keep it for as long as the
    // checked output is used.
    checked = std::make_unique<CheckedOutput>(*spool, held);
    return spool;
}

bool PdfBook::fail(const std::string &why)
{
    // The first reason is kept, as later failures tend to follow from it. A reason that is not
    // empty is what marks the book as failed, so why must not be empty. The result is false so
    // that callers can return it directly.
    if (reason.empty())
        reason = why;
    return false;
}

namespace {
// Compresses what write writes into bytes; false when it or zlib failed.
bool compress(const std::function<bool(QIODevice &)> &write, QByteArray &bytes, quint64 *hash = nullptr)
{
    // The data goes from write through flate into buffer, and so into bytes.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    FlateDevice flate(buffer, PdfWalls::compressionLevel);
    const bool written = write(flate);
    // Called even when write failed; a negative length counts as a failure as well.
    const qint64 length = flate.finish();
    if (hash)
        *hash = flate.contentHash();
    return written && length >= 0;
}
}

int PdfBook::addStream(const QByteArray &bytes)
{
    // This is the end of the file: the spool is unbuffered, streamOutput is opened to hold nothing
    // back, and earlierWalls() leaves the position at the end whenever it succeeds.
    const qint64 at = streamData->pos();
    streamOutput->write(bytes);
    // A stream that was not written whole is never listed, so no index can lead to it.
    if (streamOutput->failed()) {
        fail(streamOutput->error());
        return -1;
    }
    streams.append({at, qint64(bytes.size())});
    return int(streams.size() - 1);
}

int PdfBook::earlierWalls(quint64 hash)
{
    // The walls just added are the last stream. They are not in wallsByHash yet and so cannot be
    // found as their own match.
    const int last = int(streams.size() - 1);
    // A copy, since the entry may be removed below while its offset is still needed.
    const PdfUpdate::Stream added = streams[last];
    // Equal hashes do not prove equal bytes, so the streams are compared in pieces of 64 KiB,
    // which keeps the memory small. 150000 bytes take three rounds: 65536, 65536 and 18928.
    const auto same = [&](const PdfUpdate::Stream &earlier) {
        for (qint64 done = 0; done < added.length;) {
            const qint64 piece = std::min<qint64>(added.length - done, 1 << 16);
            if (!streamData->seek(earlier.offset + done))
                return false;
            const QByteArray a = streamData->read(piece);
            // A failed seek or a short read counts as a difference. The new copy is then kept,
            // which costs room in the file but never joins different walls.
            if (!streamData->seek(added.offset + done) || a.size() != piece || streamData->read(piece) != a)
                return false;
            done += piece;
        }
        return true;
    };
    const auto [first, end] = wallsByHash.equal_range(hash);
    for (auto it = first; it != end; ++it) {
        // The lengths are compared first: this spares reading, and same() relies on it.
        if (streams[it->second].length == added.length && same(streams[it->second])) {
            // Only the last entry goes, so the indexes kept in wallsByHash and by pages already
            // added stay valid.
            streams.removeLast();
            // The copy goes, and writing goes on where it began.
            if (!streamData->resize(added.offset) || !streamData->seek(added.offset)) {
                fail("cannot write: " + streamData->errorString().toStdString());
                return -1;
            }
            return it->second;
        }
    }
    // The comparisons moved the position, and addStream() takes the next offset from it.
    if (!streamData->seek(streamData->size())) {
        fail("cannot write: " + streamData->errorString().toStdString());
        return -1;
    }
    wallsByHash.emplace(hash, last);
    return last;
}

std::optional<PdfBook::Drawn> PdfBook::draw(const Tavolix &maze, Paper paper, Orientation orientation,
                                            PaperScale scale, bool withAnswer, bool withNameLine)
{
    // put() tests this too; testing here spares a failed book the compression.
    if (!reason.empty())
        return std::nullopt;
    return put(press(maze, paper, orientation, scale, withAnswer, withNameLine));
}

PdfBook::Pressed PdfBook::press(const Tavolix &maze, Paper paper, Orientation orientation, PaperScale scale,
                                bool withAnswer, bool withNameLine)
{
    // A title only adds its line above the maze: the walls lie the same with
    // one or without. A name line takes room from a fitted maze.
    PageLayout layout = PageRule::layout(maze.width, maze.height, paper, orientation, false, scale, withNameLine);
    // There is no book here to fail, so the refusal travels in the result and put() turns it into
    // the book's failure.
    if (!layout.fits) {
        Pressed refused;
        refused.refused = PageRule::trueSizeRefusal(maze.width, maze.height, paper, orientation);
        return refused;
    }
    // Walls too thin for print grow to the floor.
    WallPen::set(layout);
    Pressed pressed = press(maze, layout, pageHeightPoints(layout), withAnswer);
    // These fields let addPage() work out the layout again later without the maze. The entrance
    // and exit are already filled in by the call above.
    pressed.page.width = maze.width;
    pressed.page.height = maze.height;
    pressed.page.paper = paper;
    pressed.page.orientation = orientation;
    pressed.page.scale = scale;
    pressed.page.nameLine = withNameLine;
    return pressed;
}

double PdfBook::writtenHeight(const QPageLayout &page)
{
    return page.fullRectPoints().height();
}

QByteArray PdfBook::pageBoxes(const PageLayout &layout)
{
    const PageFrame page(PaperSheet::of(layout.paper), layout.orientation, false, false, 1, 1);
    return page.boxes(pageHeightPoints(layout));
}

std::optional<PdfBook::Drawn> PdfBook::draw(const Tavolix &maze, const PageLayout &layout, double pageHeight,
                                            bool withAnswer)
{
    if (!reason.empty())
        return std::nullopt;
    return put(press(maze, layout, pageHeight, withAnswer));
}

PdfBook::Pressed PdfBook::press(const Tavolix &maze, const PageLayout &layout, double pageHeight, bool withAnswer)
{
    Pressed pressed;
    pressed.page.width = maze.width;
    pressed.page.height = maze.height;
    // The ends are found once, for the walls, the answer and the marks.
    const WallSides sides(maze);
    pressed.page.entrance = sides.entrance();
    pressed.page.exit = sides.exit();
    pressed.ok = compress([&](QIODevice &out) { return PdfWalls::writeWalls(sides, layout, pageHeight, out); },
                          pressed.walls, &pressed.wallsHash);
    if (withAnswer && pressed.ok) {
        const QPolygonF line = MazePage::answerLine(maze, sides.entrance(), sides.exit());
        const QList<QRectF> marks = MazePage::endMarks(sides.entrance(), sides.exit());
        // A maze without an answer is no failure: ok stays true, and put() leaves the answer's
        // index at -1.
        pressed.hasAnswer = !line.isEmpty();
        if (pressed.hasAnswer)
            pressed.ok = compress(
                [&](QIODevice &out) { return PdfWalls::writeAnswer(line, layout, pageHeight, out, marks); },
                pressed.answer);
    }
    return pressed;
}

PdfBook::Pressed PdfBook::press(const GridRecord &record, const PageLayout &layout, double pageHeight,
                                bool withAnswer)
{
    const GridTopology topology(record.spec);
    const GridGeometry geometry(topology);
    const GridDrawing drawing(geometry, record);
    // The page is left at its defaults here, so what put() returns for a grid is useful only for
    // its stream indexes. The addPage() for grids uses its own layout.
    Pressed pressed;
    pressed.ok = compress([&](QIODevice &out) { return PdfWalls::writeWalls(drawing, layout, pageHeight, out); },
                          pressed.walls, &pressed.wallsHash);
    pressed.hasAnswer = withAnswer && record.grown();
    if (pressed.hasAnswer && pressed.ok)
        pressed.ok = compress([&](QIODevice &out) { return PdfWalls::writeAnswer(drawing, layout, pageHeight, out); },
                              pressed.answer);
    return pressed;
}

bool PdfBook::addPage(const GridRecord &record, Paper paper, Orientation orientation, bool answer,
                      const QString &title, PaperScale scale, bool withNameLine)
{
    if (!reason.empty())
        return false;
    const GridTopology topology(record.spec);
    const GridGeometry geometry(topology);
    PageLayout layout = GridPage::layout(geometry, paper, orientation, !title.isEmpty(), scale, withNameLine);
    if (!layout.fits)
        return fail(GridPage::trueSizeRefusal(geometry, paper, orientation));
    // Walls too thin for print grow to the floor, as on a square maze's page.
    WallPen::set(layout);
    // Each call presses the walls again, and put() gives back the index of the earlier stream when
    // the bytes are the same.
    const std::optional<Drawn> drawn = put(press(record, layout, pageHeightPoints(layout), answer));
    if (!drawn)
        return false;
    const GridDrawing drawing(geometry, record);
    if (!pages->addTitlePage(MazePage::wordsOf(layout, answer), title,
                             [&](QPainter &painter, const QList<QRectF> &words) {
                                 GridPage::paintEndLabels(painter, drawing, layout, words);
                             }))
        return fail("cannot add a page to the PDF");
    return added({drawn->walls, answer ? drawn->answer : -1, {}, pageBoxes(layout)}, -1);
}

std::optional<PdfBook::Drawn> PdfBook::put(const Pressed &pressed)
{
    if (!reason.empty())
        return std::nullopt;
    // A refused maze still has ok at true, so both have to be tested.
    if (!pressed.refused.empty() || !pressed.ok) {
        fail(pressed.refused.empty() ? "cannot compress the walls of a page" : pressed.refused);
        return std::nullopt;
    }
    Drawn drawn = pressed.page;
    // The walls must be settled before the answer is added, because earlierWalls() can take back
    // only the last stream. If a maze's walls are stream 0 and it is drawn again with its answer,
    // the walls become stream 1, match stream 0 and are removed, and the answer then becomes
    // stream 1.
    if (addStream(pressed.walls) >= 0)
        drawn.walls = earlierWalls(pressed.wallsHash);
    if (pressed.hasAnswer && reason.empty())
        drawn.answer = addStream(pressed.answer);
    // A failed step can leave -1 in drawn, which would read as a stream that was not asked for.
    if (!reason.empty())
        return std::nullopt;
    return drawn;
}

bool PdfBook::addPage(const Drawn &drawn, bool answer, const QString &title, int place)
{
    if (!reason.empty())
        return false;
    // The layout must place the maze exactly where press() did, as the stored walls cannot be
    // moved any more. Only the title may differ.
    const PageLayout layout = PageRule::layout(drawn.width, drawn.height, drawn.paper, drawn.orientation,
                                               !title.isEmpty(), drawn.scale, drawn.nameLine);
    const auto labels = [&](QPainter &painter, const QList<QRectF> &words) {
        MazePage::paintEndLabels(painter, layout, drawn.entrance, drawn.exit, words);
    };
    if (!pages->addTitlePage(MazePage::wordsOf(layout, answer), title, labels))
        return fail("cannot add a page to the PDF");
    // A maze drawn with its answer serves both kinds of page; the plain one just leaves the
    // answer's stream out.
    return added({drawn.walls, answer ? drawn.answer : -1, {}, pageBoxes(layout)}, place);
}

bool PdfBook::addSheet(const QPageLayout &page, const PdfUpdate::PageStreams &drawn,
                       const std::function<void(QPainter &)> &paint)
{
    if (!reason.empty())
        return false;
    if (!pages->addPage(page, paint))
        return fail("cannot add a page to the PDF");
    return added(drawn, -1);
}

bool PdfBook::addPage(const Tavolix &maze, Paper paper, Orientation orientation, bool answer, const QString &title,
                      PaperScale scale)
{
    // No reason is given here when nothing is drawn: draw() has recorded it.
    const std::optional<Drawn> drawn = draw(maze, paper, orientation, scale, answer);
    return drawn && addPage(*drawn, answer, title);
}

bool PdfBook::addPages(const Tavolix &maze, const PaperChoice &choice)
{
    if (choice.tiles.several()) {
        const PosterPlan plan(maze.width, maze.height, choice.paper, choice.orientation, choice.scale, choice.tiles);
        if (!plan.fits())
            return fail(plan.trueSizeRefusal());
        // The sheets are drawn once, before any page is added, and each chosen page then uses the
        // same streams.
        const std::optional<QList<Drawn>> sheets = PosterPages::draw(*this, maze, plan, choice.wantsAnswer());
        return sheets && choice.eachPage([&](bool answer, const QString &title) {
                   return PosterPages::add(*this, *sheets, plan, answer, title);
               });
    }
    const std::optional<Drawn> drawn =
        draw(maze, choice.paper, choice.orientation, choice.scale, choice.wantsAnswer(), choice.nameLine);
    if (!drawn)
        return false;
    return choice.eachPage([&](bool answer, const QString &title) { return addPage(*drawn, answer, title); });
}

bool PdfBook::added(const PdfUpdate::PageStreams &drawn, int place)
{
    // Pushes out what is still held of Qt's output, so that a full disk can show at this page and
    // not only in finish().
    if (!qtOutput->flush())
        return fail(qtOutput->error());
    // Worked out before pageStreams grows, so its size is the count of earlier pages. Both lists
    // get one entry a page, in the order Qt wrote them, and finish() relies on their matching.
    places.append(place >= 0 ? place : int(pageStreams.size()));
    pageStreams.append(drawn);
    return true;
}

bool PdfBook::finish()
{
    if (reason.empty() && (!pages || pages->pageCount() == 0))
        fail("no page to write");
    // Done for a failed book too. Qt completes its document only when the painting ends, so this
    // has to come before the document is read.
    if (pages)
        pages->end();
    if (!reason.empty())
        return false;
    // The end of the document may still be held back, and PdfUpdate reads the spool directly.
    if (!qtOutput->flush())
        return fail(qtOutput->error());
    PdfUpdate update(*qtDocument);
    if (update.failed())
        return fail(update.error());
    // Qt's document, then the update, through the checked output: a write
    // that goes only part of the way fails the book, and the old file stays.
    if (!qtDocument->seek(0))
        return fail("cannot read the PDF back: " + qtDocument->errorString().toStdString());
    for (qint64 left = qtDocument->size(); left > 0 && !output->failed();) {
        const QByteArray piece = qtDocument->read(std::min<qint64>(left, 1 << 20));
        // Without this test a read that gives nothing while bytes are left would repeat forever.
        if (piece.isEmpty())
            return fail("cannot read the PDF back: " + qtDocument->errorString().toStdString());
        output->write(piece);
        left -= piece.size();
    }
    // The pages as Qt wrote them, in the order of their places.
    QList<int> order(pageStreams.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so that pages of the same place keep the order they were added in. Pages added with
    // places 0, 3, 1, 4, 2, 5 give the order 0, 2, 4, 1, 3, 5: three mazes, then their three
    // answers.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return places[a] < places[b]; });
    const bool updated = !output->failed() && update.write(*output, *streamData, streams, pageStreams, order);
    // Asked before updated, which is false as well when the output failed; the output's own error
    // names the cause.
    if (output->failed())
        return fail(output->error());
    if (!updated)
        return fail(update.error());
    std::string unwritten;
    // The last step, so that each return above leaves the target uncommitted.
    if (!file.commit(unwritten))
        return fail(unwritten);
    return true;
}
