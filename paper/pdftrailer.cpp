// SPDX-License-Identifier: MIT
#include "pdftrailer.h"

#include <QRegularExpression>

namespace {
// PDF counts the NUL byte as white space too, which std::isspace does not.
bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// What ends a name, number or keyword without belonging to it: "/Size/Root" splits at the second
// slash.
bool isDelimiter(char c)
{
    return isSpace(c) || QByteArray("()<>[]{}/%").contains(c);
}

// Reads the direct objects of PDF's syntax, one at a time.
class Objects {
public:
    explicit Objects(const QByteArray &text) : text(text) {}

    qsizetype at = 0;
    void skipSpace()
    {
        while (at < text.size() && isSpace(text[at]))
            ++at;
    }
    // Matches a prefix only, so a caller that needs a whole word must check the byte after it. On
    // failure the white space stays skipped, which no caller minds.
    bool next(const char *word)
    {
        skipSpace();
        if (!text.mid(at).startsWith(word))
            return false;
        at += qsizetype(qstrlen(word));
        return true;
    }
    // Moves past the object here; false when there is none. Nesting is
    // bounded so that a damaged file cannot run the stack out.
    bool skipObject(int depth = 0)
    {
        skipSpace();
        if (at >= text.size() || depth > 32)
            return false;
        const char c = text[at];
        if (c == '/')
            return skipName();
        if (c == '(')
            return skipString();
        // Tried before the single '<' below, or a dictionary would be taken for a hexadecimal
        // string. At the end of the text skipName() fails, which also ends the loop.
        if (next("<<")) {
            while (!next(">>"))
                if (!skipName() || !skipObject(depth + 1))
                    return false;
            return true;
        }
        if (c == '<') {
            const qsizetype end = text.indexOf('>', at);
            at = end < 0 ? text.size() : end + 1;
            return end >= 0;
        }
        if (next("[")) {
            while (!next("]"))
                if (!skipObject(depth + 1))
                    return false;
            return true;
        }
        if (c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9')) {
            skipWord();
            // "N G R" is one object, a reference.
            const qsizetype afterNumber = at;
            if (skipInteger() && next("R") && (at == text.size() || isDelimiter(text[at])))
                return true;
            // No reference after all: in "[1 2 3]" the 2 was tried as a generation number, and
            // going back to just after the 1 lets it be read as the next object.
            at = afterNumber;
            return true;
        }
        return skipWord(); // true, false or null
    }
    bool skipName()
    {
        skipSpace();
        if (at >= text.size() || text[at] != '/')
            return false;
        ++at;
        // The result is ignored because a slash alone is a valid, empty name.
        skipWord();
        return true;
    }

private:
    // False when a delimiter stands here, so that a stray ')' makes skipObject() fail instead of
    // succeeding without moving.
    bool skipWord()
    {
        const qsizetype start = at;
        while (at < text.size() && !isDelimiter(text[at]))
            ++at;
        return at > start;
    }
    bool skipInteger()
    {
        skipSpace();
        const qsizetype start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        return at > start;
    }
    // Starts on the opening parenthesis, so the count is 1 after the first byte: "(a(b)c)" counts
    // 1, 2, 1, 0 and ends past its last byte.
    bool skipString()
    {
        // Balanced parentheses, and any byte after a backslash.
        int open = 0;
        for (; at < text.size(); ++at) {
            const char c = text[at];
            if (c == '\\')
                ++at;
            else if (c == '(')
                ++open;
            else if (c == ')' && --open == 0) {
                ++at;
                return true;
            }
        }
        return false;
    }

    const QByteArray &text;
};
}

// Each entry is a slice of the text between two positions of the reader. ok is set only past the
// closing ">>"; an early return keeps the entries read so far but leaves valid() false.
PdfTrailer::PdfTrailer(const QByteArray &text)
{
    Objects read(text);
    if (!read.next("<<"))
        return;
    while (!read.next(">>")) {
        const qsizetype keyAt = read.at;
        if (!read.skipName())
            return;
        const QByteArray key = text.mid(keyAt, read.at - keyAt).trimmed();
        // Skipped before valueAt is taken, so that a value has no white space around it;
        // reference() matches the whole value and relies on that.
        read.skipSpace();
        const qsizetype valueAt = read.at;
        if (!read.skipObject())
            return;
        entries.append({key, text.mid(valueAt, read.at - valueAt)});
    }
    ok = true;
}

// The key is given with its slash. Of duplicate keys the first wins.
const QByteArray *PdfTrailer::value(const char *key) const
{
    for (const auto &[k, v] : entries)
        if (k == key)
            return &v;
    return nullptr;
}

bool PdfTrailer::has(const char *key) const
{
    return value(key) != nullptr;
}

// The whole value must be a number: "12 0 R" gives -1, as a negative or missing one does.
qint64 PdfTrailer::number(const char *key) const
{
    const QByteArray *v = value(key);
    bool isNumber = false;
    const qint64 n = v ? v->toLongLong(&isNumber) : -1;
    return isNumber && n >= 0 ? n : -1;
}

int PdfTrailer::reference(const char *key) const
{
    const QByteArray *v = value(key);
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)\\s+0\\s+R$"));
    const QRegularExpressionMatch m = v ? pattern.match(QString::fromLatin1(*v)) : QRegularExpressionMatch();
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A key in both lists is left out, and a first key that the trailer lacks is passed over.
QByteArray PdfTrailer::entriesExcept(const QList<QByteArray> &left, const QList<QByteArray> &first) const
{
    QByteArray text;
    for (const QByteArray &key : first)
        if (const QByteArray *v = value(key.constData()); v && !left.contains(key))
            text += key + ' ' + *v + '\n';
    for (const auto &[k, v] : entries)
        if (!left.contains(k) && !first.contains(k))
            text += k + ' ' + v + '\n';
    return text;
}
