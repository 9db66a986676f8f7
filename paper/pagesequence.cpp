// SPDX-License-Identifier: MIT
#include "pagesequence.h"

#include "mazepage.h"
#include "posterpages.h"
#include "tavolix.h"

#include <QPagedPaintDevice>

// Puts pages one after another on a paged device through a single painter. Each way of adding a
// page passes through beginPage, which sets the page's layout and starts it, and then paints in
// millimetres between a save and a restore. The painter begins with the first page and stays
// active until end, so the device must outlive the sequence. A false result means that a page was
// not added; the pages before it remain.
QPageLayout PageSequence::deviceLayout(const PageLayout &layout)
{
    // A PDF writer's origin is inside its margins, hence none; a printer in
    // full page mode starts at the paper's corner whatever margins it keeps.
    return QPageLayout(PageRule::pageSize(layout.paper),
                       layout.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

bool PageSequence::beginPage(const QPageLayout &wanted)
{
    // Set before the page begins, so that it applies to this page; a printer
    // refuses any change once it prints, so only a real change is asked for.
    if (!device.pageLayout().isEquivalentTo(wanted))
        device.setPageLayout(wanted);
    // Beginning the painter opens the first page by itself, so newPage is called only from the
    // second on. The count rises only on success, so after a failed begin the next call tries to
    // begin again.
    if (pages == 0) {
        if (!painter.begin(&device))
            return false;
    } else if (!device.newPage()) {
        return false;
    }
    ++pages;
    return true;
}

bool PageSequence::addPage(const Tavolix &maze, Paper paper, Orientation orientation, bool answer,
                           const QString &title, PaperScale scale, bool withNameLine)
{
    const PageLayout layout =
        PageRule::layout(maze.width, maze.height, paper, orientation, !title.isEmpty(), scale, withNameLine);
    // The fit is tested first, so a maze that is too large does not use up a page.
    if (!layout.fits || !beginPage(deviceLayout(layout)))
        return false;
    // The painter is shared by all pages, so its state is restored to keep one page's scale and
    // pens from carrying over to the next.
    painter.save();
    MazePage::toMillimetres(painter);
    MazePage::paint(painter, maze, layout, answer, title);
    painter.restore();
    return true;
}

bool PageSequence::addTitlePage(const PageLayout &layout, const QString &title,
                                const std::function<void(QPainter &, const QList<QRectF> &)> &more)
{
    // Unlike addPage for a maze, this does not look at layout.fits; the caller decides that.
    if (!beginPage(deviceLayout(layout)))
        return false;
    painter.save();
    MazePage::toMillimetres(painter);
    const QList<QRectF> words = MazePage::paintTitle(painter, layout, title);
    // Calling an empty std::function would throw, and more is empty by default.
    if (more)
        more(painter, words);
    painter.restore();
    return true;
}

bool PageSequence::addPage(const QPageLayout &page, const std::function<void(QPainter &)> &paint)
{
    if (!beginPage(page))
        return false;
    painter.save();
    MazePage::toMillimetres(painter);
    // This is called without a test, so paint must hold a function.
    paint(painter);
    painter.restore();
    return true;
}

bool PageSequence::addPages(const Tavolix &maze, const PaperChoice &choice)
{
    // One plan serves both the maze and the answer, so their sheets are divided alike. Its fit is
    // checked before eachPage, so a poster that does not fit adds no sheets.
    if (choice.tiles.several()) {
        const PosterPlan plan(maze.width, maze.height, choice.paper, choice.orientation, choice.scale, choice.tiles);
        return plan.fits() && choice.eachPage([&](bool answer, const QString &title) {
                   return PosterPages::add(*this, maze, plan, answer, title);
               });
    }
    // eachPage stops at the first page that fails; a maze page already added stays on the device
    // when its answer page fails.
    return choice.eachPage([&](bool answer, const QString &title) {
        return addPage(maze, choice.paper, choice.orientation, answer, title, choice.scale, choice.nameLine);
    });
}

void PageSequence::end()
{
    // The test makes a second call harmless, which matters because the destructor calls end too,
    // and covers a sequence that never began a page.
    if (painter.isActive())
        painter.end();
}

bool PageSequence::addPaintedPage(const PageLayout &layout, const std::function<void(QPainter &)> &paint)
{
    return addPage(deviceLayout(layout), paint);
}
