// SPDX-License-Identifier: MIT
#include "pageframe.h"

#include <QPageSize>

#include <array>

namespace {
// Works out one book page from a sheet, a bleed and a gutter. The constructor settles the written
// page, the bleed and both margins in points, and the other methods only read them. trimMm and
// liveMm give them in millimetres measured down from the top-left corner, while boxes writes them
// in PDF points measured up from the bottom. The gutter table feeds the inside margin through
// gutterInches.
struct Gutter {
    int upTo; // pages
    double inches;
};
constexpr std::array<Gutter, 4> gutters = {{{150, 0.375}, {300, 0.5}, {500, 0.625}, {700, 0.75}}};
constexpr double widestGutter = 0.875;

// A number for a PDF: as many decimals as it needs, at most four.
QByteArray pdfNumber(double value)
{
    QByteArray text = QByteArray::number(value, 'f', 4);
    // With four decimals there is always a point to stop at, so 842.0000 becomes "842." and then
    // "842", and 100 keeps its own zeros.
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    // A tiny negative value such as -0.00001 rounds to "-0.0000" and would end as "-0".
    return text == "-0" ? QByteArray("0") : text;
}

QByteArray box(const char *name, double left, double bottom, double right, double top)
{
    return QByteArray(name) + " [" + pdfNumber(left) + ' ' + pdfNumber(bottom) + ' ' + pdfNumber(right) + ' ' +
           pdfNumber(top) + "]\n";
}
}

double PageFrame::gutterInches(int pages)
{
    // The first row that reaches the page count wins, so the rows must stay in rising order: 150
    // pages give 0.375, 151 give 0.5, and 701 fall through to the widest.
    for (const Gutter &g : gutters)
        if (pages <= g.upTo)
            return g.inches;
    return widestGutter;
}

PageFrame::PageFrame(const PaperSheet &sheet, Orientation orientation, bool withBleed, bool gutter, int pageNumber,
                     int pages)
    : sheet(sheet), orientation(orientation)
{
    bleed = withBleed ? sheet.bleed() : 0;
    const QSizeF trim = sheet.pointsAs(orientation);
    page = QSizeF(trim.width() + 2 * bleed, trim.height() + 2 * bleed);
    margin = sheet.margin;
    inside = margin + (gutter ? gutterInches(pages) * PaperSheet::pointsPerInch : 0);
    boundLeft = pageNumber % 2 == 1;
}

QRectF PageFrame::trimMm() const
{
    constexpr double mm = PaperSheet::pointsPerMm;
    return QRectF(bleed / mm, bleed / mm, (page.width() - 2 * bleed) / mm, (page.height() - 2 * bleed) / mm);
}

QRectF PageFrame::liveMm() const
{
    constexpr double mm = PaperSheet::pointsPerMm;
    // Starting from the trimmed page keeps the bleed out of the margins; the right and bottom
    // edges move inward by negative amounts.
    const QRectF trim = trimMm();
    const double left = (boundLeft ? inside : margin) / mm, right = (boundLeft ? margin : inside) / mm;
    return trim.adjusted(left, margin / mm, -right, -margin / mm);
}

QPageLayout PageFrame::deviceLayout() const
{
    // The size is taken upright because QPageLayout turns it itself for landscape; a size already
    // turned would be turned twice. The bleed is equal on all sides, so it can be added before the
    // turn.
    const QSizeF trim = sheet.pointsAs(Orientation::Portrait);
    PaperSheet whole = sheet;
    whole.width = trim.width() + 2 * bleed;
    whole.height = trim.height() + 2 * bleed;
    return QPageLayout(whole.pageSize(),
                       orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

QByteArray PageFrame::boxes(double writtenHeight) const
{
    const double bottom = writtenHeight - page.height();
    QByteArray text = box("/MediaBox", 0, bottom, page.width(), writtenHeight);
    text += box("/TrimBox", bleed, bottom + bleed, page.width() - bleed, writtenHeight - bleed);
    // The written page already includes the bleed, so this box equals the media box.
    if (bleed > 0)
        text += box("/BleedBox", 0, bottom, page.width(), writtenHeight);
    return text;
}
