// SPDX-License-Identifier: MIT
#pragma once
#include "mazeends.h"
#include "checkedoutput.h"
#include "pagerule.h"
#include "pagesequence.h"
#include "pdfupdate.h"
#include "savetarget.h"

#include <QByteArray>
#include <QList>
#include <QPdfWriter>
#include <QString>
#include <QTemporaryFile>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

class Tavolix;
struct GridRecord;

// A PDF of maze pages written page by page, in memory that does not grow
// with the pages. Qt's writer paints each page but its walls and answer (its
// title) into a temporary file; each maze's walls and answer become
// compressed content streams of their own, written at once into a second
// temporary file. finish() copies Qt's document into the file and appends
// the streams to it as an incremental update. Both temporary files lie beside
// the file, on the same disk (in the folder for temporary files when the
// output goes straight into a descriptor or a device); the file takes the
// place of the old one only when finish() succeeds, and a book given up
// leaves the old file as it was.
class PdfBook {
public:
    // The path is UTF-8, like every path of the program.
    explicit PdfBook(const std::string &path);
    PdfBook(const PdfBook &) = delete;
    PdfBook &operator=(const PdfBook &) = delete;

    // A maze whose streams are in the book: its pages can be added at any
    // time after, without the maze.
    struct Drawn {
        int width = 0, height = 0;
        Paper paper = Paper::Auto;
        Orientation orientation = Orientation::Auto;
        PaperScale scale = PaperScale::Fit;
        bool nameLine = false; // its page has room for the name line
        int walls = -1;
        int answer = -1; // -1 when not asked for, or the maze has no answer
        MazeEnd entrance, exit; // where the start and goal are written beside
    };
    // Writes the walls of the maze as it is now, laid out on the paper, and
    // its answer when asked for. Walls the same as a page's before (a maze
    // and its answer page) are written once. Empty once the book has failed,
    // and when at true size the maze does not fit the paper.
    std::optional<Drawn> draw(const Tavolix &maze, Paper paper, Orientation orientation, PaperScale scale,
                              bool withAnswer, bool withNameLine = false);
    // Adds a page of a drawn maze; an answer page needs the maze drawn with
    // its answer. False once the book has failed. place: where the page goes
    // in the book, the pages being in the order of their places (those of
    // the same place in the order added); -1 for the count of pages added
    // before it. So a book's answer pages can be added with their mazes'.
    bool addPage(const Drawn &drawn, bool answer, const QString &title, int place = -1);

    // A book's pages, laid out by the book: writes the walls (and the
    // answer) of the maze placed on a page as `placed` says, on a page that
    // the PDF writer makes writtenHeight points high (writtenHeight()).
    std::optional<Drawn> draw(const Tavolix &maze, const PageLayout &placed, double writtenHeight, bool withAnswer);
    static double writtenHeight(const QPageLayout &page);
    // The boxes of a laid out page of its own for its dictionary: the media
    // box at the paper's exact size in points (Qt's writer states whole
    // points), its top where the writer's is, and the trim box the same.
    static QByteArray pageBoxes(const PageLayout &layout);
    // The same drawing in two halves: the maze's streams compressed apart
    // from any book (in any thread, while another writes the book), then put
    // into the book, as draw() does.
    struct Pressed {
        QByteArray walls, answer;
        quint64 wallsHash = 0;
        bool hasAnswer = false;
        bool ok = true;      // false when the compression failed
        Drawn page;          // of a page of its own: the maze's size, paper, orientation and scale
        std::string refused; // why a maze at true size does not fit its paper
    };
    // The streams of draw(maze, paper, ...), pressed apart from the book.
    static Pressed press(const Tavolix &maze, Paper paper, Orientation orientation, PaperScale scale,
                         bool withAnswer, bool withNameLine = false);
    static Pressed press(const Tavolix &maze, const PageLayout &placed, double writtenHeight, bool withAnswer);
    // A grown maze of any grid, placed as the layout says (its extent in cell units).
    static Pressed press(const GridRecord &record, const PageLayout &placed, double writtenHeight, bool withAnswer);
    std::optional<Drawn> put(const Pressed &pressed);
    // Adds a page of the size the layout gives, painted by paint (in
    // millimetres) and drawing the streams before: those of draw(), and
    // the page's boxes.
    bool addSheet(const QPageLayout &page, const PdfUpdate::PageStreams &drawn,
                  const std::function<void(QPainter &)> &paint);

    // Adds a page of the maze as it is now.
    bool addPage(const Tavolix &maze, Paper paper, Orientation orientation, bool answer, const QString &title,
                 PaperScale scale = PaperScale::Fit);
    // Adds a page of a grown maze of any grid, laid out by GridPage; at true
    // size a maze that does not fit the paper fails the book with the page
    // rule's refusal. Its walls are written once for its maze and answer pages.
    bool addPage(const GridRecord &record, Paper paper, Orientation orientation, bool answer, const QString &title,
                 PaperScale scale = PaperScale::Fit, bool withNameLine = false);
    // Adds the chosen pages of the maze, drawing it once.
    bool addPages(const Tavolix &maze, const PaperChoice &choice);
    // Completes the file and puts it in place. False with error() when any
    // step failed or no page was added.
    bool finish();
    const std::string &error() const { return reason; }

private:
    bool fail(const std::string &why);
    // After Qt has drawn a page: its streams, at its place in the book (-1:
    // after the pages before it); false when Qt's writes failed.
    bool added(const PdfUpdate::PageStreams &drawn, int place);
    std::unique_ptr<QTemporaryFile> openSpool(std::unique_ptr<CheckedOutput> &checked, qsizetype held);
    // Writes a compressed content stream to the streams' file; its index,
    // or -1 when the book failed.
    int addStream(const QByteArray &bytes);
    // An earlier walls stream with the same bytes as the last one, whose
    // hash is given, which is then taken back; else the last one.
    int earlierWalls(quint64 hash);

    // Destroyed in the reverse order: the painting ends before the writer
    // goes, and the writer before the files it writes.
    SaveTarget file;
    std::unique_ptr<CheckedOutput> output;
    std::unique_ptr<QTemporaryFile> qtDocument, streamData;
    std::unique_ptr<CheckedOutput> qtOutput, streamOutput;
    std::unique_ptr<QPdfWriter> writer;
    std::unique_ptr<PageSequence> pages;
    // Where each stream lies in streamData; the walls' streams by the hash
    // of their bytes, to find the same again (zlib gives the same text the
    // same bytes) comparing only those whose hash is the same, so that a book's
    // time a maze stays the same however many it holds; and for each page
    // added, in order, the streams it draws before Qt's.
    QList<PdfUpdate::Stream> streams;
    std::unordered_multimap<quint64, int> wallsByHash;
    QList<PdfUpdate::PageStreams> pageStreams;
    QList<int> places; // of each page added, in order
    std::string reason;
};
