#pragma once
#include "pagerule.h"
#include "paperchoice.h"

#include <QPainter>
#include <QString>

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

    // Adds a page of the maze as it is now; false when the device refused it.
    bool addPage(const Tavolix &maze, Paper paper, Orientation orientation, bool answer, const QString &title);
    // Adds the chosen pages of the maze: the maze page, then the answer page.
    bool addPages(const Tavolix &maze, const PaperChoice &choice);
    // Ends the painting; the pages are complete on the device.
    void end();
    int pageCount() const { return pages; }

private:
    QPagedPaintDevice &device;
    QPainter painter;
    int pages = 0;
};
