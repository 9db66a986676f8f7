#pragma once
#include "checkedoutput.h"
#include "pagerule.h"
#include "pagesequence.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>

#include <cstddef>
#include <memory>
#include <string>

class Tavolix;

// A PDF of maze pages written page by page. Qt's writer paints each page
// but its walls into memory; each page's walls become a compressed content
// stream of their own as the page is added, and finish() appends them to Qt's
// document as an incremental update. The file goes first to a temporary file
// in the same folder, which takes the place of the old one only when finish()
// succeeds; a book given up leaves the old file as it was.
class PdfBook {
public:
    // The path is UTF-8, like every path of the program.
    explicit PdfBook(const std::string &path);
    PdfBook(const PdfBook &) = delete;
    PdfBook &operator=(const PdfBook &) = delete;

    // Adds a page of the maze as it is now. False once the book has failed.
    bool addPage(const Tavolix &maze, Paper paper, Orientation orientation, bool answer, const QString &title);
    bool addPages(const Tavolix &maze, const PaperChoice &choice);
    // Completes the file and puts it in place. False with error() when any
    // step failed or no page was added.
    bool finish();
    const std::string &error() const { return reason; }

private:
    bool fail(const std::string &why);
    bool writeFailed();

    // Destroyed in the reverse order: the painting ends before the writer
    // goes, and the writer before its buffer and the file.
    QSaveFile file;
    std::unique_ptr<CheckedOutput> output;
    QByteArray document;
    QBuffer qtOutput{&document};
    std::unique_ptr<QPdfWriter> writer;
    std::unique_ptr<PageSequence> pages;
    // The walls of the pages, each different stream once (a maze's page and
    // its answer page have the same walls), with a hash of its text to find
    // it again; and for each page added, in order, the index of its walls.
    QList<QByteArray> walls;
    QList<std::size_t> wallHashes;
    QList<int> pageWalls;
    std::string reason;
};
