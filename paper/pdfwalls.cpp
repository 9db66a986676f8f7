#include "pdfwalls.h"

#include "mazepage.h"
#include "wallruns.h"

#include <zlib.h>

#include <charconv>
#include <cstring>
#include <cstdio>

namespace {
constexpr double pointsPerMm = 72 / 25.4;

// Appends "a b m c d l\n" for one run, its numbers whole cells.
class RunWriter {
public:
    explicit RunWriter(QByteArray &text) : text(text) {}
    void line(int x0, int y0, int x1, int y1)
    {
        char buffer[64];
        char *at = buffer;
        at = number(at, x0);
        at = number(at, y0);
        *at++ = 'm';
        *at++ = ' ';
        at = number(at, x1);
        at = number(at, y1);
        *at++ = 'l';
        *at++ = '\n';
        text.append(buffer, at - buffer);
    }

private:
    static char *number(char *at, int value)
    {
        at = std::to_chars(at, at + 12, value).ptr;
        *at++ = ' ';
        return at;
    }
    QByteArray &text;
};
}

QByteArray PdfWalls::plainStream(const WallRuns &runs, const PageLayout &layout, double pageHeight)
{
    QByteArray text;
    // A run takes about 16 characters at a thousand cells a side.
    text.reserve(qsizetype(runs.runCount()) * 16 + 256);
    // Cell units onto points: y grows downwards in the maze and upwards in
    // the PDF. The numbers of the matrix are the only fractions in the stream.
    const double scale = layout.cell * pointsPerMm;
    char head[256];
    const int headLength = std::snprintf(head, sizeof head, "q\n%.6f 0 0 %.6f %.6f %.6f cm\n%g w 2 J 0 G\n", scale,
                                         -scale, layout.maze.left() * pointsPerMm,
                                         pageHeight - layout.maze.top() * pointsPerMm, MazePage::wallWidth);
    text.append(head, headLength);
    RunWriter writer(text);
    for (int j = 0; j <= runs.height(); ++j)
        for (const WallRuns::Run *r = runs.horizontalBegin(j); r != runs.horizontalEnd(j); ++r)
            writer.line(r->from, j, r->to, j);
    for (int i = 0; i <= runs.width(); ++i)
        for (const WallRuns::Run *r = runs.verticalBegin(i); r != runs.verticalEnd(i); ++r)
            writer.line(i, r->from, i, r->to);
    text.append("S\nQ\n");
    return text;
}

QByteArray PdfWalls::compress(const QByteArray &text)
{
    uLongf length = compressBound(uLong(text.size()));
    QByteArray zipped(qsizetype(length), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(zipped.data()), &length,
                  reinterpret_cast<const Bytef *>(text.constData()), uLong(text.size()), compressionLevel) != Z_OK)
        return QByteArray();
    zipped.truncate(qsizetype(length));
    return zipped;
}

bool PdfWalls::holds(const QByteArray &compressed, const QByteArray &plain)
{
    // One byte more than plain: a longer stream does not fit and fails.
    uLongf length = uLong(plain.size()) + 1;
    QByteArray unzipped(qsizetype(length), Qt::Uninitialized);
    if (uncompress(reinterpret_cast<Bytef *>(unzipped.data()), &length,
                   reinterpret_cast<const Bytef *>(compressed.constData()), uLong(compressed.size())) != Z_OK)
        return false;
    return qsizetype(length) == plain.size() && std::memcmp(unzipped.constData(), plain.constData(), length) == 0;
}
