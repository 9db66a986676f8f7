// SPDX-License-Identifier: MIT
#include "pagerule.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {
// Holds the paper tables and computes where a maze and the lines above it go on a page. The small
// lookups read a row through sheetOf, so a paper's size, margin and names come from one place.
// layout settles an Auto paper and hands over to layoutExtent, which does all the geometry. The
// true-size refusals run the same layout and turn a false fits into a message, so the message and
// the printed page follow the same test.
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

// Measured in inches, with margins of half an inch; Auto never takes them.
constexpr std::array<Sheet, 7> inchSheets = {{
    {Paper::Letter, "letter", "Letter", 215.9, 279.4, 12.7, QPageSize::Letter},
    {Paper::Legal, "legal", "Legal", 215.9, 355.6, 12.7, QPageSize::Legal},
    {Paper::Tabloid, "tabloid", "Tabloid", 279.4, 431.8, 12.7, QPageSize::Tabloid},
    {Paper::Trim8x10, "8x10in", "8 x 10 in", 203.2, 254, 12.7, QPageSize::Custom},
    {Paper::Trim7x10, "7x10in", "7 x 10 in", 177.8, 254, 12.7, QPageSize::Custom},
    {Paper::Trim6x9, "6x9in", "6 x 9 in", 152.4, 228.6, 12.7, QPageSize::Custom},
    {Paper::Trim55x85, "5.5x8.5in", "5.5 x 8.5 in", 139.7, 215.9, 12.7, QPageSize::Custom},
}};

const Sheet &sheetOf(Paper paper)
{
    for (const Sheet &s : sheets)
        if (s.paper == paper)
            return s;
    for (const Sheet &s : inchSheets)
        if (s.paper == paper)
            return s;
    // The fallback is found by position, so A4 must stay the third row of sheets.
    return sheets[2]; // Auto: A4
}

// The preset grid of a sheet, landscape: the paper less its margin, in millimetres.
bool presetGrid(const Sheet &s, int width, int height)
{
    // A4 with its margin of 20 gives 297 - 40 = 257 by 210 - 40 = 170 cells. Both ways round count
    // as the same preset.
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

const char *PageRule::paperShown(Paper paper)
{
    return sheetOf(paper).shown;
}

QPageSize::PageSizeId PageRule::pageSizeId(Paper paper)
{
    return sheetOf(paper).id;
}

QPageSize PageRule::pageSize(Paper paper)
{
    const Sheet &s = sheetOf(paper);
    // The trims share the Custom id, which carries no size, so they are built from their
    // measurements: 152.4 / 25.4 = 6 by 228.6 / 25.4 = 9 inches.
    if (s.id != QPageSize::Custom)
        return QPageSize(s.id);
    return QPageSize(QSizeF(s.shortSide / 25.4, s.longSide / 25.4), QPageSize::Inch, QString::fromLatin1(s.shown),
                     QPageSize::ExactMatch);
}

bool PageRule::inInches(Paper paper)
{
    return std::any_of(inchSheets.begin(), inchSheets.end(), [paper](const Sheet &s) { return s.paper == paper; });
}

std::optional<Paper> PageRule::paperOf(const QPageSize &size)
{
    // Within a point either way round: a printer may know a paper by its size alone.
    const QSizeF given = size.size(QPageSize::Point);
    // The id settles a match at once for papers Qt knows. Custom is left out of that test because
    // any custom size would otherwise match the first trim; trims are matched by their dimensions
    // only.
    const auto near = [&](const Sheet &s) {
        const QSizeF own = pageSize(s.paper).size(QPageSize::Point);
        const auto close = [](const QSizeF &a, const QSizeF &b) {
            return std::abs(a.width() - b.width()) < 1 && std::abs(a.height() - b.height()) < 1;
        };
        return (s.id != QPageSize::Custom && size.id() == s.id) || close(given, own) || close(given, own.transposed());
    };
    // The first match wins, so the metric papers take precedence over those in inches.
    for (const Sheet &s : sheets)
        if (near(s))
            return s.paper;
    for (const Sheet &s : inchSheets)
        if (near(s))
            return s.paper;
    return std::nullopt;
}

PageLayout PageRule::layout(int width, int height, Paper paper, Orientation orientation, bool withTitle,
                           PaperScale scale, bool withNameLine)
{
    Paper chosen = paper;
    // Only an exact preset grid selects another paper: 257 x 380 picks A3, from 297 - 40 by 420 -
    // 40, while 257 x 379 stays on A4. The inch sheets are not searched.
    if (paper == Paper::Auto) {
        chosen = Paper::A4;
        for (const Sheet &s : sheets)
            if (presetGrid(s, width, height)) {
                chosen = s.paper;
                break;
            }
    }
    return layoutExtent(width, height, chosen, orientation, withTitle, scale, withNameLine);
}

PageLayout PageRule::layoutExtent(double width, double height, Paper paper, Orientation orientation,
                                  bool withTitle, PaperScale scale, bool withNameLine)
{
    PageLayout page;
    page.paper = paper != Paper::Auto ? paper : Paper::A4;
    // The comparison is strict, so a square maze under Auto comes out portrait.
    page.orientation = orientation != Orientation::Auto ? orientation
                       : width > height                 ? Orientation::Landscape
                                                        : Orientation::Portrait;
    const Sheet &s = sheetOf(page.paper);
    page.page = page.orientation == Orientation::Landscape ? QSizeF(s.longSide, s.shortSide)
                                                           : QSizeF(s.shortSide, s.longSide);

    const double roomWidth = page.page.width() - 2 * s.margin;
    const double roomHeight = page.page.height() - 2 * s.margin;
    // A fitted maze leaves the name line its room under the top margin.
    const double band = withNameLine && scale == PaperScale::Fit ? nameLine : 0;
    // The smaller ratio keeps both directions inside the margins. A 257 x 170 grid on landscape A4
    // gives 1 mm a cell; with a name line the height allows only (170 - 8) / 170, about 0.95. The
    // floor of 1 guards the division against an empty extent.
    page.cell = std::min(roomWidth / std::max(width, 1.0), (roomHeight - band) / std::max(height, 1.0));
    if (scale == PaperScale::True) {
        page.cell = 1.0;
        // Only true size can overrun, since a fitted cell is derived from the room; in that case
        // fits keeps its default of true.
        page.fits = width <= roomWidth && height <= roomHeight;
    }

    const double mazeWidth = page.cell * width, mazeHeight = page.cell * height;
    // Adding the band to the page height moves the centre down by half of it, which centres the
    // maze in the room left under the name line. On landscape A4 a maze 162 high starts at (210 +
    // 8 - 162) / 2 = 28, the margin of 20 plus the band of 8.
    page.maze = QRectF((page.page.width() - mazeWidth) / 2, (page.page.height() + band - mazeHeight) / 2, mazeWidth,
                       mazeHeight);
    if (withTitle && !withNameLine) {
        // With 20 mm above the maze the line gets its full 10. With 10 mm, as on a postcard filled
        // to its margins, it gets 6.67, and the letters shrink in proportion from 6 to 4.
        const double line = std::min(titleLine, titleShare * page.maze.top());
        page.title = QRectF(s.margin, page.maze.top() - line, roomWidth, line);
        page.titleLetters = line * (titleText / titleLine);
    } else if (withNameLine) {
        // The lines above the maze, smaller together when they would take more than their share there.
        const double wanted = nameLine + (withTitle ? titleLine : 0);
        // One factor scales both lines, so they keep their proportions. At true size with 20 mm
        // above the maze, a title and a name line want 18 but may take 13.33, so shrink is about
        // 0.74. A fitted maze starting at 28 leaves 18.67 and nothing shrinks.
        const double shrink = std::min(1.0, titleShare * page.maze.top() / wanted);
        // The lines are stacked upward from the maze: the name line touches it, and the title
        // rests on the name line, so this rectangle must be set before the title's.
        page.nameLine = QRectF(s.margin, page.maze.top() - nameLine * shrink, roomWidth, nameLine * shrink);
        page.nameLetters = nameText * shrink;
        if (withTitle) {
            page.title = QRectF(s.margin, page.nameLine.top() - titleLine * shrink, roomWidth, titleLine * shrink);
            page.titleLetters = titleText * shrink;
        }
    }
    return page;
}

namespace {
// "at 1 mm a cell a <maze> does not fit portrait A4, which has room for 170 x 257 <unit>".
std::string refusal(const PageLayout &page, const std::string &maze, const char *unit)
{
    // The layout has already replaced Auto, so the message names the paper and orientation really
    // used. The room is cut to whole numbers: the 190.5 mm across portrait Letter is shown as 190.
    const Sheet &s = sheetOf(page.paper);
    return "at 1 mm a cell a " + maze + " does not fit " +
           (page.orientation == Orientation::Landscape ? "landscape " : "portrait ") + s.shown +
           ", which has room for " + std::to_string(int(page.page.width() - 2 * s.margin)) + " x " +
           std::to_string(int(page.page.height() - 2 * s.margin)) + " " + unit;
}

// Millimetres to a tenth, without a ".0".
std::string millimetres(double mm)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", mm);
    std::string shown = text;
    // The length test keeps the unsigned subtraction from wrapping; 200.0 becomes "200" and 130.2
    // stays as it is.
    if (shown.size() > 2 && shown.compare(shown.size() - 2, 2, ".0") == 0)
        shown.resize(shown.size() - 2);
    return shown;
}
}

std::string PageRule::trueSizeRefusal(int width, int height, Paper paper, Orientation orientation)
{
    // No title is asked for because it does not affect whether the maze fits.
    const PageLayout page = layout(width, height, paper, orientation, false, PaperScale::True);
    if (page.fits)
        return std::string();
    return refusal(page, std::to_string(width) + " x " + std::to_string(height) + " maze", "cells");
}

std::string PageRule::trueSizeRefusalExtent(double width, double height, const std::string &maze, Paper paper,
                                            Orientation orientation)
{
    const PageLayout page = layoutExtent(width, height, paper, orientation, false, PaperScale::True);
    if (page.fits)
        return std::string();
    return refusal(page, maze + " (" + millimetres(width) + " x " + millimetres(height) + " mm)", "mm");
}

std::optional<Paper> PageRule::paperNamed(const QString &name)
{
    // Auto has no row in the tables, so it needs its own test. Names are compared exactly,
    // capitals included.
    if (name == QLatin1String("auto"))
        return Paper::Auto;
    // Only the metric table is searched, so "letter" gives an empty result.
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
    // An empty result means an unknown name, which a caller can tell apart from a valid "auto".
    return std::nullopt;
}
