// SPDX-License-Identifier: MIT
#pragma once
#include "booksettings.h"
#include "mazefarmcore.h"
#include "puzzlebook.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class GridMaze;
class Tavolix;

// A puzzle book of many mazes grown from one grid's roads and shape, on the
// square grid or any other: the mazes grow, and are drawn for their places
// in the book, in several threads (MazeFarm or GridMazeFarm,
// PuzzleBook::press); the pages are written here in order, so that the book
// is the same for any number of threads. The grid is only read when the run
// starts. A run stopped or failed before finish() leaves no file and the old
// one as it was.
class BookRun {
public:
    // settings.mazes is the count; wanted(k) the grade of maze k (from 0), 0 for none.
    BookRun(const std::string &path, const BookSettings &settings, const Tavolix &roads, std::uint32_t firstSeed,
            const std::function<int(int k)> &wanted, int jobs);
    BookRun(const std::string &path, const BookSettings &settings, const GridMaze &roads, std::uint32_t firstSeed,
            const std::function<int(int k)> &wanted, int jobs);
    ~BookRun();

    // Adds the next maze to the book, waiting for it at most `wait`. The maze
    // added (the caller's until the next call); null with ready false when it
    // is not grown yet, with ready true once every maze is added, when
    // stopped, and when the book failed (error()).
    const MazeFarmCore::Grown *addNext(std::chrono::milliseconds wait, bool &ready);
    int added() const { return count; }
    // After the last maze: the rest of the pages, and the file put in place.
    bool finish();
    // No more mazes: the threads end soon and the file is not written.
    void stop() { farm->stop(); }
    const std::string &error() const { return book.error(); }
    const BookPlan &plan() const { return book.plan(); }

    // The settings of a book of mazes of this size: the sheet follows their
    // size when it is left to the book (the page rule's Auto paper), for a
    // grid of whole cells and for one whose extent in cell units need not be
    // whole.
    static BookSettings fitted(BookSettings settings, int width, int height);
    static BookSettings fittedExtent(BookSettings settings, double width, double height);

private:
    PuzzleBook book;
    double extentWidth, extentHeight;
    int count = 0;
    // Last, so that the threads, which press into the book's places, end first.
    std::unique_ptr<MazeFarmCore> farm;
};
