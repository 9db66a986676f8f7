// SPDX-License-Identifier: MIT
#include "tsreview.h"

#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace {
// Reads a .ts file token by token and turns each message that fails a check into one line of text.
// tsFaults fills a single Message while the elements inside a message go by and hands it to
// faultOf at the closing tag. faultOf names the first thing wrong, or returns a null text,
// comparing source and translation through placeholders and hasAccessKey. Faults of the file as a
// whole are judged after the last token.
struct Message {
    QString context, source, translation, type;
};

// As a set, so neither order nor repetition counts: "(%2, %1)" matches "(%1, %2)". %n is not
// collected, so plural forms may drop it.
QSet<QString> placeholders(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("%[1-9]"));
    QSet<QString> found;
    for (const QRegularExpressionMatch &m : marker.globalMatch(text))
        found.insert(m.captured());
    return found;
}

// An "&" before a character other than "&" marks an access key; "&&" is an ampersand.
bool hasAccessKey(const QString &text)
{
    // Stops one short of the end, so text[i + 1] exists; an "&" as the last character marks
    // nothing.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&') && !text[i + 1].isSpace())
            return true;
        // Steps over the second character of the pair, or the second "&" of "&&O" would pass for
        // an access key.
        ++i;
    }
    return false;
}

QString faultOf(const Message &m)
{
    // The type goes first, so an unfinished message without text is "not translated yet" and not
    // "empty translation".
    if (m.type == QLatin1String("unfinished"))
        return QStringLiteral("not translated yet");
    if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete"))
        return QStringLiteral("no longer in the code (run the update_translations target)");
    if (m.translation.isEmpty())
        return QStringLiteral("empty translation");
    QStringList lost = (placeholders(m.source) - placeholders(m.translation)).values();
    QStringList added = (placeholders(m.translation) - placeholders(m.source)).values();
    // QSet has no fixed order; sorting keeps the fault text the same from run to run.
    lost.sort();
    added.sort();
    if (!lost.isEmpty())
        return QStringLiteral("the translation lacks ") + lost.join(QLatin1Char(' '));
    if (!added.isEmpty())
        return QStringLiteral("the translation has ") + added.join(QLatin1Char(' ')) +
               QStringLiteral(", which the source has not");
    // One way only: a translation may add an access key the source lacks.
    if (hasAccessKey(m.source) && !hasAccessKey(m.translation))
        return QStringLiteral("the translation has no access key (&)");
    return QString();
}
}

QStringList tsFaults(QIODevice &ts)
{
    QStringList faults;
    QXmlStreamReader xml(&ts);
    QString context;
    Message message;
    bool sawTs = false;
    int messages = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        // Checked before the start-element filter below, which would skip the closing tag.
        if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            ++messages;
            const QString fault = faultOf(message);
            if (!fault.isEmpty())
                faults << message.context + QStringLiteral(": ") + message.source + QStringLiteral(": ") + fault;
        }
        if (!xml.isStartElement())
            continue;
        const QStringView name = xml.name();
        if (name == QLatin1String("TS")) {
            sawTs = true;
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // Starts blank, so a message without a <translation> counts as empty instead of
            // inheriting the previous one's text.
            message = Message{context, {}, {}, {}};
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            // The attributes belong to the start tag, so they are taken before readElementText
            // moves the reader on.
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            // A numerus message keeps its forms in <numerusform>s: their text together.
            message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    // At most one of these is added, the most basic first: a file cut short is unreadable,
    // whatever else it lacks.
    if (xml.hasError())
        faults << QStringLiteral("not a readable .ts file: line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    else if (!sawTs)
        faults << QStringLiteral("not a .ts file: no <TS> element");
    else if (messages == 0)
        faults << QStringLiteral("no message at all: lupdate found no text in the code");
    return faults;
}
