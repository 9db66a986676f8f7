// SPDX-License-Identifier: MIT
#pragma once

// Where everything goes in a puzzle book, page by page (pages counted from
// 1): a title page when asked, the mazes' pages so many mazes a page, an
// "Answers" divider when asked, the answer key so many answers a page, and
// a blank page at the end when an even page count is asked and the pages
// are odd. Known before the first maze is made, so that every page can say
// where the others are.
class BookPlan {
public:
    struct Parts {
        int mazes = 1;
        int perPage = 1;
        int answersPerPage = 1;
        bool mazePages = true;
        bool answerPages = true;
        bool titlePage = false;
        bool divider = false;
        bool evenPages = false;
    };
    explicit BookPlan(const Parts &parts);

    const Parts &parts() const { return given; }
    int pageCount() const { return pages; }
    bool blankAdded() const { return blank; }
    bool hasDivider() const { return dividerPage > 0; }
    int divider() const { return dividerPage; }
    // The page and the place on it (from 0, in reading order) of maze k
    // (from 0), and of its answer; 0 for a page that is not in the book.
    int mazePage(int k) const;
    int answerPage(int k) const;
    int mazePlace(int k) const { return k % given.perPage; }
    int answerPlace(int k) const { return k % given.answersPerPage; }
    int mazePageCount() const { return mazeSheets; }
    int answerPageCount() const { return answerSheets; }

private:
    Parts given;
    int mazeSheets = 0, answerSheets = 0;
    int firstMaze = 0, dividerPage = 0, firstAnswer = 0;
    int pages = 0;
    bool blank = false;
};
