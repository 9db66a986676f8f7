// SPDX-License-Identifier: MIT
#pragma once
#include "batchoptions.h"
#include "pdfbook.h"
#include "puzzlebook.h"
#include "titlefit.h"

#include <functional>
#include <ostream>

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <string>

class Tavolix;
struct GridRecord;

// The paper outputs of a batch run: the SVGs of each maze and one PDF that
// holds the page of every maze, then the answer page of every maze. Each maze
// is drawn into the PDF once, as it is made: its answer page needs nothing
// of it later but what the book keeps.
class BatchPaper {
public:
    // The mazes' size decides an Auto paper and orientation of a book: in
    // whole cells on the square grid, in cell units on the others (wholeCells false).
    BatchPaper(const BatchOptions &options, double width, double height, bool wholeCells = true);

    // Maze n's streams in the PDF, pressed apart from it (in any thread,
    // while the mazes before are added), to be added with the maze.
    struct Pressed {
        std::optional<PuzzleBook::Pressed> book;
        std::optional<PdfBook::Pressed> page;
    };
    Pressed press(const Tavolix &maze, int n) const;
    // After maze n is finished and pressed: its SVGs and its maze page.
    // False with the file and the reason in failure().
    // grade: the maze's, printed beside its title with --print-grade.
    bool addMaze(const Tavolix &maze, int n, int grade, const Pressed &pressed);
    // The same for a grown maze of any other grid, whose SVGs are the grid
    // run's: its places in the book, or its maze page.
    Pressed press(const GridRecord &record, int n) const;
    bool addMaze(const GridRecord &record, int n, int grade, const Pressed &pressed);
    // A book of pages, not in the book's layout: the answer page of maze n,
    // grown again, after every maze page.
    bool addAnswerPage(const GridRecord &record, int n);
    // Whether the answer pages of a grid run's plain PDF are left to addAnswerPage.
    bool wantsAnswerPages() const { return book && options.pages != PagesWanted::Maze; }
    // After the last maze: the answer pages, then the PDF completed.
    bool finish();
    const std::string &failure() const { return failed; }
    // What the run should say of the book when done: its pages, and a blank page added; empty without a book.
    std::string note() const;

    // The title of maze n's page: with several mazes, its number after the title.
    QString pageTitle(int n, bool answer) const;

public:
    // The title of maze n's page, its grade (0: none) beside it when asked for.
    static QString titleOf(const BatchOptions &options, int n, bool answer, int grade = 0);
    // The maze, from 1, whose page or label a title is (0: none, as the book's own title).
    int mazeTitled(const QString &title) const;
    // Tells each title cut since the last call on err, with its maze:
    // mazeOf(title) as mazeTitled.
    static void warnCut(TitleFit::Watch &watch, const std::function<int(const QString &)> &mazeOf,
                        std::ostream &err);

private:
    bool fail(const std::string &path, const std::string &why);

    const BatchOptions &options;
    std::unique_ptr<PdfBook> book;
    std::unique_ptr<PuzzleBook> puzzleBook; // instead of book, in the book's layout
    QList<PdfBook::Drawn> answers; // of maze 1, 2 ... for the answer pages
    QList<QList<PdfBook::Drawn>> posterAnswers; // the same, sheet by sheet, of posters
    QList<int> grades;             // of maze 1, 2 ..., for their answer pages' titles
    std::string failed;
};
