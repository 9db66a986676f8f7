// SPDX-License-Identifier: MIT
#pragma once
#include "booksettings.h"
#include "bookplan.h"
#include "pdfbook.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class PageFrame;
class Tavolix;
struct GridRecord;

// A puzzle book as one PDF, written as its mazes come: a title page when
// asked, each maze in its place on a page with its puzzle number, an
// "Answers" divider when asked, the answer key with each answer's number
// and the page of its maze, page numbers, and a blank page to make the
// count even when asked. The mazes' pages are written as soon as they are
// full; the answer pages, whose mazes are drawn into the file as they come,
// at the end.
class PuzzleBook {
public:
    // The mazes' extent in cells decides an Auto orientation: landscape
    // when they are wider than high.
    PuzzleBook(const std::string &path, const BookSettings &settings, double extentWidth, double extentHeight);

    // Maze k (from 0) of the book, finished.
    bool add(const Tavolix &maze, int k);
    // Maze k of any grid: its drawing's extent in cells, and what draws it
    // into the book once placed (on a page that the PDF writer makes
    // writtenHeight points high), with its answer when asked.
    using Draw = std::function<std::optional<PdfBook::Drawn>(const PageLayout &placed, double writtenHeight,
                                                             bool withAnswer)>;
    bool add(int k, double extentWidth, double extentHeight, const Draw &draw);
    // Maze k's streams for its places in the book, pressed apart from it
    // (in any thread, while another adds the mazes before), then added: the
    // same pages as add(maze, k).
    struct Pressed {
        std::optional<PdfBook::Pressed> maze, answer;
    };
    Pressed press(const Tavolix &maze, int k) const;
    // The same for a grown maze of any grid.
    Pressed press(const GridRecord &record, int k) const;
    bool add(const Pressed &pressed, int k, double extentWidth, double extentHeight);
    // After the last maze: the rest of the pages, and the file put in place.
    bool finish();
    const std::string &error() const;
    const BookPlan &plan() const { return pages; }

    // The label of maze k: the title and its puzzle number ("迷路 12", or "12").
    QString label(int k) const;
    // The label of its answer: "迷路 12（答）", with the page of the maze
    // when the book has the mazes' pages: "迷路 12（答） p. 3".
    QString answerLabel(int k) const;

private:
    // A page being filled: its streams and its labels.
    struct Sheet {
        int page = 0;
        PdfUpdate::PageStreams streams;
        QList<PageLayout> places;
        QStringList labels;
    };
    PageFrame frame(int page) const;
    // Where a maze of this extent lies in the place `slot` of the page.
    // A maze's place has the name line when asked for; an answer's has none.
    PageLayout placed(double extentWidth, double extentHeight, int page, int slot, int perPage, bool answer,
                      double &writtenHeight) const;
    // Maze k's streams for its places, pressed by press(layout, writtenHeight, withAnswer).
    using Press = std::function<PdfBook::Pressed(const PageLayout &placed, double writtenHeight, bool withAnswer)>;
    Pressed pressed(double extentWidth, double extentHeight, int k, const Press &press) const;
    bool place(const Draw &draw, double extentWidth, double extentHeight, Sheet &sheet, int page, int slot,
               int perPage, bool answer, const QString &text);
    bool addSheet(const Sheet &sheet);
    // A page with one line of large letters in the middle, and a smaller one under it.
    bool addWordsPage(int page, const QString &words, const QString &under);
    bool fail(const std::string &why);

    BookSettings settings;
    BookPlan pages;
    Orientation orientation = Orientation::Portrait;
    bool numbered = false;
    PdfBook book;
    Sheet mazeSheet;
    QList<Sheet> answerSheets;
    std::string reason;
};
