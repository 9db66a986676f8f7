// SPDX-License-Identifier: MIT
#include "endlabels.h"

#include "mazepage.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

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
}

QString EndLabels::startText() { return QCoreApplication::translate("PaperChoice", "スタート"); }

QString EndLabels::goalText() { return QCoreApplication::translate("PaperChoice", "ゴール"); }

double EndLabels::lettersFor(double cell) { return std::clamp(cell * 2, minLetters, maxLetters); }

EndLabels::Label EndLabels::place(const QString &word, QPointF beyond, QPointF outward, double letters, QSizeF page,
                                  const QRectF &maze)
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
    QSizeF size = textSize(text, letters);
    if (size.width() > roomX && size.width() > 0) {
        // Across in smaller letters, else down the margin a letter a line,
        // smaller still where even that is too wide.
        const double across = letters * roomX / size.width();
        if (across >= minLetters) {
            size = textSize(text, across);
        } else {
            text = stacked(word);
            size = textSize(text, letters);
            if (size.width() > roomX)
                size = textSize(text, std::max(minLetters / 2, letters * roomX / size.width()));
        }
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
