// SPDX-License-Identifier: MIT
#include "pdfupdate.h"

#include "pdftrailer.h"

#include <QBuffer>
#include <QIODevice>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {
// Past this an object of the page tree is not what Qt writes: a page tree
// of a hundred thousand pages takes under a megabyte.
constexpr qint64 longestObject = qint64(1) << 26;

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// Reads a device forward from an offset, a block at a time.
class Cursor {
public:
    // Reads nothing yet: the empty block makes the first peek() fill it.
    Cursor(QIODevice &device, qint64 at) : device(device), blockAt(at) {}

    // The next byte, or -1 at the end of the device or when it cannot be read.
    int peek()
    {
        if (index == block.size() && !fill())
            return -1;
        // Through unsigned char, so that a byte 0xFF is 255 and not mistaken for the -1 of the
        // end.
        return static_cast<unsigned char>(block[index]);
    }
    int get()
    {
        const int c = peek();
        if (c >= 0)
            ++index;
        return c;
    }
    qint64 at() const { return blockAt + index; }
    void skipSpace()
    {
        while (peek() >= 0 && isSpace(char(peek())))
            ++index;
    }
    // The unsigned integer here after white space; -1 when there is none.
    qint64 number()
    {
        skipSpace();
        qint64 value = -1;
        for (int c = peek(); c >= '0' && c <= '9'; c = peek()) {
            value = (value < 0 ? 0 : value * 10) + (c - '0');
            // The bound, about 1.1e12, is checked after each digit, so that the next
            // multiplication by ten cannot overflow. It also lets callers add two such numbers
            // without a check.
            if (value > (qint64(1) << 40))
                return -1;
            ++index;
        }
        return value;
    }
    // Takes the word after white space when it is there.
    bool word(const char *text)
    {
        // Compares a prefix only, and on a mismatch goes back to the word's start (past the white
        // space), so that another word or a number can be tried there.
        skipSpace();
        const qint64 start = at();
        for (const char *p = text; *p; ++p)
            if (get() != static_cast<unsigned char>(*p)) {
                seek(start);
                return false;
            }
        return true;
    }
    // The bytes from here to the end of the first `end` (included); empty when
    // it does not come within `limit` bytes.
    QByteArray upTo(const QByteArray &end, qint64 limit)
    {
        QByteArray text;
        for (int c = get(); c >= 0 && text.size() < limit; c = get()) {
            text += char(c);
            if (text.endsWith(end))
                return text;
        }
        return QByteArray();
    }

private:
    bool fill()
    {
        // at() stays the same across a refill: with a block of 512 bytes at 1000 read to its end,
        // 1000 + 512 becomes 1512 + 0. The seek is needed each time because other cursors and
        // reads share the device and move its position.
        blockAt += block.size();
        index = 0;
        if (!device.seek(blockAt)) {
            block.clear();
            return false;
        }
        // Most reads are of one short object: the blocks start small.
        block = device.read(blockSize);
        // Doubles from 512 bytes up to 64 KiB, so that a long table or page tree soon takes few
        // reads.
        blockSize = std::min<qint64>(2 * blockSize, 1 << 16);
        return !block.isEmpty();
    }
    void seek(qint64 to)
    {
        // The block's end counts as inside, since the next peek() then fills the following block.
        // A position before the block, as when word() failed across a block boundary, drops it and
        // reads again from there.
        if (to >= blockAt && to <= blockAt + block.size()) {
            index = qsizetype(to - blockAt);
        } else {
            blockAt = to;
            block.clear();
            index = 0;
        }
    }

    QIODevice &device;
    qint64 blockAt;
    QByteArray block;
    qsizetype index = 0;
    qint64 blockSize = 512;
};

// The number of "N 0 R" after key in a dictionary's text; -1 when missing.
int referenceAfter(const QByteArray &text, const char *key)
{
    // White space must follow the key, then a reference of generation 0: "/Pages 2 0 R" gives 2.
    // The key is escaped so that it is matched literally.
    const QRegularExpression pattern(
        QStringLiteral("%1\\s+(\\d+)\\s+0\\s+R").arg(QRegularExpression::escape(QLatin1String(key))));
    const QRegularExpressionMatch m = pattern.match(QString::fromLatin1(text));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Leaves both devices where the copying stopped; on failure part of the bytes may already be in
// the output.
bool copy(QIODevice &from, qint64 offset, qint64 length, QIODevice &to)
{
    if (!from.seek(offset))
        return false;
    while (length > 0) {
        const QByteArray piece = from.read(std::min<qint64>(length, 1 << 16));
        // A read may bring less than asked, so the loop counts what arrived; an empty piece before
        // length is used up is a failure.
        if (piece.isEmpty() || to.write(piece) != piece.size())
            return false;
        length -= piece.size();
    }
    return true;
}
}

// A failure to read shows only in failed(), which write() checks before anything else.
PdfUpdate::PdfUpdate(QIODevice &pdf) : pdf(&pdf)
{
    read();
}

// Defined here because the header only declares PdfTrailer, and the unique_ptr needs the whole
// type to delete it.
PdfUpdate::~PdfUpdate() = default;

// Runs the device version on buffers: the streams are joined into one, and each is placed where it
// begins there. Streams of 100 and 50 bytes become {0, 100} and {100, 50}.
PdfUpdate::PdfUpdate(const QByteArray &pdfBytes, const QList<QByteArray> &streams, const QList<int> &pageStreams,
                     const QList<int> &order)
{
    QBuffer source;
    source.setData(pdfBytes);
    source.open(QIODevice::ReadOnly);
    pdf = &source;
    if (read()) {
        QByteArray data;
        QList<Stream> placed;
        for (const QByteArray &s : streams) {
            placed.append({data.size(), s.size()});
            data += s;
        }
        QBuffer streamData(&data), out(&update);
        streamData.open(QIODevice::ReadOnly);
        out.open(QIODevice::WriteOnly);
        QList<PageStreams> pagesDrawn;
        for (int index : pageStreams)
            pagesDrawn.append({index, -1, {}, {}});
        // A write that failed half way has left bytes in the buffer; they go, so that bytes() is
        // empty on failure.
        if (!write(out, streamData, placed, pagesDrawn, order))
            update.clear();
    }
    // source ends with this constructor, so the pointer must not outlive it.
    pdf = nullptr;
}

// Keeps the first reason, which is the most exact: "an encrypted file" from readXref() survives
// the more general message read() gives after it. It returns false so that callers can return its
// result.
bool PdfUpdate::fail(const std::string &why)
{
    if (reason.empty())
        reason = "cannot add the walls to the PDF: " + why;
    return false;
}

bool PdfUpdate::read()
{
    // The last startxref of the file points at its cross-reference table.
    pdfSize = pdf->size();
    // The whole file when it is shorter than 1024 bytes.
    const qint64 tailAt = std::max<qint64>(0, pdfSize - 1024);
    if (!pdf->seek(tailAt))
        return fail("no startxref at its end");
    const QByteArray tail = pdf->read(pdfSize - tailAt);
    const qsizetype startxref = tail.lastIndexOf("startxref");
    if (startxref < 0 || !tail.endsWith("%%EOF\n"))
        return fail("no startxref at its end");
    // 9 is the length of "startxref". The offset after it must point before that keyword, as the
    // table and trailer precede it.
    Cursor cursor(*pdf, tailAt + startxref + 9);
    oldXref = cursor.number();
    if (oldXref < 0 || oldXref >= tailAt + startxref || !readXref(oldXref))
        return fail("no cross-reference table where startxref points");

    // An unreadable catalogue gives an empty text, and so -1 here.
    pageTree = referenceAfter(objectText(root), "/Pages");
    if (pageTree < 0 || !collectPages(pageTree, 0))
        return fail("an unreadable page tree");
    return true;
}

// Fills offsets from the one table, then takes size, root and the other keys from the trailer
// after it. objectText() finds nothing before this has run.
bool PdfUpdate::readXref(qint64 at)
{
    Cursor cursor(*pdf, at);
    if (!cursor.word("xref"))
        return fail("no cross-reference table where startxref points");
    // Subsections "first count", each entry 20 bytes "oooooooooo ggggg n\r\n".
    while (!cursor.word("trailer")) {
        const qint64 first = cursor.number(), count = cursor.number();
        // Caps the object numbers at 2^24, and so the memory offsets can take.
        if (first < 0 || count < 0 || first + count > (1 << 24))
            return fail("a damaged cross-reference table");
        cursor.skipSpace();
        // Checked before the resize, so that a count larger than the file can hold costs no
        // memory.
        if (cursor.at() + 20 * count > pdfSize)
            return fail("a cross-reference table cut short");
        // Numbers that no subsection names keep -1, just like free objects.
        if (offsets.size() < std::size_t(first + count))
            offsets.resize(std::size_t(first + count), -1);
        for (qint64 k = 0; k < count; ++k) {
            const qint64 entry = cursor.at();
            const qint64 offset = cursor.number(), generation = cursor.number();
            cursor.skipSpace();
            const int kind = cursor.get();
            if (offset < 0 || generation < 0 || (kind != 'n' && kind != 'f'))
                return fail("a damaged cross-reference entry");
            offsets[std::size_t(first + k)] = kind == 'n' ? offset : -1;
            // On to the entry's 20th byte whatever its line end is, so that the next entry starts
            // where the fixed width puts it. The end of the file stops the loop too.
            while (cursor.at() < entry + 20 && cursor.get() >= 0) {
            }
        }
    }
    // The text ends with the word "startxref" itself, which PdfTrailer does not read.
    const QByteArray text = cursor.upTo("startxref", 1 << 16);
    if (text.isEmpty())
        return fail("no startxref after the trailer");
    trailer = std::make_unique<PdfTrailer>(text);
    if (!trailer->valid())
        return fail("a damaged trailer");
    // A missing /Size stays -1 through the minimum and is refused below; the cap makes the value
    // fit an int. New objects are numbered from size on.
    size = int(std::min<qint64>(trailer->number("/Size"), 1 << 24));
    if (size < 0)
        return fail("a trailer without /Size");
    root = trailer->reference("/Root");
    if (root < 0)
        return fail("a trailer without /Root");
    // Either key means that more objects are listed elsewhere, while offsets holds this one table
    // only.
    if (trailer->has("/Prev") || trailer->has("/XRefStm"))
        return fail("a file updated before");
    if (trailer->has("/Encrypt"))
        return fail("an encrypted file");
    return true;
}

// The object from "N 0 obj" to "endobj" inclusive, ready to be edited and written again as a new
// version. Empty when the number is unknown or free, when another object lies at the offset, or
// when it is longer than the limit.
QByteArray PdfUpdate::objectText(int number, bool whole) const
{
    if (number < 0 || std::size_t(number) >= offsets.size() || offsets[std::size_t(number)] < 0 ||
        offsets[std::size_t(number)] >= pdfSize)
        return QByteArray();
    Cursor cursor(*pdf, offsets[std::size_t(number)]);
    const QByteArray head = QByteArray::number(number) + " 0 obj";
    if (!cursor.word(head.constData()))
        return QByteArray();
    // Pages, the catalogue and the page tree carry no stream: their text is short.
    const QByteArray text = cursor.upTo("endobj", whole ? longestObject : 1 << 16);
    // In a stream's data "endobj" could turn up anywhere, so a text cut at the first one would not
    // be reliable.
    if (text.isEmpty() || text.contains("stream"))
        return QByteArray();
    return head + text;
}

// Walks the tree depth first, so that pages ends up in reading order. The depth limit also stops a
// node that is its own descendant, and an unreadable node has no /Kids.
bool PdfUpdate::collectPages(int pagesNumber, int depth)
{
    const QByteArray node = objectText(pagesNumber, true);
    const qsizetype kids = node.indexOf("/Kids");
    if (depth > 32 || kids < 0)
        return false;
    const qsizetype open = node.indexOf('[', kids), close = node.indexOf(']', kids);
    if (open < 0 || close < open)
        return false;
    static const QRegularExpression reference(QStringLiteral("(\\d+)\\s+0\\s+R"));
    // Captures "Page" or "Pages", which tells a leaf from a node; the word boundary keeps longer
    // names from matching.
    static const QRegularExpression type(QStringLiteral("/Type\\s*/(Pages?)\\b"));
    for (const auto &m : reference.globalMatch(QString::fromLatin1(node.mid(open + 1, close - open - 1)))) {
        const int kid = m.captured(1).toInt();
        const QRegularExpressionMatch t = type.match(QString::fromLatin1(objectText(kid)));
        if (!t.hasMatch())
            return false;
        if (t.captured(1) == QLatin1String("Page"))
            pages.push_back(kid);
        else if (!collectPages(kid, depth + 1))
            return false;
        else
            flatTree = false;
    }
    return true;
}

// Writes the streams, the pages, the page tree if reordered, the table and the trailer, in that
// order: the table needs the offsets of all objects before it. Page count, order and stream
// indexes are checked before the first byte goes out.
bool PdfUpdate::write(QIODevice &out, QIODevice &streamData, const QList<Stream> &streams,
                      const QList<PageStreams> &pageStreams, const QList<int> &order)
{
    if (failed())
        return false;
    if (qsizetype(pages.size()) != pageStreams.size())
        return fail("the page tree holds " + std::to_string(pages.size()) + " pages, not " +
                    std::to_string(pageStreams.size()));
    // The order, when it is another than the file's: each page once.
    bool reordered = false;
    if (!order.isEmpty()) {
        // With the right length, every index in range and none seen twice, the order must hold
        // each page once.
        std::vector<bool> seen(pages.size(), false);
        if (order.size() != qsizetype(pages.size()))
            return fail("an order of " + std::to_string(order.size()) + " pages for " +
                        std::to_string(pages.size()));
        for (qsizetype k = 0; k < order.size(); ++k) {
            const int page = order[k];
            if (page < 0 || std::size_t(page) >= pages.size() || seen[std::size_t(page)])
                return fail("an order that does not hold each page once");
            seen[std::size_t(page)] = true;
            // An order such as {0, 1, 2} changes nothing, so the tree is left alone and may have
            // several levels.
            reordered = reordered || page != k;
        }
        if (reordered && !flatTree)
            return fail("a page tree of several levels to put in another order");
    }
    // Lets -1 pass for walls and answer, where it means none; the indexes in more are checked
    // against negatives separately.
    const auto known = [&](int index) { return index >= -1 && index < streams.size(); };
    for (const PageStreams &drawn : pageStreams) {
        if ((drawn.walls < 0 && drawn.boxes.isEmpty()) || !known(drawn.walls) || !known(drawn.answer))
            return fail("a page without its walls");
        for (int index : drawn.more)
            if (index < 0 || !known(index))
                return fail("a page without its walls");
    }

    // Written in pieces of some size: out may be unbuffered.
    qint64 at = pdfSize;
    // at counts the bytes still waiting here as well, so that an offset taken from it is right
    // before they reach out.
    QByteArray pending;
    const auto flush = [&] {
        // No fail() here: a short write returns false with error() left empty, since it is out
        // that reports it.
        const bool ok = out.write(pending) == pending.size();
        pending.clear();
        return ok;
    };
    const auto put = [&](const QByteArray &text) {
        at += text.size();
        pending += text;
        return pending.size() < (1 << 16) || flush();
    };
    // Object number and offset of each new version, sorted for the table.
    std::vector<std::pair<int, qint64>> written;
    written.reserve(std::size_t(streams.size()) + pages.size());
    for (int k = 0; k < streams.size(); ++k) {
        // /Size is one above the highest object number, so numbers from there on are free: with
        // size 40, three streams become 40, 41 and 42, and the new /Size is 43.
        const int number = size + k;
        written.emplace_back(number, at);
        if (!put(QByteArray::number(number) + " 0 obj\n<<\n/Length " + QByteArray::number(streams[k].length) +
                 "\n/Filter /FlateDecode\n>>\nstream\n") ||
            !flush())
            return false;
        // copy() writes to out directly, past pending, which is why the object's head is flushed
        // first and at is moved on by hand below.
        if (!copy(streamData, streams[k].offset, streams[k].length, out))
            return fail("cannot read the walls back");
        at += streams[k].length;
        if (!put("\nendstream\nendobj\n"))
            return false;
    }
    static const QRegularExpression contents(QStringLiteral("/Contents\\s+(\\d+)\\s+0\\s+R"));
    static const QRegularExpression mediaBox(QStringLiteral("/MediaBox\\s*\\[[^\\]]*\\]\\s*"));
    for (std::size_t k = 0; k < pages.size(); ++k) {
        // Latin-1 maps each byte to one character and back, so the bytes that are not replaced
        // come out unchanged.
        QString page = QString::fromLatin1(objectText(pages[k]));
        const QRegularExpressionMatch m = contents.match(page);
        if (!m.hasMatch())
            return fail("a page without one content stream");
        const PageStreams &drawn = pageStreams[qsizetype(k)];
        QString ours;
        // Streams are drawn in array order, so the page's own content comes last, on top of ours.
        // With size 40, walls 0, answer 1 and the page's own stream 12 this gives "/Contents [40 0
        // R 41 0 R 12 0 R]".
        for (int index : QList<int>{drawn.walls, drawn.answer} + drawn.more)
            if (index >= 0)
                ours += QStringLiteral("%1 0 R ").arg(size + index);
        if (!ours.isEmpty())
            page.replace(m.capturedStart(), m.capturedLength(),
                         QStringLiteral("/Contents [%1%2 0 R]").arg(ours, m.captured(1)));
        if (!drawn.boxes.isEmpty()) {
            // Matched only now, because replacing /Contents may have moved the box; positions
            // found earlier would be stale.
            const QRegularExpressionMatch box = mediaBox.match(page);
            if (!box.hasMatch())
                return fail("a page without a media box");
            page.replace(box.capturedStart(), box.capturedLength(), QString::fromLatin1(drawn.boxes));
        }
        // The page keeps its number and gets a new offset, so references to it elsewhere in the
        // file lead to the new version.
        written.emplace_back(pages[k], at);
        if (!put(page.toLatin1() + '\n'))
            return false;
    }
    // Only the /Kids list changes, which suffices because the pages are all the root's own kids.
    // Pages 5, 8, 11 in the order {2, 0, 1} are listed as 11, 5, 8.
    if (reordered) {
        QByteArray tree = objectText(pageTree, true);
        const qsizetype kids = tree.indexOf("/Kids");
        const qsizetype open = tree.indexOf('[', kids), close = tree.indexOf(']', kids);
        QByteArray inOrder;
        for (const int page : order)
            inOrder += QByteArray::number(pages[std::size_t(page)]) + " 0 R\n";
        tree.replace(open + 1, close - open - 1, '\n' + inOrder);
        written.emplace_back(pageTree, at);
        if (!put(tree + '\n'))
            return false;
    }
    // Pages come in tree order and after the higher-numbered streams, but the runs below need
    // ascending numbers.
    std::sort(written.begin(), written.end());

    const qint64 xref = at;
    if (!put("xref\n"))
        return false;
    // One subsection for each run of consecutive numbers: 5, 8, 40, 41 give the heads "5 1", "8 1"
    // and "40 2".
    for (auto it = written.begin(); it != written.end();) {
        auto last = it;
        while (std::next(last) != written.end() && std::next(last)->first == last->first + 1)
            ++last;
        if (!put(QByteArray::number(it->first) + ' ' + QByteArray::number(last - it + 1) + '\n'))
            return false;
        for (; it != std::next(last); ++it) {
            char entry[32];
            // Exactly 20 bytes: ten digits, a space, five digits, a space, the letter, and a space
            // with the newline as the two-byte line end.
            std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(it->second));
            if (!put(QByteArray(entry, 20)))
                return false;
        }
    }
    // Every key of the old trailer but the two that change: the catalogue
    // and the document information first, then the rest (an /ID ...) as written.
    const QByteArray tail = "trailer\n<<\n/Size " + QByteArray::number(size + int(streams.size())) + '\n' +
                            trailer->entriesExcept({"/Size", "/Prev"}, {"/Root", "/Info"}) + "/Prev " +
                            QByteArray::number(oldXref) + "\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    // put() passes bytes on only from 64 KiB up, so the last ones need the flush.
    return put(tail) && flush();
}
