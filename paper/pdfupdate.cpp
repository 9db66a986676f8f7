#include "pdfupdate.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {
// The number of "N 0 R" after key in a dictionary's text; -1 when missing.
int referenceAfter(const QByteArray &text, const char *key)
{
    const QRegularExpression pattern(QStringLiteral("%1\\s+(\\d+)\\s+0\\s+R").arg(QRegularExpression::escape(QLatin1String(key))));
    const QRegularExpressionMatch m = pattern.match(QString::fromLatin1(text));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// The unsigned integer at at, skipping white space before it; -1 when none.
qint64 numberAt(const QByteArray &text, qint64 &at)
{
    while (at < text.size() && isSpace(text[at]))
        ++at;
    qint64 value = -1;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        value = (value < 0 ? 0 : value * 10) + (text[at] - '0');
        if (value > (qint64(1) << 40))
            return -1;
        ++at;
    }
    return value;
}

bool startsWithAt(const QByteArray &text, qint64 at, const char *word)
{
    return text.mid(at, qsizetype(qstrlen(word))) == word;
}
}

PdfUpdate::PdfUpdate(const QByteArray &pdf, const QList<QByteArray> &streams, const QList<int> &pageStreams)
    : pdf(pdf)
{
    if (!build(streams, pageStreams))
        update.clear();
}

bool PdfUpdate::fail(const std::string &why)
{
    if (reason.empty())
        reason = "cannot add the walls to the PDF: " + why;
    return false;
}

bool PdfUpdate::readXref(qint64 at)
{
    if (!startsWithAt(pdf, at, "xref"))
        return fail("no cross-reference table where startxref points");
    at += 4;
    // Subsections "first count", each entry 20 bytes "oooooooooo ggggg n\r\n".
    for (;;) {
        qint64 probe = at;
        while (probe < pdf.size() && isSpace(pdf[probe]))
            ++probe;
        if (startsWithAt(pdf, probe, "trailer")) {
            at = probe + 7;
            break;
        }
        const qint64 first = numberAt(pdf, at), count = numberAt(pdf, at);
        if (first < 0 || count < 0 || first + count > (1 << 24))
            return fail("a damaged cross-reference table");
        while (at < pdf.size() && isSpace(pdf[at]))
            ++at;
        if (at + 20 * count > pdf.size())
            return fail("a cross-reference table cut short");
        if (offsets.size() < first + count)
            offsets.resize(first + count, -1);
        for (qint64 k = 0; k < count; ++k, at += 20) {
            qint64 p = at;
            const qint64 offset = numberAt(pdf, p);
            if (offset < 0 || (pdf[at + 17] != 'n' && pdf[at + 17] != 'f'))
                return fail("a damaged cross-reference entry");
            offsets[first + k] = pdf[at + 17] == 'n' ? offset : -1;
        }
    }
    const qint64 end = pdf.indexOf("startxref", at);
    if (end < 0)
        return fail("no startxref after the trailer");
    const QByteArray trailer = pdf.mid(at, end - at);
    static const QRegularExpression sizePattern(QStringLiteral("/Size\\s+(\\d+)"));
    const QRegularExpressionMatch m = sizePattern.match(QString::fromLatin1(trailer));
    if (!m.hasMatch())
        return fail("a trailer without /Size");
    size = m.captured(1).toInt();
    root.number = referenceAfter(trailer, "/Root");
    info.number = referenceAfter(trailer, "/Info");
    if (!root.valid())
        return fail("a trailer without /Root");
    if (trailer.contains("/Prev") || trailer.contains("/Encrypt"))
        return fail("a file updated or encrypted before");
    return true;
}

QByteArray PdfUpdate::objectText(int number) const
{
    if (number < 0 || number >= offsets.size() || offsets[number] < 0 || offsets[number] >= pdf.size())
        return QByteArray();
    const qint64 at = offsets[number];
    const QByteArray head = QByteArray::number(number) + " 0 obj";
    if (!startsWithAt(pdf, at, head.constData()))
        return QByteArray();
    const qint64 end = pdf.indexOf("endobj", at);
    // Pages, the catalogue and the page tree carry no stream: their text is short.
    if (end < 0)
        return QByteArray();
    const qint64 stream = pdf.indexOf("stream", at);
    if (stream >= 0 && stream < end)
        return QByteArray();
    return pdf.mid(at, end + 6 - at);
}

bool PdfUpdate::collectPages(int pagesNumber, QList<int> &pages, int depth) const
{
    const QByteArray node = objectText(pagesNumber);
    const qsizetype kids = node.indexOf("/Kids");
    if (depth > 32 || kids < 0)
        return false;
    const qsizetype open = node.indexOf('[', kids), close = node.indexOf(']', kids);
    if (open < 0 || close < open)
        return false;
    static const QRegularExpression reference(QStringLiteral("(\\d+)\\s+0\\s+R"));
    for (const auto &m : reference.globalMatch(QString::fromLatin1(node.mid(open + 1, close - open - 1)))) {
        const int kid = m.captured(1).toInt();
        const QByteArray text = objectText(kid);
        static const QRegularExpression type(QStringLiteral("/Type\\s*/(Pages?)\\b"));
        const QRegularExpressionMatch t = type.match(QString::fromLatin1(text));
        if (!t.hasMatch())
            return false;
        if (t.captured(1) == QLatin1String("Page"))
            pages << kid;
        else if (!collectPages(kid, pages, depth + 1))
            return false;
    }
    return true;
}

bool PdfUpdate::build(const QList<QByteArray> &streams, const QList<int> &pageStreams)
{
    // The last startxref of the file points at its cross-reference table.
    const qint64 tail = pdf.lastIndexOf("startxref");
    if (tail < 0 || !pdf.endsWith("%%EOF\n"))
        return fail("no startxref at its end");
    qint64 at = tail + 9;
    oldXref = numberAt(pdf, at);
    if (oldXref < 0 || oldXref >= tail || !readXref(oldXref))
        return fail("no cross-reference table where startxref points");

    const int pagesNumber = referenceAfter(objectText(root.number), "/Pages");
    QList<int> pages;
    if (pagesNumber < 0 || !collectPages(pagesNumber, pages, 0))
        return fail("an unreadable page tree");
    if (pages.size() != pageStreams.size())
        return fail("the page tree holds " + std::to_string(pages.size()) + " pages, not " +
                    std::to_string(pageStreams.size()));
    for (int index : pageStreams)
        if (index < 0 || index >= streams.size())
            return fail("a page without its walls");

    std::map<int, qint64> written; // object number -> offset of its new version
    const qint64 base = pdf.size();
    static const QRegularExpression contents(QStringLiteral("/Contents\\s+(\\d+)\\s+0\\s+R"));
    for (int k = 0; k < streams.size(); ++k) {
        const int number = size + k;
        written[number] = base + update.size();
        update += QByteArray::number(number) + " 0 obj\n<<\n/Length " + QByteArray::number(streams[k].size()) +
                  "\n/Filter /FlateDecode\n>>\nstream\n";
        update += streams[k];
        update += "\nendstream\nendobj\n";
    }
    for (int k = 0; k < pages.size(); ++k) {
        QString page = QString::fromLatin1(objectText(pages[k]));
        const QRegularExpressionMatch m = contents.match(page);
        if (!m.hasMatch())
            return fail("a page without one content stream");
        page.replace(m.capturedStart(), m.capturedLength(),
                     QStringLiteral("/Contents [%1 0 R %2 0 R]").arg(size + pageStreams[k]).arg(m.captured(1)));
        written[pages[k]] = base + update.size();
        update += page.toLatin1() + '\n';
    }

    const qint64 xref = base + update.size();
    update += "xref\n";
    for (auto it = written.begin(); it != written.end();) {
        auto last = it;
        int count = 1;
        while (std::next(last) != written.end() && std::next(last)->first == last->first + 1) {
            ++last;
            ++count;
        }
        update += QByteArray::number(it->first) + ' ' + QByteArray::number(count) + '\n';
        for (int n = 0; n < count; ++n, ++it) {
            char entry[32];
            std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(it->second));
            update.append(entry, 20);
        }
    }
    update += "trailer\n<<\n/Size " + QByteArray::number(size + int(streams.size())) + "\n/Root " +
              QByteArray::number(root.number) + " 0 R\n";
    if (info.valid())
        update += "/Info " + QByteArray::number(info.number) + " 0 R\n";
    update += "/Prev " + QByteArray::number(oldXref) + "\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return true;
}
