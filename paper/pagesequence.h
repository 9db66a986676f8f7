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
    // Without walls, the pages are painted all but their walls, which the
    // caller adds to the device's output itself.
    explicit PageSequence(QPagedPaintDevice &device, bool walls = true) : device(device), walls(walls) {}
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
    const bool walls;
    QPainter painter;
    int pages = 0;
};
