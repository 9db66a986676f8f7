// SPDX-License-Identifier: MIT
#pragma once
#include "checkedoutput.h"
#include "gridrecord.h"
#include "pagerule.h"
#include "pagesequence.h"

#include <QPdfWriter>
#include <QSaveFile>
#include <QString>

#include <memory>
#include <string>

// A PDF of pages of mazes on any grid, painted page by page through Qt's
// writer; the file takes the place of the old one only when finish()
// succeeds, and a book given up leaves the old file as it was.
class GridBook {
public:
    // The path is UTF-8.
    explicit GridBook(const std::string &path);
    GridBook(const GridBook &) = delete;
    GridBook &operator=(const GridBook &) = delete;

    // False once the book has failed; at true size a page that does not fit
    // the paper fails it with the page rule's refusal.
    bool addPage(const GridRecord &record, Paper paper, Orientation orientation, bool answer, const QString &title,
                 PaperScale scale = PaperScale::Fit, bool withNameLine = false);
    // False with error() when any step failed or no page was added.
    bool finish();
    const std::string &error() const { return reason; }

private:
    bool fail(const std::string &why);

    // Destroyed in the reverse order: the pages end before the writer goes,
    // and the writer before the file.
    QSaveFile file;
    std::unique_ptr<CheckedOutput> output;
    std::unique_ptr<QPdfWriter> writer;
    std::unique_ptr<PageSequence> pages;
    std::string reason;
};
