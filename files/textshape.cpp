// SPDX-License-Identifier: MIT
#include "textshape.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QStringList>

namespace {
// The outlines are laid out at this pixel size and then scaled to the grid.
constexpr int layoutSize = 256;

QString defaultFamily()
{
    for (const char *family : {"IPAPGothic", "Noto Sans CJK JP"})
        if (QFontDatabase::hasFamily(QString::fromUtf8(family)))
            return QString::fromUtf8(family);
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

// Every line of the text as outlines, one line below the other, each centred.
QPainterPath outlines(const QStringList &lines, const QFont &font)
{
    const QFontMetricsF metrics(font);
    QPainterPath path;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double x = -metrics.horizontalAdvance(lines[i]) / 2;
        path.addText(QPointF(x, double(i) * metrics.lineSpacing()), font, lines[i]);
    }
    return path;
}
}

ShapeMask shapeFromText(const std::string &text, const std::string &fontFamily, int width, int height,
                        std::string &reason)
{
    reason.clear();
    if (width < 1 || height < 1) {
        reason = "the grid has no cells";
        return {};
    }
    QStringList lines = QString::fromStdString(text).split(QChar('\n'));
    for (QString &line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    if (lines.isEmpty()) {
        reason = "no text to draw";
        return {};
    }
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        reason = "drawing text needs the font database of a running QGuiApplication";
        return {};
    }
    const QString family = fontFamily.empty() ? defaultFamily() : QString::fromStdString(fontFamily);
    if (!QFontDatabase::hasFamily(family)) {
        reason = "no font family named \"" + family.toStdString() + "\"";
        return {};
    }
    QFont font(family);
    font.setPixelSize(layoutSize);
    font.setBold(true);
    font.setKerning(true);
    const QPainterPath path = outlines(lines, font);
    const QRectF bounds = path.boundingRect();
    if (path.isEmpty() || bounds.width() <= 0 || bounds.height() <= 0) {
        reason = "the font draws nothing for this text";
        return {};
    }

    // Greys from smoothing: a cell is inside when the letters cover at least half of it.
    QImage canvas(width, height, QImage::Format_Grayscale8);
    if (canvas.isNull()) {
        reason = "not enough memory for the text";
        return {};
    }
    canvas.fill(255);
    const QRectF place = shapeMask::fitInto(bounds.size(), width, height);
    const double scale = place.width() / bounds.width();
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(place.topLeft());
        painter.scale(scale, scale);
        painter.translate(-bounds.topLeft());
        painter.fillPath(path, Qt::black);
    }
    ShapeMask mask(std::size_t(width) * std::size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        const uchar *row = canvas.constScanLine(y);
        std::uint8_t *out = mask.data() + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x)
            out[x] = row[x] < 128;
    }
    if (!shapeMask::anyInside(mask)) {
        reason = "the letters are too thin for a grid of " + std::to_string(width) + " x " +
                 std::to_string(height) + " cells";
        return {};
    }
    return mask;
}
