// SPDX-License-Identifier: MIT
// The incremental update that adds the walls: on a small PDF of our own
// making, read back by qpdf, and refused where the file is not as expected.
#include "pagecheck.h"
#include "pdfupdate.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {
// A PDF of these objects, numbered from 1, with a classic cross-reference
// table; trailerKeys are the trailer's keys after /Size.
QByteArray pdfOf(const QList<QByteArray> &objects, const QByteArray &trailerKeys)
{
    // Offsets count from the file's first byte: the header is 9 bytes long, so object 1 is listed
    // at 9.
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype k = 0; k < objects.size(); ++k) {
        offsets << pdf.size();
        pdf += QByteArray::number(k + 1) + " 0 obj\n" + objects[k] + "\nendobj\n";
    }
    // Taken before the table is written, since startxref must give the offset of the word xref
    // itself.
    const qsizetype xref = pdf.size();
    // The table also counts object 0, the head of the free list, so six objects give a size of 7
    // and a table that starts with "xref\n0 7". The tests search for that text.
    const QByteArray size = QByteArray::number(objects.size() + 1);
    pdf += "xref\n0 " + size + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offset));
        // A classic table entry is exactly 20 bytes, the space and newline at its end included: 10
        // digits, a space, 5 digits, a space, the letter, a space and the newline. Readers find an
        // entry by multiplying, so a length off by one would shift all that follow.
        pdf += QByteArray(entry, 20);
    }
    // The closing brackets follow trailerKeys directly, so the keys bring their own last newline.
    pdf += "trailer\n<<\n/Size " + size + "\n" + trailerKeys + ">>\nstartxref\n" + QByteArray::number(xref) +
           "\n%%EOF\n";
    return pdf;
}

// A two-page PDF laid out as Qt lays out its own: catalogue, page tree,
// pages with one content stream each. contents replaces the second page's
// "/Contents 6 0 R".
QByteArray twoPagePdf(const QByteArray &contents = "/Contents 6 0 R",
                      const QByteArray &trailerKeys = "/Info 1 0 R\n/Root 2 0 R\n")
{
    // The place in this list is the object's number, and the references depend on it: 1 is the
    // information dictionary, 2 the catalogue, 3 the page tree, 4 and 5 the pages, 6 the empty
    // content stream both pages share. The first number free for an update is therefore 7.
    return pdfOf({"<<\n/Title ()\n>>", "<<\n/Type /Catalog\n/Pages 3 0 R\n>>",
                  "<<\n/Type /Pages\n/Kids \n[\n4 0 R\n5 0 R\n]\n/Count 2\n>>",
                  "<<\n/Type /Page\n/Parent 3 0 R\n/Contents 6 0 R\n/MediaBox [0 0 200 100]\n>>",
                  "<<\n/Type /Page\n/Parent 3 0 R\n" + contents + "\n/MediaBox [0 0 200 100]\n>>",
                  "<<\n/Length 0\n>>\nstream\n\nendstream"},
                 trailerKeys);
}

QByteArray walls()
{
    return qCompress(QByteArray("q 0 0 m 10 0 l S Q\n")).mid(4); // zlib data without Qt's length
}

TEST(PdfUpdateTest, PutsTheWallsFirstOnEveryPageOfAFileThatStaysValid)
{
    const QByteArray pdf = twoPagePdf();
    // The last list gives, for each page in turn, the index of its stream: page object 4 takes
    // stream 0, which becomes object 7, and page object 5 takes stream 1, which becomes object 8.
    const PdfUpdate update(pdf, {walls(), walls()}, {0, 1});
    ASSERT_EQ(update.error(), "");
    const QByteArray appended = update.bytes();
    // A page's content streams are painted in the order of the array, so the walls come first and
    // lie under whatever the page already draws.
    EXPECT_TRUE(appended.contains("4 0 obj\n<<\n/Type /Page\n/Parent 3 0 R\n/Contents [7 0 R 6 0 R]"));
    EXPECT_TRUE(appended.contains("5 0 obj\n<<\n/Type /Page\n/Parent 3 0 R\n/Contents [8 0 R 6 0 R]"));
    // The highest object is now 8, so /Size is 9.
    EXPECT_TRUE(appended.contains("trailer\n<<\n/Size 9\n/Root 2 0 R\n/Info 1 0 R\n/Prev "));
    EXPECT_TRUE(appended.endsWith("%%EOF\n"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("updated.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // bytes() holds only the addition. Its offsets count from the start of the original, so it can
    // be read only when joined to exactly the bytes it was made from.
    file.write(pdf + appended);
    // Closing writes out what QFile still buffers, before another process opens the file.
    file.close();
    EXPECT_EQ(pdfCheck(file.fileName()), "");
    EXPECT_EQ(runTool("qpdf", {"--show-npages", file.fileName()}).trimmed(), "2");
    // The newest page objects are the ones a reader takes.
    const QString page = runTool("qpdf", {"--show-object=5", file.fileName()});
    EXPECT_TRUE(page.contains("/Contents [ 8 0 R 6 0 R ]")) << page.toStdString();
}

TEST(PdfUpdateTest, PagesWithTheSameWallsShareOneStream)
{
    const QByteArray pdf = twoPagePdf();
    // One stream for two pages: both indexes are 0, so both pages must refer to object 7.
    const PdfUpdate update(pdf, {walls()}, {0, 0});
    ASSERT_EQ(update.error(), "");
    // Page objects begin with /Type and only the new stream begins with /Length, so this counts
    // the streams added.
    EXPECT_EQ(update.bytes().count(" 0 obj\n<<\n/Length "), 1);
    EXPECT_TRUE(update.bytes().contains("4 0 obj\n<<\n/Type /Page\n/Parent 3 0 R\n/Contents [7 0 R 6 0 R]"));
    EXPECT_TRUE(update.bytes().contains("5 0 obj\n<<\n/Type /Page\n/Parent 3 0 R\n/Contents [7 0 R 6 0 R]"));
    // The new table lists only what changed, in runs of consecutive numbers: two objects from 4
    // on, the rewritten pages, then one from 7 on, the stream. Object 6 is untouched and is still
    // found through the older table.
    EXPECT_TRUE(update.bytes().contains("xref\n4 2\n"));
    EXPECT_TRUE(update.bytes().contains("\n7 1\n"));
    EXPECT_TRUE(update.bytes().contains("/Size 8\n"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("shared.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf + update.bytes());
    file.close();
    EXPECT_EQ(pdfCheck(file.fileName()), "");
}

TEST(PdfUpdateTest, KeepsEveryKeyOfTheTrailerButSizeAndPrev)
{
    // An /ID, and a key of no meaning to us whose string holds what a careless
    // reading would take for the dictionary's end.
    const QByteArray id = "<00112233445566778899AABBCCDDEEFF>";
    const QByteArray pdf = twoPagePdf("/Contents 6 0 R", "/Info 1 0 R\n/ID [" + id + " " + id +
                                                             "]\n/Root 2 0 R\n/Note (a (nested) >> string)\n");
    const PdfUpdate update(pdf, {walls()}, {0, 0});
    ASSERT_EQ(update.error(), "");
    const QByteArray appended = update.bytes();
    const qsizetype trailer = appended.indexOf("trailer\n");
    ASSERT_GE(trailer, 0);
    // Compared whole, so an extra, lost or reordered key fails. /Root and /Info come first
    // although the original has them the other way round with other keys between, the rest follow
    // in their own order, and /Prev holds the offset of the original table.
    EXPECT_EQ(appended.mid(trailer, appended.indexOf("startxref") - trailer),
              "trailer\n<<\n/Size 8\n/Root 2 0 R\n/Info 1 0 R\n/ID [" + id + " " + id +
                  "]\n/Note (a (nested) >> string)\n/Prev " + QByteArray::number(pdf.indexOf("xref\n0 7")) + "\n>>\n");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("id.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf + appended);
    file.close();
    EXPECT_EQ(pdfCheck(file.fileName()), "");
    // qpdf reads the newest trailer: the /ID is there, the same.
    const QString shown = runTool("qpdf", {"--show-object=trailer", file.fileName()});
    // Hexadecimal digits mean the same in either case, and qpdf need not print them as they were
    // written.
    EXPECT_TRUE(shown.contains("/ID [ " + QString::fromLatin1(id) + " " + QString::fromLatin1(id) + " ]",
                               Qt::CaseInsensitive))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains("/Prev ")) << shown.toStdString();
}

TEST(PdfUpdateTest, RefusesWhatItCannotReadAndAppendsNothing)
{
    const QByteArray pdf = twoPagePdf();
    QByteArray wrongStart = pdf;
    // Five bytes before the table lies the "dobj\n" that ends the last object, so the offset is
    // inside the file but not at a table.
    wrongStart.replace("startxref\n" + QByteArray::number(pdf.indexOf("xref\n0 7")),
                       "startxref\n" + QByteArray::number(pdf.indexOf("xref\n0 7") - 5));
    // streams sets both how many walls are handed over and how many pages are expected. The three
    // in "a page too few" thus ask for a page the file lacks. "cut short" loses 40 bytes, more
    // than the whole startxref ending. In "an unended string" the open parenthesis swallows the
    // closing brackets, so the dictionary never ends.
    const struct {
        const char *what;
        QByteArray pdf;
        int streams;
        const char *error;
    } cases[] = {
        {"not a PDF", "GIF89a", 2, "no startxref at its end"},
        {"startxref pointing elsewhere", wrongStart, 2, "no cross-reference table where startxref points"},
        {"a page too few", pdf, 3, "the page tree holds 2 pages, not 3"},
        {"a page without its stream", twoPagePdf("/Contents [6 0 R 6 0 R]"), 2, "a page without one content stream"},
        {"cut short", pdf.left(pdf.size() - 40), 2, "no startxref at its end"},
        {"updated before", twoPagePdf("/Contents 6 0 R", "/Root 2 0 R\n/Prev 9\n"), 2, "a file updated before"},
        {"hybrid", twoPagePdf("/Contents 6 0 R", "/Root 2 0 R\n/XRefStm 9\n"), 2, "a file updated before"},
        {"encrypted", twoPagePdf("/Contents 6 0 R", "/Root 2 0 R\n/Encrypt 1 0 R\n"), 2, "an encrypted file"},
        {"no catalogue", twoPagePdf("/Contents 6 0 R", "/Info 1 0 R\n"), 2, "a trailer without /Root"},
        {"an unended string", twoPagePdf("/Contents 6 0 R", "/Root 2 0 R\n/Note (open\n"), 2, "a damaged trailer"},
    };
    for (const auto &c : cases) {
        QList<int> pages;
        for (int k = 0; k < c.streams; ++k)
            pages << k;
        const PdfUpdate update(c.pdf, QList<QByteArray>(c.streams, walls()), pages);
        EXPECT_EQ(update.error(), std::string("cannot add the walls to the PDF: ") + c.error) << c.what;
        // A refusal leaves nothing to append, even where only the second page is at fault.
        EXPECT_TRUE(update.bytes().isEmpty()) << c.what;
    }
}

TEST(PdfUpdateTest, PutsThePagesInTheOrderAskedFor)
{
    const QByteArray pdf = twoPagePdf();
    // Qt's second page first: the page tree anew, its other keys kept.
    const PdfUpdate turned(pdf, {walls(), walls()}, {0, 1}, {1, 0});
    ASSERT_EQ(turned.error(), "");
    EXPECT_TRUE(turned.bytes().contains("3 0 obj\n<<\n/Type /Pages\n/Kids \n[\n5 0 R\n4 0 R\n]\n/Count 2\n>>\nendobj"))
        << turned.bytes().toStdString();
    // Each page keeps its own walls: page 5 (now the first) draws stream 8.
    EXPECT_TRUE(turned.bytes().contains("5 0 obj\n<<\n/Type /Page\n/Parent 3 0 R\n/Contents [8 0 R 6 0 R]"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("turned.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf + turned.bytes());
    file.close();
    EXPECT_EQ(pdfCheck(file.fileName()), "");
    const QString pages = runTool("qpdf", {"--show-pages", file.fileName()});
    EXPECT_LT(pages.indexOf("page 1: 5 0 R"), pages.indexOf("page 2: 4 0 R")) << pages.toStdString();
    // Needed beside the comparison above: indexOf gives -1 for text not found, which would pass as
    // less than any real position.
    EXPECT_GE(pages.indexOf("page 1: 5 0 R"), 0) << pages.toStdString();

    // The file's own order writes no page tree.
    const PdfUpdate same(pdf, {walls(), walls()}, {0, 1}, {0, 1});
    ASSERT_EQ(same.error(), "");
    EXPECT_FALSE(same.bytes().contains("3 0 obj"));
    // Asking for the order the file already has gives the same bytes as asking for none.
    EXPECT_EQ(same.bytes(), PdfUpdate(pdf, {walls(), walls()}, {0, 1}).bytes());

    // A tree of two levels, which Qt does not write, is not put in another order.
    const QByteArray deep =
        pdfOf({"<<\n/Title ()\n>>", "<<\n/Type /Catalog\n/Pages 3 0 R\n>>",
               "<<\n/Type /Pages\n/Kids \n[\n7 0 R\n]\n/Count 2\n>>",
               "<<\n/Type /Page\n/Parent 7 0 R\n/Contents 6 0 R\n/MediaBox [0 0 200 100]\n>>",
               "<<\n/Type /Page\n/Parent 7 0 R\n/Contents 6 0 R\n/MediaBox [0 0 200 100]\n>>",
               "<<\n/Length 0\n>>\nstream\n\nendstream",
               "<<\n/Type /Pages\n/Parent 3 0 R\n/Kids \n[\n4 0 R\n5 0 R\n]\n/Count 2\n>>"},
              "/Root 2 0 R\n");
    // Walls can still be added to such a file as long as the order stays as it is; only {1, 0}
    // below is refused.
    EXPECT_EQ(PdfUpdate(deep, {walls()}, {0, 0}, {0, 1}).error(), "");

    const struct {
        const char *what;
        QByteArray pdf;
        QList<int> order;
        const char *error;
    } refused[] = {
        {"a page twice", pdf, {0, 0}, "an order that does not hold each page once"},
        {"a page past the last", pdf, {0, 2}, "an order that does not hold each page once"},
        {"a page left out", pdf, {1}, "an order of 1 pages for 2"},
        {"two levels", deep, {1, 0}, "a page tree of several levels to put in another order"},
    };
    for (const auto &c : refused) {
        // One stream shared by both pages is accepted with a valid order, so what is refused here
        // is the order alone.
        const PdfUpdate update(c.pdf, {walls()}, {0, 0}, c.order);
        EXPECT_EQ(update.error(), std::string("cannot add the walls to the PDF: ") + c.error) << c.what;
        EXPECT_TRUE(update.bytes().isEmpty()) << c.what;
    }
}
}
