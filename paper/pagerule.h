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
};

// The rule of the page. The presets of the size dialog are the papers less
// their margin at one millimetre a cell, so a maze made at a preset size
// prints at exactly 1 mm a cell on that paper.
class PageRule {
public:
    // Height of the title line, text and the gap under it.
    static constexpr double titleLine = 10.0;
    // The title's letters, from the top of the line.
    static constexpr double titleText = 6.0;

    // The page for a width x height grid. Auto paper: the preset whose grid is
    // the maze's, either way round, else A4. Auto orientation: landscape when
    // the maze is wider than high.
    static PageLayout layout(int width, int height, Paper paper, Orientation orientation, bool withTitle);

    // Portrait size of the paper, millimetres (Auto counts as A4).
    static QSizeF paperSize(Paper paper);
    static double margin(Paper paper);
    static QPageSize::PageSizeId pageSizeId(Paper paper);

    // The names the batch tool takes: "auto", "a3", "b4", "a4", "b5", "a5", "postcard".
    static std::optional<Paper> paperNamed(const QString &name);
    static std::optional<Orientation> orientationNamed(const QString &name);
};
