#pragma once
#include <QByteArray>
#include <QList>

#include <string>

// An incremental update of a finished PDF that puts a content stream of our
// own before each page's: new stream objects, a new version of every page
// whose /Contents becomes [ours theirs], a cross-reference section for those
// and a trailer that points back to the old one. The old bytes stay as they
// are; the update is only appended to them.
class PdfUpdate {
public:
    // pdf: the whole file as written so far, ending with its %%EOF line.
    // streams: compressed (FlateDecode) content streams, each written once;
    // pageStreams: for each page in the order of the page tree, its stream's
    // index in streams, so that pages with the same walls share one object.
    PdfUpdate(const QByteArray &pdf, const QList<QByteArray> &streams, const QList<int> &pageStreams);

    // The bytes to append; empty with error() when the file could not be read
    // as the PDF it should be.
    const QByteArray &bytes() const { return update; }
    const std::string &error() const { return reason; }

private:
    struct Reference {
        int number = -1;
        bool valid() const { return number >= 0; }
    };

    bool build(const QList<QByteArray> &streams, const QList<int> &pageStreams);
    bool readXref(qint64 at);
    QByteArray objectText(int number) const;
    bool collectPages(int pagesNumber, QList<int> &pages, int depth) const;
    bool fail(const std::string &why);

    const QByteArray &pdf;
    QList<qint64> offsets; // of the objects in use, by number; -1 for free ones
    qint64 oldXref = -1;
    int size = 0;
    Reference root, info;
    QByteArray update;
    std::string reason;
};
