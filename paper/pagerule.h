#pragma once
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

// The sheets a maze is printed on: the six papers of the size dialog's presets.
enum class Paper { Auto, A3, B4, A4, B5, A5, Postcard };
enum class Orientation { Auto, Portrait, Landscape };

// Where everything goes on one page, in millimetres from the page's top-left corner.
struct PageLayout {
    Paper paper = Paper::A4;                    // never Auto
    Orientation orientation = Orientation::Portrait; // never Auto
    QSizeF page;    // as it lies, after the orientation
    QRectF maze;    // the grid's outer lines (the middle of the frame's walls)
    double cell = 0; // millimetres a cell
    QRectF title;   // the title line above the maze; empty without a title
    double titleLetters = 0; // height of the title's letters, from the top of its line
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

    // The page for a width x height grid. Auto paper: the preset whose grid is
    // the maze's, either way round, else A4. Auto orientation: landscape when
    // the maze is wider than high. The maze lies where it would without a
    // title; a title only adds its line above it.
    static PageLayout layout(int width, int height, Paper paper, Orientation orientation, bool withTitle);

    // Portrait size of the paper, millimetres (Auto counts as A4).
    static QSizeF paperSize(Paper paper);
    static double margin(Paper paper);
    static QPageSize::PageSizeId pageSizeId(Paper paper);

    // The names the batch tool takes: "auto", "a3", "b4", "a4", "b5", "a5", "postcard".
    static std::optional<Paper> paperNamed(const QString &name);
    static std::optional<Orientation> orientationNamed(const QString &name);
};
