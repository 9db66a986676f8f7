// SPDX-License-Identifier: MIT
#include "batchpaper.h"

#include "baresvg.h"
#include "bookrun.h"
#include "gridrecord.h"
#include "onelinetitle.h"
#include "posterpages.h"
#include "svgpage.h"
#include "tavolix.h"

// Writes each maze's SVGs as it is added and builds the PDF beside them, either page by page
// through book or in the book's layout through puzzleBook. Without a PDF path neither exists, and
// they are never both set. For each maze the caller presses it, adds it with what was pressed, and
// calls finish after the last. Adding keeps the grades and, in a plain PDF, the drawn mazes, from
// which finish makes the answer pages. Mazes count from 1, while the lists and the book's places
// count from 0. The options are held by reference and must outlive the object.
BatchPaper::BatchPaper(const BatchOptions &options, double width, double height, bool wholeCells) : options(options)
{
    if (options.pdf.empty())
        return;
    // The mazes' size plays no part here: a plain PDF is given paper and orientation page by page.
    if (!options.bookLayout) {
        book = std::make_unique<PdfBook>(options.pdf);
        return;
    }
    BookSettings settings = options.book;
    // Set before the fitting, which starts from these settings and returns the ones used from here
    // on.
    settings.orientation = options.orientation;
    settings = wholeCells ? BookRun::fitted(settings, int(width), int(height))
                          : BookRun::fittedExtent(settings, width, height);
    settings.mazes = options.count;
    settings.pages = options.pages;
    settings.title = oneLineTitle(QString::fromStdString(options.title));
    puzzleBook = std::make_unique<PuzzleBook>(options.pdf, settings, width, height);
}

std::string BatchPaper::note() const
{
    if (!puzzleBook)
        return std::string();
    const BookPlan &plan = puzzleBook->plan();
    return "book: " + std::to_string(plan.pageCount()) + " pages" +
           (plan.blankAdded() ? ", the last one a blank page added to make the count even" : "") + "\n";
}

// Always false, so that a caller can end with "return fail(...)" or "done || fail(...)". A later
// failure replaces the text of an earlier one.
bool BatchPaper::fail(const std::string &path, const std::string &why)
{
    failed = "cannot write " + path + ": " + why;
    return false;
}

QString BatchPaper::pageTitle(int n, bool answer) const
{
    // The grade is known only once addMaze has stored it. For an n outside the list 0 stands in,
    // so a title asked for too early can differ from the printed one.
    return titleOf(options, n, answer, n >= 1 && n <= grades.size() ? grades[n - 1] : 0);
}

QString BatchPaper::titleOf(const BatchOptions &options, int n, bool answer, int grade)
{
    QString title = oneLineTitle(QString::fromStdString(options.title));
    // With three mazes and the title "Fun", maze 2 is "Fun 2"; without a title it is "2". The
    // grade, then the answer's wording, are put on after the number.
    if (options.count > 1)
        title = title.isEmpty() ? QString::number(n) : title + ' ' + QString::number(n);
    if (options.printGrade)
        title = PaperChoice::withGrade(title, grade);
    return PaperChoice::pageTitle(title, answer);
}

int BatchPaper::mazeTitled(const QString &title) const
{
    // Titles are made again with the stored grades and compared whole, so a maze's grade must be
    // stored before its title can be found. The lowest n that matches wins.
    for (int n = 1; n <= options.count; ++n)
        if (title == pageTitle(n, false) || title == pageTitle(n, true) ||
            (puzzleBook && (title == puzzleBook->label(n - 1) || title == puzzleBook->answerLabel(n - 1))))
            return n;
    return 0;
}

void BatchPaper::warnCut(TitleFit::Watch &watch, const std::function<int(const QString &)> &mazeOf,
                         std::ostream &err)
{
    for (const QString &title : watch.take()) {
        const int n = mazeOf(title);
        err << "tavolix-batch: the title " << (n > 0 ? "of maze " + std::to_string(n) + " " : std::string())
            << "is cut to fit its line: " << title.toStdString() << "\n";
    }
}

// May run while addMaze changes grades and the answer lists, so it reads none of them. A title
// with its grade therefore cannot be made here.
BatchPaper::Pressed BatchPaper::press(const Tavolix &maze, int n) const
{
    Pressed pressed;
    if (puzzleBook)
        pressed.book = puzzleBook->press(maze, n - 1);
    // A poster's sheets are drawn whole when the maze is added.
    else if (book && !options.tiles.several())
        pressed.page = PdfBook::press(maze, options.paper, options.orientation, options.scale,
                                      options.pages != PagesWanted::Maze, options.nameLine);
    return pressed;
}

bool BatchPaper::addMaze(const Tavolix &maze, int n, int grade, const Pressed &pressed)
{
    // Must come before the first pageTitle below, which reads the grade. Places skipped by the
    // growing hold 0: adding maze 3 first gives 0, 0 and its grade.
    if (grades.size() < n)
        grades.resize(n);
    grades[n - 1] = grade;
    for (bool answer : {false, true}) {
        const std::string &given = answer ? options.answerSvg : options.svg;
        if (given.empty())
            continue;
        const std::string path = options.count > 1 ? BatchOptions::numberedPath(given, n) : given;
        std::string error;
        const QString title = pageTitle(n, answer);
        const bool written =
            options.svgBare
                ? BareSvg::write(path, maze, options.paper, options.orientation, answer, title, error, options.scale)
                : SvgPage::write(path, maze, options.paper, options.orientation, answer, title, error, options.scale,
                                 options.nameLine);
        if (!written)
            return fail(path, error);
    }
    // A missing pressed part fails just as a refused add does. Maze 1 takes place 0.
    if (puzzleBook)
        return (pressed.book && puzzleBook->add(*pressed.book, n - 1, maze.width, maze.height)) ||
               fail(options.pdf, puzzleBook->error());
    if (!book)
        return true;
    const bool mazePage = options.pages != PagesWanted::Answer, answerPage = options.pages != PagesWanted::Maze;
    if (options.tiles.several()) {
        const PosterPlan plan(maze.width, maze.height, options.paper, options.orientation, options.scale,
                              options.tiles);
        // The sheets are drawn even when only answer pages are wanted, because finish builds those
        // from the same sheets.
        const std::optional<QList<PdfBook::Drawn>> sheets = PosterPages::draw(*book, maze, plan, answerPage);
        if (!sheets || (mazePage && !PosterPages::add(*book, *sheets, plan, false, pageTitle(n, false))))
            return fail(options.pdf, book->error());
        if (answerPage)
            posterAnswers.append(*sheets);
        return true;
    }
    // Put into the PDF once; the maze page here and the answer page in finish both use what comes
    // back.
    const std::optional<PdfBook::Drawn> drawn = pressed.page ? book->put(*pressed.page) : std::nullopt;
    if (!drawn || (mazePage && !book->addPage(*drawn, false, pageTitle(n, false))))
        return fail(options.pdf, book->error());
    // Kept until finish, so that answer pages follow every maze page. Entry k must be maze k + 1,
    // so mazes have to be added in order with none left out.
    if (answerPage)
        answers.append(*drawn);
    return true;
}

BatchPaper::Pressed BatchPaper::press(const GridRecord &record, int n) const
{
    Pressed pressed;
    // A plain PDF gets nothing pressed: addMaze draws the page straight from the record.
    if (puzzleBook)
        pressed.book = puzzleBook->press(record, n - 1);
    return pressed;
}

bool BatchPaper::addMaze(const GridRecord &record, int n, int grade, const Pressed &pressed)
{
    if (grades.size() < n)
        grades.resize(n);
    grades[n - 1] = grade;
    if (puzzleBook) {
        const GridTopology topology(record.spec);
        const GridGeometry geometry(topology);
        return (pressed.book && puzzleBook->add(*pressed.book, n - 1, geometry.extentX(), geometry.extentY())) ||
               fail(options.pdf, puzzleBook->error());
    }
    // True at once when there is no PDF or only answers are wanted. Nothing is kept for the answer
    // page, which needs the record again in addAnswerPage.
    return !book || options.pages == PagesWanted::Answer ||
           book->addPage(record, options.paper, options.orientation, false, pageTitle(n, false), options.scale,
                         options.nameLine) ||
           fail(options.pdf, book->error());
}

bool BatchPaper::addAnswerPage(const GridRecord &record, int n)
{
    // Uses book unchecked, so call it only when wantsAnswerPages() is true, and after addMaze has
    // stored the grade of maze n.
    return book->addPage(record, options.paper, options.orientation, true, pageTitle(n, true), options.scale,
                         options.nameLine) ||
           fail(options.pdf, book->error());
}

bool BatchPaper::finish()
{
    if (puzzleBook)
        return puzzleBook->finish() || fail(options.pdf, puzzleBook->error());
    if (!book)
        return true;
    // The tiles are the same for the whole run, so at most one of posterAnswers and answers is
    // filled. Both are empty after a run of grid records.
    for (qsizetype k = 0; k < posterAnswers.size(); ++k) {
        // The first sheet supplies the size for laying out the poster again, so each kept list
        // needs at least one sheet.
        const PdfBook::Drawn &first = posterAnswers[k].constFirst();
        const PosterPlan plan(first.width, first.height, options.paper, options.orientation, options.scale,
                              options.tiles);
        if (!PosterPages::add(*book, posterAnswers[k], plan, true, pageTitle(int(k + 1), true)))
            return fail(options.pdf, book->error());
    }
    for (qsizetype k = 0; k < answers.size(); ++k)
        if (!book->addPage(answers[k], true, pageTitle(int(k + 1), true)))
            return fail(options.pdf, book->error());
    if (!book->finish())
        return fail(options.pdf, book->error());
    return true;
}
