// SPDX-License-Identifier: MIT
#pragma once
#include "pagerule.h"
#include "paperchoice.h"

#include <QList>
#include <QPageLayout>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class Tavolix;

// Maze pages painted one after another on a printer or a PDF writer, each
// page sized and turned by the page rule before it begins.
class PageSequence {
public:
    explicit PageSequence(QPagedPaintDevice &device) : device(device) {}
    ~PageSequence() { end(); }
    PageSequence(const PageSequence &) = delete;
    PageSequence &operator=(const PageSequence &) = delete;

    // Adds a page of the maze as it is now; false when the device refused it,
    // or at true size when the maze does not fit the paper
    // (PageRule::trueSizeRefusal says why).
    bool addPage(const Tavolix &maze, Paper paper, Orientation orientation, bool answer, const QString &title,
                 PaperScale scale = PaperScale::Fit, bool withNameLine = false);
    // Adds a page laid out for a maze with nothing on it but the title: the
    // PDF book adds the walls and the answer to the file on its own.
    // `more` paints over it, in millimetres, when given, told the boxes of
    // the title's words (MazePage::paintTitle's).
    bool addTitlePage(const PageLayout &layout, const QString &title,
                      const std::function<void(QPainter &, const QList<QRectF> &)> &more = {});
    // Adds a page of a book, of the size the device's layout gives, painted
    // by paint in millimetres from the page's top-left corner.
    bool addPage(const QPageLayout &page, const std::function<void(QPainter &)> &paint);
    // Adds a page of the layout that paint draws whole (the title too), with
    // the painter in millimetres from the page's corner.
    bool addPaintedPage(const PageLayout &layout, const std::function<void(QPainter &)> &paint);
    // Adds the chosen pages of the maze: the maze page, then the answer page.
    bool addPages(const Tavolix &maze, const PaperChoice &choice);
    // Ends the painting; the pages are complete on the device.
    void end();
    int pageCount() const { return pages; }

    // The device's page for a layout: the paper turned, no margins. Its
    // full rectangle in points is what a PDF writer states as the page's size.
    static QPageLayout deviceLayout(const PageLayout &layout);

private:
    bool beginPage(const QPageLayout &wanted);

    QPagedPaintDevice &device;
    QPainter painter;
    int pages = 0;
};
