// SPDX-License-Identifier: MIT
#pragma once
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <string>

// The sheets a maze is printed on: the six papers of the size dialog's
// presets, then the US papers and the print-on-demand trims in inches
// (8 x 10, 7 x 10, 6 x 9, 5.5 x 8.5; 8.5 x 11 is Letter), which Auto never chooses.
enum class Paper { Auto, A3, B4, A4, B5, A5, Postcard, Letter, Legal, Tabloid, Trim8x10, Trim7x10, Trim6x9, Trim55x85 };
enum class Orientation { Auto, Portrait, Landscape };
// How big the maze is printed: fitted to the paper inside its margins, or at
// its true size, one millimetre a cell.
enum class PaperScale { Fit, True };
// How the answer is drawn: a red line, or for black-and-white interiors a
// bold black one or a dashed one.
enum class AnswerStyle { Red, Black, Dashed };

// Where everything goes on one page, in millimetres from the page's top-left corner.
struct PageLayout {
    Paper paper = Paper::A4;                    // never Auto
    Orientation orientation = Orientation::Portrait; // never Auto
    QSizeF page;    // as it lies, after the orientation
    QRectF maze;    // the grid's outer lines (the middle of the frame's walls)
    double cell = 0; // millimetres a cell
    QRectF title;   // the title line above the maze; empty without a title
    double titleLetters = 0; // height of the title's letters, from the top of its line
    // The line for the solver's name and the date, between the title and the
    // maze; empty without one. It keeps its room on an answer page, whose
    // maze lies as the maze page's, but is written on the maze page only.
    QRectF nameLine;
    double nameLetters = 0;
    // False only at true size, when the maze overruns the paper's margins:
    // such a page is refused, never printed.
    bool fits = true;
    // The pens, in cells: walls a fifth of a cell and the answer two fifths
    // (MazePage's), unless a book asks for others.
    double wall = 0.2;
    double answer = 0.4;
    AnswerStyle answerStyle = AnswerStyle::Red;
    // What of the maze is drawn, in millimetres on the page: all of it when
    // empty; a poster's sheet shows its own part of the maze.
    QRectF clip;
};

// The rule of the page. The presets of the size dialog are the papers less
// their margin at one millimetre a cell, so a maze made at a preset size
// prints at exactly 1 mm a cell on that paper, with or without a title: the
// title stands in the space above the maze, which is at least the top margin.
class PageRule {
public:
    // The tallest title line, its letters and the gap under them.
    static constexpr double titleLine = 10.0;
    static constexpr double titleText = 6.0;
    // Of the space above the maze the title line takes at most this part, so
    // that it keeps clear of the paper's edge, where printers cannot print.
    static constexpr double titleShare = 2.0 / 3.0;
    // The name line and its letters.
    static constexpr double nameLine = 8.0;
    static constexpr double nameText = 4.5;

    // The page for a width x height grid. Auto paper: the preset whose grid is
    // the maze's, either way round, else A4. Auto orientation: landscape when
    // the maze is wider than high. Fitted, the maze fills the paper inside
    // its margins as far as it can; at true size it is 1 mm a cell. Either
    // way it is centred on the page, where it would be without a title; a
    // title only adds its line above it. A name line asked for goes between
    // the title and the maze: fitted, the maze shrinks to leave its room
    // under the top margin; at true size the lines share the space above it.
    static PageLayout layout(int width, int height, Paper paper, Orientation orientation, bool withTitle,
                             PaperScale scale = PaperScale::Fit, bool withNameLine = false);
    // The same for a grid whose extent in cell units need not be whole (the
    // hexagons, triangles and circles): auto paper is A4.
    static PageLayout layoutExtent(double width, double height, Paper paper, Orientation orientation,
                                   bool withTitle, PaperScale scale = PaperScale::Fit, bool withNameLine = false);
    // Why a maze cannot be printed at true size on the paper: "at 1 mm a
    // cell a 300 x 300 maze does not fit portrait A4, which has room for
    // 170 x 257 cells"; empty when it can.
    static std::string trueSizeRefusal(int width, int height, Paper paper, Orientation orientation);
    // The same for a grid's extent in cell units, the maze named as given
    // ("hex 200 x 150 maze"):
    // "at 1 mm a cell a hex 200 x 150 maze (200.5 x 130.2 mm) does not fit
    // landscape A4, which has room for 257 x 170 mm".
    static std::string trueSizeRefusalExtent(double width, double height, const std::string &maze, Paper paper,
                                             Orientation orientation);

    // Portrait size of the paper, millimetres (Auto counts as A4).
    static QSizeF paperSize(Paper paper);
    static double margin(Paper paper);
    // Its name in messages: "A4", "postcard" (Auto counts as A4).
    static const char *paperShown(Paper paper);
    static QPageSize::PageSizeId pageSizeId(Paper paper);
    // The paper as Qt's printer and PDF writer take it (a trim by its size in inches).
    static QPageSize pageSize(Paper paper);
    // Measured in inches: the US papers and the trims.
    static bool inInches(Paper paper);
    // The paper of a size a printer was given, either way round; empty for a size none of them has.
    static std::optional<Paper> paperOf(const QPageSize &size);

    // The names the batch tool takes: "auto", "a3", "b4", "a4", "b5", "a5", "postcard".
    static std::optional<Paper> paperNamed(const QString &name);
    static std::optional<Orientation> orientationNamed(const QString &name);
};
