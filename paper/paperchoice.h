// SPDX-License-Identifier: MIT
#pragma once
#include "pagerule.h"
#include "posterplan.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

// Which pages of a maze go on paper.
enum class PagesWanted { Both, Maze, Answer };

// What the user chose for paper output: the paper, its orientation, the
// maze's size on it, a title and the pages (with both, the maze comes first).
struct PaperChoice {
    Paper paper = Paper::Auto;
    Orientation orientation = Orientation::Auto;
    PaperScale scale = PaperScale::Fit;
    QString title;
    PagesWanted pages = PagesWanted::Both;
    // Whether the maze's grade is printed beside the title, and the grade
    // itself, from 1 to 5 (0: none known), which the caller measures.
    bool printGrade = false;
    int grade = 0;
    // A poster: the maze split over columns x rows sheets of the paper.
    PosterPlan::Tiles tiles;
    // A line for the solver's name and the date under the title of the maze page.
    bool nameLine = false;

    bool wantsMaze() const { return pages != PagesWanted::Answer; }
    bool wantsAnswer() const { return pages != PagesWanted::Maze; }
    // Calls add(answer, title) for each chosen page in order, the maze's
    // first, each with its title; false as soon as add returns false.
    template <typename AddPage>
    bool eachPage(AddPage add) const
    {
        for (bool answer : {false, true})
            if ((answer ? wantsAnswer() : wantsMaze()) && !add(answer, pageTitle(gradedTitle(), answer)))
                return false;
        return true;
    }
    // The title with the grade beside it as five stars, ★★★☆☆ for grade 3,
    // when it is to be printed; the stars alone without a title.
    QString gradedTitle() const { return withGrade(title, printGrade ? grade : 0); }
    static QString withGrade(const QString &title, int grade)
    {
        if (grade < 1 || grade > 5)
            return title;
        const QString stars = QString(grade, QChar(0x2605)) + QString(5 - grade, QChar(0x2606));
        return title.isEmpty() ? stars : title + QChar(0x3000) + stars;
    }
    // An answer page carries the maze's title followed by "（答）" in the
    // language of the windows (as it is where none is installed: tavolix-batch);
    // without a title it has none.
    static QString pageTitle(const QString &title, bool answer)
    {
        //: Follows the title directly: a space the language needs belongs to the translation.
        return answer && !title.isEmpty() ? title + QCoreApplication::translate("PaperChoice", "（答）") : title;
    }
    // "both", "maze" or "answer", as the batch tool takes them.
    static std::optional<PagesWanted> pagesNamed(const QString &name)
    {
        if (name == QLatin1String("both"))
            return PagesWanted::Both;
        if (name == QLatin1String("maze"))
            return PagesWanted::Maze;
        if (name == QLatin1String("answer"))
            return PagesWanted::Answer;
        return std::nullopt;
    }
    // "fit" or "true", as the batch tool takes them.
    static std::optional<PaperScale> scaleNamed(const QString &name)
    {
        if (name == QLatin1String("fit"))
            return PaperScale::Fit;
        if (name == QLatin1String("true"))
            return PaperScale::True;
        return std::nullopt;
    }
};
