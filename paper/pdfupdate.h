// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QList>

#include <memory>
#include <string>
#include <vector>

class PdfTrailer;
class QIODevice;

// An incremental update of a finished PDF that puts content streams of our
// own before each page's: new stream objects, a new version of every page
// whose /Contents becomes [ours ... theirs], a cross-reference section for
// those and a trailer that points back to the old one and keeps every other
// key of the old trailer (/Root, /Info, an /ID ...) as it was. The old bytes
// stay as they are; the update is only appended to them.
//
// The file is read from a device, a piece at a time, and the update written
// straight to its output, so that neither is ever held whole: a book of
// thousands of pages costs the offsets of its objects and little else.
//
// What it reads is the output of Qt's PDF writer, and of PDF's grammar it
// accepts what that output uses:
//   file      ends with "startxref" EOL offset EOL "%%EOF" EOL, within its
//             last 1024 bytes, offset being where the one cross-reference
//             table begins;
//   table     "xref", then subsections "first count", each of count entries
//             of 20 bytes "oooooooooo ggggg n" or "... f" and a two-byte end
//             of line, then "trailer";
//   trailer   a dictionary of direct objects (PdfTrailer) with /Size an
//             integer and /Root a reference "N 0 R"; any other keys are kept;
//   objects   at their offset "N 0 obj", generation 0; the catalogue has
//             "/Pages N 0 R"; a page tree node "/Type /Pages" and "/Kids
//             [N 0 R ...]", at most 32 deep (one node to put the pages in
//             another order); a page "/Type /Page" and exactly
//             one content stream, "/Contents N 0 R"; none of these holds a
//             stream or the word "endobj" before its end.
// It refuses, with the reason and nothing appended: a file without that end,
// or whose offset is no "xref" (a cross-reference stream, PDF 1.5); a table
// damaged or cut short; a trailer that is no whole dictionary or lacks /Size
// or /Root; a file updated before (/Prev, /XRefStm) or encrypted (/Encrypt);
// a page tree it cannot walk; a page whose /Contents is an array or missing;
// pages or streams other than the file's pages want; and an order that does
// not hold each page once, or another order of a tree of several nodes.
class PdfUpdate {
public:
    // Compressed (FlateDecode) content stream data: where it lies in the
    // device that holds it.
    struct Stream {
        qint64 offset = 0;
        qint64 length = 0;
    };
    // The streams of ours that a page draws before its own content, as
    // indexes into the streams: its walls, then on an answer page its answer;
    // -1 for none. A book's page may draw more (the other mazes on it), and
    // may give its page boxes: they take the place of the page's /MediaBox.
    // Only a page with boxes may have no walls.
    struct PageStreams {
        int walls = -1;
        int answer = -1;
        QList<int> more;
        QByteArray boxes;
    };

    // Reads the trailer, cross-reference table and page tree of a finished
    // file, which must stay open and unchanged until write() is done.
    explicit PdfUpdate(QIODevice &pdf);
    ~PdfUpdate();
    bool failed() const { return !reason.empty(); }
    const std::string &error() const { return reason; }
    int pageCount() const { return int(pages.size()); }

    // Appends the update to out, which already holds the whole file read, so
    // that the update's first byte lies at the file's size. The streams are
    // read from streamData. pageStreams are the pages' in the order the file
    // holds them; order, when given, puts them in another: page k of the
    // updated file is the file's page order[k] (the page tree written anew,
    // which must be one node, as Qt writes it). False with error() when the
    // pages, the streams or the order do not match the file; a write that
    // fails is out's to report.
    bool write(QIODevice &out, QIODevice &streamData, const QList<Stream> &streams,
               const QList<PageStreams> &pageStreams, const QList<int> &order = {});

    // The update of a file in memory, for each page one stream of streams
    // (pageStreams: its index, so that pages with the same walls share one
    // object), the pages in order as write() takes it. bytes() is empty with
    // error() when it cannot be made.
    PdfUpdate(const QByteArray &pdf, const QList<QByteArray> &streams, const QList<int> &pageStreams,
              const QList<int> &order = {});
    const QByteArray &bytes() const { return update; }

private:
    bool read();
    bool readXref(qint64 at);
    QByteArray objectText(int number, bool whole = false) const;
    bool collectPages(int pagesNumber, int depth);
    bool fail(const std::string &why);

    QIODevice *pdf = nullptr;
    qint64 pdfSize = 0;
    std::vector<qint64> offsets; // of the objects in use, by number; -1 for free ones
    std::vector<int> pages;      // the page objects, in the order of the page tree
    int pageTree = -1;           // its root
    bool flatTree = true;        // the pages all the root's own kids
    qint64 oldXref = -1;
    int size = 0;
    int root = -1;
    std::unique_ptr<PdfTrailer> trailer;
    QByteArray update;
    std::string reason;
};
