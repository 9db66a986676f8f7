// SPDX-License-Identifier: MIT
#include "puzzlebook.h"

#include "gridrecord.h"
#include "mazepage.h"
#include "pageframe.h"
#include "pagegrid.h"
#include "tavolix.h"
#include "wallpen.h"

#include <QCoreApplication>
#include <QPainter>

namespace {
// Sets mazes and their answers onto the pages of a PDF book. Each maze goes through add with its
// index k, which draws it, or puts streams pressed beforehand, into the place the plan gives it.
// Maze sheets are written as soon as they are full, while answer sheets wait in answerSheets until
// finish writes them behind the mazes. Mazes must therefore be added in rising order of k, with
// finish last. Once error() has something to say, add and finish refuse to go on.
BookPlan::Parts partsOf(const BookSettings &s)
{
    BookPlan::Parts parts;
    parts.mazes = s.mazes;
    parts.perPage = s.perPage;
    parts.answersPerPage = s.answersPerPage;
    // Each kind is tested against the wish for the other alone, so any other value of pages turns
    // both on.
    parts.mazePages = s.pages != PagesWanted::Answer;
    parts.answerPages = s.pages != PagesWanted::Maze;
    parts.titlePage = s.titlePage;
    parts.divider = s.divider;
    parts.evenPages = s.evenPages;
    return parts;
}

// One line of text in a box of the page, as a title is set.
void paintLine(QPainter &painter, const QRectF &box, double letters, const QString &text)
{
    PageLayout line;
    line.title = box;
    line.titleLetters = letters;
    MazePage::paintTitle(painter, line, text);
}

// The page number, in the middle of the bottom margin.
constexpr double numberLine = 5.0, numberLetters = 3.5;
}

PuzzleBook::PuzzleBook(const std::string &path, const BookSettings &given, double extentWidth, double extentHeight)
    : settings(given), pages(partsOf(given)), book(path)
{
    // Only a maze wider than high turns the page; a square one stays portrait.
    orientation = settings.orientation != Orientation::Auto ? settings.orientation
                  : extentWidth > extentHeight             ? Orientation::Landscape
                                                            : Orientation::Portrait;
    // Without an explicit wish, a book of a single page carries no number.
    numbered = settings.pageNumbers.value_or(pages.pageCount() > 1);
    // The title page is written before any maze because sheets enter the book in page order. It
    // needs the orientation set above, which frame() reads.
    if (settings.titlePage)
        addWordsPage(1,
                     settings.title.isEmpty() ? QCoreApplication::translate("PuzzleBook", "迷路") : settings.title,
                     QCoreApplication::translate("PuzzleBook", "迷路 %1 問").arg(settings.mazes));
}

// Keeps the first reason, since later failures tend to follow from it, and returns false so that a
// caller can return the call itself.
bool PuzzleBook::fail(const std::string &why)
{
    if (reason.empty())
        reason = why;
    return false;
}

const std::string &PuzzleBook::error() const
{
    return reason.empty() ? book.error() : reason;
}

QString PuzzleBook::label(int k) const
{
    // A sole maze goes by the title alone, which may be empty, unless numbering was asked for.
    // Otherwise k counts from 0: with startNumber 5, maze 2 is labelled 7.
    if (settings.mazes == 1 && !settings.numberEachMaze)
        return settings.title;
    const QString number = QString::number(settings.startNumber + k);
    return settings.title.isEmpty() ? number : settings.title + QLatin1Char(' ') + number;
}

QString PuzzleBook::answerLabel(int k) const
{
    const QString answer = PaperChoice::pageTitle(label(k), true);
    // The reference is left out when there is no maze page to name, or when the pages show no
    // numbers to find it by.
    if (pages.mazePage(k) == 0 || !numbered)
        return answer;
    //: An answer's label: the maze's title and number with "（答）", then the page the maze is on.
    return QCoreApplication::translate("PuzzleBook", "%1 %2ページ").arg(answer).arg(pages.mazePage(k));
}

PageFrame PuzzleBook::frame(int page) const
{
    // Placing a maze and writing its sheet both ask here with the same page number, so the two
    // work on the same geometry.
    return PageFrame(settings.sheet, orientation, settings.bleed, settings.gutter, page, pages.pageCount());
}

// Both pressed() and place() take their layout from here, so streams made ahead fit the place that
// their sheet later gives them. slot counts from 0 and must be below the number of places;
// writtenHeight is a second result.
PageLayout PuzzleBook::placed(double extentWidth, double extentHeight, int page, int slot, int perPage, bool answer,
                              double &writtenHeight) const
{
    const PageFrame on = frame(page);
    const QList<QRectF> places = PageGrid::places(on.liveMm(), perPage);
    // An answer gets no name line, even when the mazes have one.
    const bool sole = perPage == 1, named = settings.nameLine && !answer;
    // A shared place's name line is as much smaller as its label.
    const double nameShare = sole ? 1.0 : PageGrid::sharedLine / PageGrid::soleLine;
    PageLayout layout = PageGrid::place(places[slot], extentWidth, extentHeight,
                                        sole ? PageGrid::soleLine : PageGrid::sharedLine,
                                        sole ? PageGrid::soleLetters : PageGrid::sharedLetters,
                                        named ? PageRule::nameLine * nameShare : 0,
                                        named ? PageRule::nameText * nameShare : 0);
    WallPen::set(layout, settings.wallPoints);
    layout.answerStyle = settings.answerStyle;
    writtenHeight = PdfBook::writtenHeight(on.deviceLayout());
    return layout;
}

// Draws first and records afterwards, so a failed draw leaves the sheet as it was.
bool PuzzleBook::place(const Draw &draw, double extentWidth, double extentHeight, Sheet &sheet, int page, int slot,
                       int perPage, bool answer, const QString &text)
{
    double writtenHeight = 0;
    const PageLayout layout = placed(extentWidth, extentHeight, page, slot, perPage, answer, writtenHeight);
    const std::optional<PdfBook::Drawn> drawn = draw(layout, writtenHeight, answer);
    if (!drawn)
        return false;
    sheet.page = page;
    sheet.streams.more << drawn->walls;
    // A negative number stands for no answer stream.
    if (answer && drawn->answer >= 0)
        sheet.streams.more << drawn->answer;
    // addSheet pairs places and labels by index, so the two lists must grow together.
    sheet.places << layout;
    sheet.labels << text;
    return true;
}

// Makes the streams of maze k for its maze page and its answer page. It changes no member, and a
// side the book does not print stays empty.
PuzzleBook::Pressed PuzzleBook::pressed(double extentWidth, double extentHeight, int k, const Press &press) const
{
    Pressed pressed;
    const BookPlan::Parts &parts = pages.parts();
    double writtenHeight = 0;
    if (parts.mazePages) {
        const PageLayout layout = placed(extentWidth, extentHeight, pages.mazePage(k), pages.mazePlace(k),
                                         parts.perPage, false, writtenHeight);
        pressed.maze = press(layout, writtenHeight, false);
    }
    if (parts.answerPages) {
        const PageLayout layout = placed(extentWidth, extentHeight, pages.answerPage(k), pages.answerPlace(k),
                                         parts.answersPerPage, true, writtenHeight);
        pressed.answer = press(layout, writtenHeight, true);
    }
    return pressed;
}

// Reads only the settings and the plan, so mazes can be pressed in any order, as long as they are
// added in theirs.
PuzzleBook::Pressed PuzzleBook::press(const Tavolix &maze, int k) const
{
    return pressed(maze.width, maze.height, k, [&](const PageLayout &layout, double writtenHeight, bool answer) {
        return PdfBook::press(maze, layout, writtenHeight, answer);
    });
}

PuzzleBook::Pressed PuzzleBook::press(const GridRecord &record, int k) const
{
    const GridTopology topology(record.spec);
    const GridGeometry geometry(topology);
    // The size comes from the geometry, as a grid's extent need not equal its count of cells. The
    // same extents have to be given to add with the result.
    return pressed(geometry.extentX(), geometry.extentY(), k,
                   [&](const PageLayout &layout, double writtenHeight, bool answer) {
                       return PdfBook::press(record, layout, writtenHeight, answer);
                   });
}

// The extents must be those used for pressing: the layout is worked out from them again, and the
// sheet's labels are painted by it.
bool PuzzleBook::add(const Pressed &pressed, int k, double extentWidth, double extentHeight)
{
    return add(k, extentWidth, extentHeight, [&](const PageLayout &, double, bool withAnswer) {
        // The layout and height are ignored because the streams were already made for them. A side
        // that is empty although the book prints it makes add return false.
        const std::optional<PdfBook::Pressed> &streams = withAnswer ? pressed.answer : pressed.maze;
        return streams ? book.put(*streams) : std::nullopt;
    });
}

bool PuzzleBook::addSheet(const Sheet &sheet)
{
    const PageFrame on = frame(sheet.page);
    // A copy, because the page boxes are added to it while the sheet itself is const.
    PdfUpdate::PageStreams streams = sheet.streams;
    streams.boxes = on.boxes(PdfBook::writtenHeight(on.deviceLayout()));
    const bool number = numbered;
    return book.addSheet(on.deviceLayout(), streams, [&](QPainter &painter) {
        for (qsizetype i = 0; i < sheet.places.size(); ++i)
            MazePage::paintTitle(painter, sheet.places[i], sheet.labels[i]);
        if (number) {
            const QRectF live = on.liveMm(), trim = on.trimMm();
            // Halfway down the bottom margin: with the trim ending at 297 and a margin of 20, the
            // middle is 287 and the number's box runs from 284.5 to 289.5.
            const double middle = trim.bottom() - on.marginMm() / 2;
            paintLine(painter, QRectF(live.left(), middle - numberLine / 2, live.width(), numberLine), numberLetters,
                      QString::number(sheet.page));
        }
    });
}

// With both texts empty this makes the blank page. These pages carry no number, though they count
// as pages.
bool PuzzleBook::addWordsPage(int page, const QString &words, const QString &under)
{
    const PageFrame on = frame(page);
    PdfUpdate::PageStreams streams;
    streams.boxes = on.boxes(PdfBook::writtenHeight(on.deviceLayout()));
    return book.addSheet(on.deviceLayout(), streams, [&](QPainter &painter) {
        const QRectF live = on.liveMm();
        // Letters are 16 mm high at most and shrink on low pages: a live height of 80 gives 10.
        // The first line's box is 1.5 times that high and the second starts at twice it, which
        // leaves half a letter height between them.
        const double big = std::min(16.0, live.height() / 8), top = live.top() + live.height() / 3;
        if (!words.isEmpty())
            paintLine(painter, QRectF(live.left(), top, live.width(), big * 1.5), big, words);
        if (!under.isEmpty())
            paintLine(painter, QRectF(live.left(), top + big * 2, live.width(), big), big / 2, under);
    });
}

bool PuzzleBook::add(const Tavolix &maze, int k)
{
    return add(k, maze.width, maze.height, [&](const PageLayout &placed, double writtenHeight, bool withAnswer) {
        return book.draw(maze, placed, writtenHeight, withAnswer);
    });
}

bool PuzzleBook::add(int k, double extentWidth, double extentHeight, const Draw &draw)
{
    // After a failure nothing more is placed, so the first error remains the one reported.
    if (!error().empty())
        return false;
    const BookPlan::Parts &parts = pages.parts();
    if (parts.mazePages) {
        if (!place(draw, extentWidth, extentHeight, mazeSheet, pages.mazePage(k), pages.mazePlace(k), parts.perPage,
                   false, label(k)))
            return false;
        // A sheet is written when its last place is filled or the last maze is in: 6 mazes at 4 a
        // page write at k = 3 and k = 5. The sheet is then emptied for the next page.
        if ((pages.mazePlace(k) == parts.perPage - 1 || k == parts.mazes - 1)) {
            if (!addSheet(mazeSheet))
                return false;
            mazeSheet = Sheet();
        }
    }
    if (parts.answerPages) {
        // The first place of an answer page opens its sheet; the later ones rely on last() being
        // that same sheet, which is why k must not jump about.
        if (pages.answerPlace(k) == 0)
            answerSheets.append(Sheet());
        if (!place(draw, extentWidth, extentHeight, answerSheets.last(), pages.answerPage(k), pages.answerPlace(k),
                   parts.answersPerPage, true, answerLabel(k)))
            return false;
    }
    return true;
}

bool PuzzleBook::finish()
{
    if (!error().empty())
        return false;
    // Sheets are normally written by add; one is left here only when fewer mazes came than were
    // planned.
    if (!mazeSheet.places.isEmpty() && !addSheet(mazeSheet))
        return false;
    if (pages.hasDivider() && !addWordsPage(pages.divider(), QCoreApplication::translate("PuzzleBook", "答え"), {}))
        return false;
    for (const Sheet &sheet : answerSheets)
        if (!addSheet(sheet))
            return false;
    // The blank page takes the number pageCount(), so it has to follow all the answers, and the
    // book is closed only after it.
    if (pages.blankAdded() && !addWordsPage(pages.pageCount(), {}, {}))
        return false;
    return book.finish();
}
