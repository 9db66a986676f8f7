// SPDX-License-Identifier: MIT
#include "posterpages.h"

#include "mazepage.h"
#include "pagesequence.h"
#include "tavolix.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPen>

namespace {
// Paints one line of small letters in a rectangle of a margin, through the
// title's own painting.
void paintLine(QPainter &painter, const PosterPlan &plan, const QRectF &line, const QString &text)
{
    PageLayout words = plan.sheetLayout(0, 0);
    words.title = line;
    words.titleLetters = line.height() * (PageRule::titleText / PageRule::titleLine);
    MazePage::paintTitle(painter, words, text);
}

// The target: a circle and a cross through it.
void paintTarget(QPainter &painter, const QPointF &centre)
{
    const double r = PosterPages::targetSize / 2;
    painter.drawEllipse(centre, r / 2, r / 2);
    painter.drawLine(centre - QPointF(r, 0), centre + QPointF(r, 0));
    painter.drawLine(centre - QPointF(0, r), centre + QPointF(0, r));
}
}

QString PosterPages::sheetLabel(const PosterPlan::Tiles &tiles, int column, int row)
{
    //: A poster's sheet: its number of all, then its row and its column, each counted from 1.
    return QCoreApplication::translate("PosterPages", "%1/%2（%3行目、%4列目）")
        .arg(row * tiles.columns + column + 1)
        .arg(tiles.count())
        .arg(row + 1)
        .arg(column + 1);
}

void PosterPages::paintFurniture(QPainter &painter, const PosterPlan &plan, int column, int row, const QString &title)
{
    const PosterPlan::Tiles tiles = plan.tiles();
    const double m = plan.margin(), o = PosterPlan::overlapMm, w = plan.page().width(), h = plan.page().height();
    // Marks end a millimetre short of the printed part, so they never touch the maze.
    const double gap = 1.0, length = std::min(markLength, m - 2 * gap);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, markPen));
    painter.setBrush(Qt::NoBrush);
    // A mark across the top and bottom margins at x, and across the left and right ones at y.
    const auto atX = [&](double x) {
        painter.drawLine(QPointF(x, m - gap - length), QPointF(x, m - gap));
        painter.drawLine(QPointF(x, h - m + gap), QPointF(x, h - m + gap + length));
    };
    const auto atY = [&](double y) {
        painter.drawLine(QPointF(m - gap - length, y), QPointF(m - gap, y));
        painter.drawLine(QPointF(w - m + gap, y), QPointF(w - m + gap + length, y));
    };
    // The printed part's edges.
    atX(m);
    atX(w - m);
    atY(m);
    atY(h - m);
    // Each overlap: where the neighbour's part begins, and the target in its middle.
    const double targetAt = m / 2;
    if (column + 1 < tiles.columns) {
        atX(w - m - o);
        paintTarget(painter, QPointF(w - m - o / 2, targetAt));
        paintTarget(painter, QPointF(w - m - o / 2, h - targetAt));
    }
    if (column > 0) {
        atX(m + o);
        paintTarget(painter, QPointF(m + o / 2, targetAt));
        paintTarget(painter, QPointF(m + o / 2, h - targetAt));
    }
    if (row + 1 < tiles.rows) {
        atY(h - m - o);
        paintTarget(painter, QPointF(targetAt, h - m - o / 2));
        paintTarget(painter, QPointF(w - targetAt, h - m - o / 2));
    }
    if (row > 0) {
        atY(m + o);
        paintTarget(painter, QPointF(targetAt, m + o / 2));
        paintTarget(painter, QPointF(w - targetAt, m + o / 2));
    }
    painter.restore();
    // The number under the printed part, the title over the first sheet's.
    const double line = std::min(PageRule::titleLine / 2, m / 2);
    paintLine(painter, plan, QRectF(m, h - m + (m - line) / 2, w - 2 * m, line), sheetLabel(tiles, column, row));
    if (column == 0 && row == 0 && !title.isEmpty()) {
        const double titleLine = std::min(PageRule::titleLine, PageRule::titleShare * m);
        paintLine(painter, plan, QRectF(m + targetSize, m - titleLine, w - 2 * m - 2 * targetSize, titleLine), title);
    }
}

std::optional<QList<PdfBook::Drawn>> PosterPages::draw(PdfBook &book, const Tavolix &maze, const PosterPlan &plan,
                                                       bool withAnswer)
{
    QList<PdfBook::Drawn> drawn;
    for (int row = 0; row < plan.tiles().rows; ++row)
        for (int column = 0; column < plan.tiles().columns; ++column) {
            const PageLayout layout = plan.sheetLayout(column, row);
            const std::optional<PdfBook::Drawn> one = book.draw(
                maze, layout, PdfBook::writtenHeight(PageSequence::deviceLayout(layout)), withAnswer);
            if (!one)
                return std::nullopt;
            drawn << *one;
        }
    return drawn;
}

bool PosterPages::add(PdfBook &book, const QList<PdfBook::Drawn> &drawn, const PosterPlan &plan, bool answer,
                      const QString &title)
{
    for (int k = 0; k < drawn.size(); ++k) {
        const int column = k % plan.tiles().columns, row = k / plan.tiles().columns;
        const PageLayout layout = plan.sheetLayout(column, row);
        const PdfUpdate::PageStreams streams{drawn[k].walls, answer ? drawn[k].answer : -1, {}, PdfBook::pageBoxes(layout)};
        if (!book.addSheet(PageSequence::deviceLayout(layout), streams,
                           [&](QPainter &painter) { paintFurniture(painter, plan, column, row, title); }))
            return false;
    }
    return true;
}

bool PosterPages::add(PageSequence &pages, const Tavolix &maze, const PosterPlan &plan, bool answer,
                      const QString &title)
{
    for (int row = 0; row < plan.tiles().rows; ++row)
        for (int column = 0; column < plan.tiles().columns; ++column) {
            const PageLayout layout = plan.sheetLayout(column, row);
            if (!pages.addPage(PageSequence::deviceLayout(layout), [&](QPainter &painter) {
                    MazePage::paint(painter, maze, layout, answer, QString());
                    paintFurniture(painter, plan, column, row, title);
                }))
                return false;
        }
    return true;
}
