// SPDX-License-Identifier: MIT
#pragma once
#include "pagerule.h"
#include "papersheet.h"
#include "paperchoice.h"

#include <QString>

#include <optional>

// What a puzzle book is asked to be: its paper and what a print shop needs
// of it, the pens, and its parts.
struct BookSettings {
    PaperSheet sheet = PaperSheet::of(Paper::A4);
    bool autoSheet = true; // the sheet follows the mazes' size as the page rule's Auto does
    Orientation orientation = Orientation::Auto; // Auto: landscape when the mazes are wider than high
    bool bleed = false;
    bool gutter = false;
    std::optional<double> wallPoints; // empty: a fifth of a cell, to the floor
    AnswerStyle answerStyle = AnswerStyle::Red;
    int mazes = 1;
    int perPage = 1;
    int answersPerPage = 1;
    std::optional<bool> pageNumbers; // empty: on when the book has more than one page
    int startNumber = 1;             // the first maze's puzzle number
    bool numberEachMaze = false;     // numbered even when the book has one maze
    bool titlePage = false;
    bool divider = false;
    bool evenPages = false;
    PagesWanted pages = PagesWanted::Both;
    QString title; // one line; each maze's label adds its number
    bool nameLine = false; // a line for the name and the date under each maze's label
};
