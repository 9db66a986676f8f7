// SPDX-License-Identifier: MIT
#include "pdfreadback.h"

#include "pagecheck.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

// Reads facts back out of a finished PDF in two ways. Text comes from the XML that pdftotext
// prints, whose nested page, line and word elements fill the nested lists, and textsOf then drops
// the boxes. Page boxes and pen widths are matched by pattern in the file's bytes and in its
// streams.
PageLines textLines(const QString &path)
{
    const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), path, QStringLiteral("-")});
    PageLines pages;
    QXmlStreamReader xml(html);
    TextLine line;
    // atEnd() is also true after a parse error, so damaged output ends the loop with what was read
    // so far.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto at = [&](const char *name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
        if (xml.name() == QLatin1String("page")) {
            pages.append(QList<TextLine>());
        } else if (xml.name() == QLatin1String("line")) {
            line = {QString(), QRectF(QPointF(at("xMin"), at("yMin")), QPointF(at("xMax"), at("yMax")))};
            pages.last().append(line);
        } else if (xml.name() == QLatin1String("word")) {
            QString &text = pages.last().last().text;
            // readElementText() moves the reader to the word's end tag, so attributes must be read
            // before it.
            text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + xml.readElementText();
        }
    }
    return pages;
}

QStringList textsOf(const QList<TextLine> &lines)
{
    QStringList texts;
    for (const TextLine &l : lines)
        texts << l.text;
    return texts;
}

QString boxText(const QString &path, const char *name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpression box(QStringLiteral("/%1 \\[([^\\]]*)\\]").arg(QLatin1String(name)));
    QString last;
    // An incremental update appends newer objects, so the last match wins. Latin-1 keeps one
    // character per byte, whatever the streams hold.
    for (const auto &m : box.globalMatch(QString::fromLatin1(file.readAll())))
        last = m.captured(1);
    return last;
}

QList<double> strokeWidths(const QString &path, const char *pen)
{
    QList<double> widths;
    // The matrix flips y, hence the minus. A stream starting with scale 0.05 and "4 w" gives 0.2
    // points.
    static const QRegularExpression head(R"(^q\n([0-9.]+) 0 0 -[0-9.]+ [-0-9.]+ [-0-9.]+ cm\n([0-9.e-]+) w )");
    for (const QByteArray &stream : pdfStreams(path)) {
        const QRegularExpressionMatch m = head.match(QString::fromLatin1(stream.left(200)));
        if (m.hasMatch() && stream.left(200).contains(pen))
            widths << m.captured(1).toDouble() * m.captured(2).toDouble();
    }
    return widths;
}
