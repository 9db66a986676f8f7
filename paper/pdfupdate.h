#pragma once
#include <QByteArray>
#include <QList>

#include <string>
#include <vector>

class QIODevice;

// An incremental update of a finished PDF that puts content streams of our
// own before each page's: new stream objects, a new version of every page
// whose /Contents becomes [ours ... theirs], a cross-reference section for
// those and a trailer that points back to the old one. The old bytes stay as
// they are; the update is only appended to them.
//
// The file is read from a device, a piece at a time, and the update written
// straight to its output, so that neither is ever held whole: a book of
// thousands of pages costs the offsets of its objects and little else.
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
    // -1 for none.
    struct PageStreams {
        int walls = -1;
        int answer = -1;
    };

    // Reads the trailer, cross-reference table and page tree of a finished
    // file, which must stay open and unchanged until write() is done.
    explicit PdfUpdate(QIODevice &pdf);
    bool failed() const { return !reason.empty(); }
    const std::string &error() const { return reason; }
    int pageCount() const { return int(pages.size()); }

    // Appends the update to out, which already holds the whole file read, so
    // that the update's first byte lies at the file's size. The streams are
    // read from streamData. False with error() when the pages and the streams
    // do not match the file; a write that fails is out's to report.
    bool write(QIODevice &out, QIODevice &streamData, const QList<Stream> &streams,
               const QList<PageStreams> &pageStreams);

    // The update of a file in memory, for each page one stream of streams
    // (pageStreams: its index, so that pages with the same walls share one
    // object). bytes() is empty with error() when it cannot be made.
    PdfUpdate(const QByteArray &pdf, const QList<QByteArray> &streams, const QList<int> &pageStreams);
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
    qint64 oldXref = -1;
    int size = 0;
    int root = -1, info = -1;
    QByteArray update;
    std::string reason;
};
