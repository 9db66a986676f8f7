// SPDX-License-Identifier: MIT
#include "endlabels.h"

#include "mazepage.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// Fonts take whole pixel sizes: the letters are set in hundredths of a millimetre.
constexpr double unit = 0.01;

QFont labelFont(double letters)
{
    QFont font = MazePage::titleFont(std::max(1, int(std::lround(letters / unit))));
    font.setBold(true);
    return font;
}

QSizeF textSize(const QString &text, double letters)
{
    const QFontMetricsF metrics(labelFont(letters));
    const QRectF r = metrics.boundingRect(QRectF(0, 0, 1e9, 1e9), Qt::AlignLeft | Qt::AlignTop, text);
    return {r.width() * unit, r.height() * unit};
}

// One letter a line, for a margin too narrow for the word across.
QString stacked(const QString &text)
{
    QStringList letters;
    for (const QChar c : text)
        letters << QString(c);
    return letters.join(QLatin1Char('\n'));
}

// Clear of the other words by the gap.
bool clearOf(const QRectF &box, const QList<QRectF> &words)
{
    constexpr double gap = EndLabels::gap;
    return std::none_of(words.begin(), words.end(),
                        [&](const QRectF &w) { return box.intersects(w.adjusted(-gap, -gap, gap, gap)); });
}

// Along the line the box stands on to beside the words it meets, a letter
// apart, the shorter way, never back towards the opening and never further
// out than the maze or the words reach already: the way the box lies from
// the opening leaves it as clear of the walls as it was. Where no such place
// is clear, an opening that faces up keeps its label over it, lower and in
// letters small enough for the room between the words and the maze.
QRectF besideWords(const QRectF &box, QPointF d, double letters, const QString &text, const QRectF &maze,
                   const QList<QRectF> &words)
{
    double from = maze.left(), to = maze.right();
    for (const QRectF &w : words) {
        from = std::min(from, w.left());
        to = std::max(to, w.right());
    }
    // A letter's room from the words, so that the label reads as a word of its own.
    const double apart = std::max(letters, 1.5 * EndLabels::gap);
    std::optional<QRectF> best;
    for (const QRectF &w : words)
        for (const double left : {w.left() - apart - box.width(), w.right() + apart}) {
            const double dx = left - box.left();
            if ((std::abs(d.x()) >= 0.5 && dx * d.x() < 0) || left < from || left + box.width() > to)
                continue;
            const QRectF moved = box.translated(dx, 0);
            if (clearOf(moved, words) && (!best || std::abs(dx) < std::abs(best->left() - box.left())))
                best = moved;
        }
    if (best)
        return *best;
    if (d.y() > -0.5)
        return box;
    // The room reaches down halfway from the box to the maze's top line,
    // well clear of the walls' half thickness above it.
    const double bottom = (box.bottom() + std::max(box.bottom(), maze.top())) / 2;
    double top = -1;
    for (const QRectF &w : words)
        if (w.left() < box.right() && w.right() > box.left() && w.bottom() < bottom)
            top = std::max(top, w.bottom() + 1.5 * EndLabels::gap);
    const double room = std::min(bottom - top, box.height());
    if (top < 0 || room <= 0 || letters * room / box.height() < EndLabels::minLetters / 2)
        return box;
    const QSizeF size = textSize(text, letters * room / box.height());
    return QRectF(box.center().x() - size.width() / 2, bottom - size.height(), size.width(), size.height());
}
}

QString EndLabels::startText() { return QCoreApplication::translate("PaperChoice", "スタート"); }

QString EndLabels::goalText() { return QCoreApplication::translate("PaperChoice", "ゴール"); }

double EndLabels::lettersFor(double cell) { return std::clamp(cell * 2, minLetters, maxLetters); }

EndLabels::Label EndLabels::place(const QString &word, QPointF beyond, QPointF outward, double letters, QSizeF page,
                                  const QRectF &maze, const QList<QRectF> &words)
{
    QString text = word;
    const double length = std::hypot(outward.x(), outward.y());
    const QPointF out = length > 0 ? outward / length : QPointF(0, -1);
    const QPointF anchor = beyond + out * gap;
    // The box stands wholly beyond the anchor the way the opening mostly
    // faces: a slanting side's (a hexagon's, a triangle's) word goes below
    // or above it, not back over its corner.
    const QPointF d = std::abs(out.x()) >= std::abs(out.y()) ? QPointF(out.x() < 0 ? -1 : 1, 0)
                                                             : QPointF(0, out.y() < 0 ? -1 : 1);
    // The room from the anchor to the page's edge the way the label goes.
    // Four fifths of it: a renderer of its own (an SVG's) may set the word in
    // a wider font than the one measured here.
    const double roomX =
        0.8 * (d.x() < -0.5 ? anchor.x() : d.x() > 0.5 ? page.width() - anchor.x() : page.width() / 0.8);
    double set = letters;
    QSizeF size = textSize(text, set);
    if (size.width() > roomX && size.width() > 0) {
        // Across in smaller letters, else down the margin a letter a line,
        // smaller still where even that is too wide.
        const double across = letters * roomX / size.width();
        if (across >= minLetters) {
            set = across;
        } else {
            text = stacked(word);
            size = textSize(text, letters);
            if (size.width() > roomX)
                set = std::max(minLetters / 2, letters * roomX / size.width());
        }
        size = textSize(text, set);
    }
    // The box reaches away from the maze: its centre half its size out along d.
    const QPointF centre = anchor + QPointF(d.x() * size.width() / 2, d.y() * size.height() / 2);
    QRectF r(centre - QPointF(size.width() / 2, size.height() / 2), size);
    // Slid along the maze's side, never back towards the opening: beside
    // the maze where it fits, else on the page.
    const auto slide = [](double at, double size, double from, double to) {
        return size <= to - from ? std::clamp(at, from, to - size) : at;
    };
    if (std::abs(d.x()) >= 0.5) {
        r.moveTop(slide(r.top(), r.height(), maze.top(), maze.bottom()));
        r.moveTop(slide(r.top(), r.height(), 0, page.height()));
    }
    if (std::abs(d.y()) >= 0.5) {
        r.moveLeft(slide(r.left(), r.width(), maze.left(), maze.right()));
        r.moveLeft(slide(r.left(), r.width(), 0, page.width()));
    }
    if (!clearOf(r, words))
        r = besideWords(r, d, set, text, maze, words);
    return {text, r};
}

void EndLabels::paint(QPainter &painter, const Label &label)
{
    const QString &text = label.text;
    const QRectF &box = label.box;
    // The letters that fill the box's width, as place() measured them.
    const double letters = box.width() / textSize(text, 1.0).width();
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(unit, unit);
    painter.setFont(labelFont(letters));
    painter.setPen(Qt::black);
    // A line a drawText: an SVG's text element holds one line.
    const QStringList lines = text.split(QLatin1Char('\n'));
    const double line = box.height() / unit / double(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        painter.drawText(QRectF(0, double(i) * line, box.width() / unit, line), Qt::AlignCenter | Qt::TextDontClip,
                         lines[i]);
    painter.restore();
}
