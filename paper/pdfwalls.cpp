#include "pdfwalls.h"

#include "mazepage.h"
#include "wallruns.h"

#include <QByteArray>
#include <QIODevice>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {
constexpr double pointsPerMm = 72 / 25.4;

// Collects the text of a stream and passes it on in pieces of some size.
class TextPieces {
public:
    explicit TextPieces(QIODevice &out) : out(out) { text.reserve(pieceSize + 64); }
    // The matrix from the units of the stream's numbers onto points: y grows
    // downwards in the maze and upwards in the PDF. Its numbers are the only
    // fractions in the stream.
    void begin(double unitMm, const PageLayout &layout, double pageHeight)
    {
        const double scale = unitMm * pointsPerMm;
        char head[128];
        const int length = std::snprintf(head, sizeof head, "q\n%.6f 0 0 %.6f %.6f %.6f cm\n", scale, -scale,
                                         layout.maze.left() * pointsPerMm,
                                         pageHeight - layout.maze.top() * pointsPerMm);
        text.append(head, length);
    }
    void number(int value)
    {
        char buffer[16];
        text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer);
    }
    // "x0 y0 m x1 y1 l\n"
    void line(int x0, int y0, int x1, int y1)
    {
        point(x0, y0, " m ");
        point(x1, y1, " l\n");
    }
    void point(int x, int y, const char *op)
    {
        number(x);
        text += ' ';
        number(y);
        text += op;
        if (text.size() >= pieceSize)
            pass();
    }
    QByteArray &operator<<(const char *more) { return text += more; }
    bool end()
    {
        text += "Q\n";
        pass();
        return ok;
    }

private:
    static constexpr qsizetype pieceSize = 1 << 16;
    void pass()
    {
        ok = ok && out.write(text) == text.size();
        text.clear();
    }
    QIODevice &out;
    QByteArray text;
    bool ok = true;
};
}

bool PdfWalls::writeWalls(const WallRuns &runs, const PageLayout &layout, double pageHeight, QIODevice &out)
{
    TextPieces text(out);
    text.begin(layout.cell, layout, pageHeight);
    char pen[32];
    std::snprintf(pen, sizeof pen, "%g w 2 J 0 G\n", MazePage::wallWidth);
    text << pen;
    for (int j = 0; j <= runs.height(); ++j)
        for (const WallRuns::Run *r = runs.horizontalBegin(j); r != runs.horizontalEnd(j); ++r)
            text.line(r->from, j, r->to, j);
    for (int i = 0; i <= runs.width(); ++i)
        for (const WallRuns::Run *r = runs.verticalBegin(i); r != runs.verticalEnd(i); ++r)
            text.line(i, r->from, i, r->to);
    text << "S\n";
    return text.end();
}

bool PdfWalls::writeAnswer(const QPolygonF &line, const PageLayout &layout, double pageHeight, QIODevice &out)
{
    TextPieces text(out);
    // Half cells: the line runs through the cells' centres, and so stays in
    // whole numbers.
    text.begin(layout.cell / 2, layout, pageHeight);
    char pen[48];
    std::snprintf(pen, sizeof pen, "%g w 1 J 1 j 1 0 0 RG\n", 2 * MazePage::answerWidth);
    text << pen;
    for (int k = 0; k < line.size(); ++k)
        text.point(int(std::lround(2 * line[k].x())), int(std::lround(2 * line[k].y())), k == 0 ? " m\n" : " l\n");
    text << "S\n";
    return text.end();
}
