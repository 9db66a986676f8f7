// SPDX-License-Identifier: MIT
#include "batchlanguage.h"

#include <QCoreApplication>

#include <cstring>

namespace {
// The contexts whose texts are printed on the pages.
bool onThePages(const char *context)
{
    return context && (std::strcmp(context, "PaperChoice") == 0 || std::strcmp(context, "PuzzleBook") == 0 ||
                       std::strcmp(context, "MazePage") == 0);
}
}

QString BatchLanguage::JapanesePages::translate(const char *context, const char *source, const char *, int) const
{
    return onThePages(context) && source ? QString::fromUtf8(source) : QString();
}

void BatchLanguage::install(const QString &pages)
{
    english.install(QStringLiteral("en"), false);
    if (pages == UiLanguage::source()) {
        // Installed last, asked first: its words stand over the English.
        QCoreApplication::installTranslator(&japanesePages);
        overlaid = true;
    } else if (pages != QLatin1String("en")) {
        pagesLanguage.install(pages, false);
    }
}

BatchLanguage::~BatchLanguage()
{
    if (overlaid)
        QCoreApplication::removeTranslator(&japanesePages);
}
