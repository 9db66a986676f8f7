// SPDX-License-Identifier: MIT
#pragma once
#include "uilanguage.h"

#include <QString>
#include <QTranslator>

// The languages of tavolix-batch: its messages are English, the reasons the
// files and paper layers give among them, while the pages' own words ("（答）",
// " (Answer)", the book's labels) are in the language asked for.
class BatchLanguage {
public:
    // Needs the application object. pages: UiLanguage::source() or one of
    // UiLanguage::translated().
    void install(const QString &pages);
    ~BatchLanguage();

private:
    // Over the English texts: the pages' words as written, in Japanese.
    class JapanesePages : public QTranslator {
    public:
        QString translate(const char *context, const char *source, const char *disambiguation = nullptr,
                          int n = -1) const override;
        bool isEmpty() const override { return false; }
    };

    UiLanguage english;
    UiLanguage pagesLanguage;
    JapanesePages japanesePages;
    bool overlaid = false;
};
