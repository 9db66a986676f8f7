// SPDX-License-Identifier: MIT
#include "pagerule.h"

#include <algorithm>
#include <array>

namespace {
struct Sheet {
    Paper paper;
    const char *name;
    const char *shown; // in messages
    double shortSide, longSide, margin; // millimetres
    QPageSize::PageSizeId id;
};

// B4 and B5 are the Japanese (JIS) sizes, as in the size dialog.
constexpr std::array<Sheet, 6> sheets = {{
    {Paper::A3, "a3", "A3", 297, 420, 20, QPageSize::A3},
    {Paper::B4, "b4", "B4", 257, 364, 20, QPageSize::JisB4},
    {Paper::A4, "a4", "A4", 210, 297, 20, QPageSize::A4},
    {Paper::B5, "b5", "B5", 182, 257, 15, QPageSize::JisB5},
    {Paper::A5, "a5", "A5", 148, 210, 15, QPageSize::A5},
    {Paper::Postcard, "postcard", "postcard", 100, 148, 10, QPageSize::Postcard},
}};

const Sheet &sheetOf(Paper paper)
{
    for (const Sheet &s : sheets)
        if (s.paper == paper)
            return s;
    return sheets[2]; // Auto: A4
}

// The preset grid of a sheet, landscape: the paper less its margin, in millimetres.
bool presetGrid(const Sheet &s, int width, int height)
{
    const int longCells = int(s.longSide - 2 * s.margin), shortCells = int(s.shortSide - 2 * s.margin);
    return (width == longCells && height == shortCells) || (width == shortCells && height == longCells);
}
}

QSizeF PageRule::paperSize(Paper paper)
{
    const Sheet &s = sheetOf(paper);
    return QSizeF(s.shortSide, s.longSide);
}

double PageRule::margin(Paper paper)
{
    return sheetOf(paper).margin;
}

QPageSize::PageSizeId PageRule::pageSizeId(Paper paper)
{
    return sheetOf(paper).id;
}

PageLayout PageRule::layout(int width, int height, Paper paper, Orientation orientation, bool withTitle,
                           PaperScale scale)
{
    Paper chosen = paper;
    if (paper == Paper::Auto) {
        chosen = Paper::A4;
        for (const Sheet &s : sheets)
            if (presetGrid(s, width, height)) {
                chosen = s.paper;
                break;
            }
    }
    return layoutExtent(width, height, chosen, orientation, withTitle, scale);
}

PageLayout PageRule::layoutExtent(double width, double height, Paper paper, Orientation orientation,
                                  bool withTitle, PaperScale scale)
{
    PageLayout page;
    page.paper = paper != Paper::Auto ? paper : Paper::A4;
    page.orientation = orientation != Orientation::Auto ? orientation
                       : width > height                 ? Orientation::Landscape
                                                        : Orientation::Portrait;
    const Sheet &s = sheetOf(page.paper);
    page.page = page.orientation == Orientation::Landscape ? QSizeF(s.longSide, s.shortSide)
                                                           : QSizeF(s.shortSide, s.longSide);

    const double roomWidth = page.page.width() - 2 * s.margin;
    const double roomHeight = page.page.height() - 2 * s.margin;
    page.cell = std::min(roomWidth / std::max(width, 1.0), roomHeight / std::max(height, 1.0));
    if (scale == PaperScale::True) {
        page.cell = 1.0;
        page.fits = width <= roomWidth && height <= roomHeight;
    }

    const double mazeWidth = page.cell * width, mazeHeight = page.cell * height;
    page.maze = QRectF((page.page.width() - mazeWidth) / 2, (page.page.height() - mazeHeight) / 2, mazeWidth,
                       mazeHeight);
    if (withTitle) {
        const double line = std::min(titleLine, titleShare * page.maze.top());
        page.title = QRectF(s.margin, page.maze.top() - line, roomWidth, line);
        page.titleLetters = line * (titleText / titleLine);
    }
    return page;
}

std::string PageRule::trueSizeRefusal(int width, int height, Paper paper, Orientation orientation)
{
    const PageLayout page = layout(width, height, paper, orientation, false, PaperScale::True);
    if (page.fits)
        return std::string();
    const Sheet &s = sheetOf(page.paper);
    const auto cells = [](int w, int h) { return std::to_string(w) + " x " + std::to_string(h); };
    return "at 1 mm a cell a " + cells(width, height) + " maze does not fit " +
           (page.orientation == Orientation::Landscape ? "landscape " : "portrait ") + s.shown +
           ", which has room for " + cells(int(page.page.width() - 2 * s.margin), int(page.page.height() - 2 * s.margin)) +
           " cells";
}

std::optional<Paper> PageRule::paperNamed(const QString &name)
{
    if (name == QLatin1String("auto"))
        return Paper::Auto;
    for (const Sheet &s : sheets)
        if (name == QLatin1String(s.name))
            return s.paper;
    return std::nullopt;
}

std::optional<Orientation> PageRule::orientationNamed(const QString &name)
{
    if (name == QLatin1String("auto"))
        return Orientation::Auto;
    if (name == QLatin1String("portrait"))
        return Orientation::Portrait;
    if (name == QLatin1String("landscape"))
        return Orientation::Landscape;
    return std::nullopt;
}
