// SPDX-License-Identifier: MIT
#include "textshape.h"

#include "onelinetitle.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QString>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <QTransform>

#include <cmath>

namespace {
// The outlines are laid out at this pixel size and then scaled to the grid.
constexpr int layoutSize = 256;

// The fallback for an empty family name. The general system font is the last resort; draw() tests
// whichever name comes back with hasFamily, like one given by the caller.
QString defaultFamily()
{
    for (const char *family : {"IPAPGothic", "Noto Sans CJK JP"})
        if (QFontDatabase::hasFamily(QString::fromUtf8(family)))
            return QString::fromUtf8(family);
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

// The lines of the text, control characters gone, blanks at the ends trimmed, empty lines dropped.
QStringList textLines(const std::string &text)
{
    // Split before cleaning: a line break is itself a control character, and each line is cleaned
    // on its own.
    QStringList lines = QString::fromStdString(text).split(QChar('\n'));
    for (QString &line : lines)
        line = oneLineTitle(line).trimmed();
    // A null QString compares equal to an empty one, so this drops the lines that trimming
    // emptied. A text of blanks alone leaves an empty list, which draw() answers with NoText.
    lines.removeAll(QString());
    return lines;
}

// Characters a font need not have: spaces, and those shaping leaves unseen
// (joiners, marks of direction, variation selectors).
bool drawsNothing(char32_t c)
{
    return QChar::isSpace(c) || QChar::category(c) == QChar::Other_Format || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xE0100 && c <= 0xE01EF);
}

// The characters the font has no glyph for (another font's glyph or a box would stand in), each once.
QString lackedCharacters(const QStringList &lines, const QFont &font)
{
    // A QRawFont stands for one physical font, so it answers without the substitutes that QFont
    // would bring in.
    const QRawFont raw = QRawFont::fromFont(font);
    QList<char32_t> lacked;
    // UCS-4 makes a character beyond U+FFFF one value instead of two surrogates, which would be
    // looked up separately.
    for (const QString &line : lines)
        for (const char32_t c : line.toUcs4())
            if (!drawsNothing(c) && !raw.supportsCharacter(c) && !lacked.contains(c))
                lacked.append(c);
    return QString::fromUcs4(lacked.constData(), lacked.size());
}

// Each letter (a grapheme: what a reader takes for one character) of every
// line as outlines, one line below the other, each centred, in reading order.
QList<QPainterPath> letterOutlines(const QStringList &lines, const QFont &font)
{
    const QFontMetricsF metrics(font);
    QList<QPainterPath> letters;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const double x = -metrics.horizontalAdvance(line) / 2, y = double(i) * metrics.lineSpacing();
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line);
        qsizetype from = 0;
        // toNextBoundary() gives -1 past the end, which ends the loop.
        for (qsizetype to = graphemes.toNextBoundary(); to > 0; to = graphemes.toNextBoundary()) {
            QPainterPath letter;
            // The advance of the text before the letter sets its place, so the letter falls about
            // where outlines() draws it within the whole line.
            letter.addText(QPointF(x + metrics.horizontalAdvance(line.left(from)), y), font, line.mid(from, to - from));
            // Blanks are appended too and take a number, though their outline is empty: in "A B"
            // the B is letter 2.
            letters.append(letter);
            from = to;
        }
    }
    return letters;
}

// Every line as outlines, shaped whole (with its kerning), as the letters above.
QPainterPath outlines(const QStringList &lines, const QFont &font)
{
    const QFontMetricsF metrics(font);
    QPainterPath path;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double x = -metrics.horizontalAdvance(lines[i]) / 2;
        // The same origin and spacing as in letterOutlines(), so that one transform takes both to
        // the grid.
        path.addText(QPointF(x, double(i) * metrics.lineSpacing()), font, lines[i]);
    }
    return path;
}

// Each inside cell goes to the letter that covers most of it; a cell no
// single letter covers (two meet in it) takes the letter of an inside neighbour.
std::vector<std::int32_t> cellLetters(const ShapeMask &inside, int width, int height,
                                      const QList<QPainterPath> &letters, const QTransform &toGrid)
{
    const std::size_t n = inside.size();
    std::vector<std::int32_t> owner(n, -1);
    std::vector<std::uint8_t> cover(n, 0);
    for (qsizetype k = 0; k < letters.size(); ++k) {
        if (letters[k].isEmpty())
            continue;
        // Only the letter's own box is painted, not the whole grid. Rounding outwards keeps partly
        // covered cells: a box from 2.3 to 5.6 gives x0 = 2 and x1 = 6, columns 2 to 5.
        const QRectF box = toGrid.mapRect(letters[k].boundingRect());
        const int x0 = std::max(0, int(std::floor(box.left()))), y0 = std::max(0, int(std::floor(box.top())));
        const int x1 = std::min(width, int(std::ceil(box.right()))), y1 = std::min(height, int(std::ceil(box.bottom())));
        if (x1 <= x0 || y1 <= y0)
            continue;
        QImage canvas(x1 - x0, y1 - y0, QImage::Format_Grayscale8);
        if (canvas.isNull())
            continue;
        canvas.fill(255);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&canvas);
            painter.setRenderHint(QPainter::Antialiasing);
            // Qt applies the left factor first: the outline goes to grid coordinates, then shifts
            // so that cell (x0, y0) is the canvas's first pixel.
            painter.setTransform(toGrid * QTransform::fromTranslate(-x0, -y0));
            painter.fillPath(letters[k], Qt::black);
        }
        for (int y = y0; y < y1; ++y) {
            const uchar *row = canvas.constScanLine(y - y0);
            for (int x = x0; x < x1; ++x) {
                const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
                const std::uint8_t dark = std::uint8_t(255 - row[x - x0]);
                // Strictly more, so that on a tie the earlier letter keeps the cell, and a letter
                // that leaves a cell white never claims it.
                if (inside[i] && dark > cover[i]) {
                    cover[i] = dark;
                    owner[i] = std::int32_t(k);
                }
            }
        }
    }
    std::vector<std::size_t> level, next;
    for (std::size_t i = 0; i < n; ++i)
        if (owner[i] >= 0)
            level.push_back(i);
    // Spreads from all owned cells at once, one step a round, so an unclaimed cell takes a letter
    // that reaches it in the fewest steps through inside cells.
    while (!level.empty()) {
        next.clear();
        for (const std::size_t i : level) {
            // Back to column and row, so that the edge test stops a step from column 0 into the
            // end of the row above.
            const int x = int(i % std::size_t(width)), y = int(i / std::size_t(width));
            for (const auto &[dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                if (x + dx < 0 || y + dy < 0 || x + dx >= width || y + dy >= height)
                    continue;
                const std::size_t j = std::size_t(y + dy) * std::size_t(width) + std::size_t(x + dx);
                if (inside[j] && owner[j] < 0) {
                    // Owned as soon as it is queued, so no cell enters a level twice and the loop
                    // ends.
                    owner[j] = owner[i];
                    next.push_back(j);
                }
            }
        }
        level.swap(next);
    }
    return owner;
}
}

TextShape TextShape::draw(const std::string &text, const std::string &fontFamily, int width, int height)
{
    TextShape shape;
    shape.width = width;
    shape.height = height;
    shape.family = fontFamily;
    // Clears the two cell lists but keeps size, family and lacking, from which reason() builds its
    // message.
    const auto refuse = [&shape](Problem problem) {
        shape.problem = problem;
        shape.inside.clear();
        shape.letters.clear();
        return shape;
    };
    if (width < 1 || height < 1)
        return refuse(Problem::NoGrid);
    const QStringList lines = textLines(text);
    if (lines.isEmpty())
        return refuse(Problem::NoText);
    // Must precede defaultFamily() and hasFamily(), which both ask the font database.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return refuse(Problem::NoFontDatabase);
    const QString family = fontFamily.empty() ? defaultFamily() : QString::fromStdString(fontFamily);
    // Stored before the test below, so that a NoFamily message names the family looked for.
    shape.family = family.toStdString();
    if (!QFontDatabase::hasFamily(family))
        return refuse(Problem::NoFamily);
    QFont font(family);
    font.setPixelSize(layoutSize);
    font.setBold(true);
    font.setKerning(true);
    shape.lacking = lackedCharacters(lines, font).toStdString();
    if (!shape.lacking.empty())
        return refuse(Problem::LacksGlyphs);
    const QPainterPath path = outlines(lines, font);
    const QRectF bounds = path.boundingRect();
    // Also guards the division by bounds.width() below.
    if (path.isEmpty() || bounds.width() <= 0 || bounds.height() <= 0)
        return refuse(Problem::NothingDrawn);

    // Greys from smoothing: a cell is inside when the letters cover at least half of it.
    QImage canvas(width, height, QImage::Format_Grayscale8);
    if (canvas.isNull())
        return refuse(Problem::NoMemory);
    canvas.fill(255);
    const QRectF place = shapeMask::fitInto(bounds.size(), width, height);
    // One factor serves both axes, as the fit keeps the aspect ratio: bounds 512 wide placed 64
    // wide give 0.125.
    const double scale = place.width() / bounds.width();
    // The last call acts first on a point: the bounds' corner moves to the origin, is scaled, then
    // moves to its place in the grid.
    QTransform toGrid;
    toGrid.translate(place.left(), place.top());
    toGrid.scale(scale, scale);
    toGrid.translate(-bounds.left(), -bounds.top());
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(toGrid);
        painter.fillPath(path, Qt::black);
    }
    shape.inside.assign(std::size_t(width) * std::size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        const uchar *row = canvas.constScanLine(y);
        std::uint8_t *out = shape.inside.data() + std::size_t(y) * std::size_t(width);
        // White is 255 and full cover 0, so a grey of 127 is inside and 128 is not.
        for (int x = 0; x < width; ++x)
            out[x] = row[x] < 128;
    }
    if (!shapeMask::anyInside(shape.inside))
        return refuse(Problem::TooThin);
    shape.letters = cellLetters(shape.inside, width, height, letterOutlines(lines, font), toGrid);
    return shape;
}

std::string TextShape::reason() const
{
    switch (problem) {
    case Problem::None:
        return {};
    case Problem::NoGrid:
        return "the grid has no cells";
    case Problem::NoText:
        return "no text to draw";
    case Problem::NoFontDatabase:
        return "drawing text needs the font database of a running QGuiApplication";
    case Problem::NoFamily:
        return "no font family named \"" + family + "\"";
    case Problem::LacksGlyphs: {
        QStringList codes;
        // At least four hex digits, padded with zeros: 0x41 gives U+0041, 0x1f600 gives U+1F600.
        for (const char32_t c : QString::fromStdString(lacking).toUcs4())
            codes.append(QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar('0')).toUpper());
        return "the font " + family + " has no letter for " + lacking + " (" +
               codes.join(QChar(' ')).toStdString() + ")";
    }
    case Problem::NothingDrawn:
        return "the font draws nothing for this text";
    case Problem::NoMemory:
        return "not enough memory for the text";
    case Problem::TooThin:
        return "the letters are too thin for a grid of " + std::to_string(width) + " x " + std::to_string(height) +
               " cells";
    }
    return {};
}

ShapeMask shapeFromText(const std::string &text, const std::string &fontFamily, int width, int height,
                        std::string &reason)
{
    TextShape shape = TextShape::draw(text, fontFamily, width, height);
    // Empty on success; otherwise refuse() has emptied the mask returned below.
    reason = shape.reason();
    return std::move(shape.inside);
}
