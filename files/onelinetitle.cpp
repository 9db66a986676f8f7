// SPDX-License-Identifier: MIT
#include "onelinetitle.h"

namespace {
// Walks the title once by UTF-16 unit, testing for a whole surrogate pair, then a line break, then
// a unit fit to keep. Breaks come before the control test because most of them are control
// characters too and would be dropped instead of becoming a space.
bool breaksLine(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\t' || c == u'\v' || c == u'\f' || c == u'\u0085' ||
           c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}
}

QString oneLineTitle(const QString &title)
{
    QString line;
    // No branch appends more units than it reads, so this capacity is enough.
    line.reserve(title.size());
    for (qsizetype i = 0; i < title.size(); ++i) {
        const QChar c = title[i];
        if (c.isHighSurrogate() && i + 1 < title.size() && title[i + 1].isLowSurrogate()) {
            if (!QChar::isNonCharacter(QChar::surrogateToUcs4(c, title[i + 1])))
                line.append(c).append(title[i + 1]);
            ++i;
        } else if (breaksLine(c.unicode())) {
            // "\r\n" is one line break, and one space.
            if (!(c == u'\r' && i + 1 < title.size() && title[i + 1] == u'\n'))
                line += u' ';
        } else if (c.category() != QChar::Other_Control && !c.isSurrogate() && !c.isNonCharacter()) {
            line += c;
        }
    }
    return line;
}
