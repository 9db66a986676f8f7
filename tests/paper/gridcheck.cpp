// SPDX-License-Identifier: MIT
#include "gridcheck.h"

#include "griddrawing.h"
#include "modelgrid.h"
#include "wallchains.h"

#include <algorithm>

// Rebuilds the drawing from the record, works out for each side of each inside cell whether a wall
// belongs there, and compares that with one pixel at the side's middle. An empty string means that
// all agreed; a page without any side to probe is reported too.
std::string wallFaults(const QImage &page, double dotsPerInch, const GridRecord &record, const PageLayout &layout)
{
    const GridTopology topo(record.spec);
    const GridGeometry geometry(topo);
    const GridDrawing drawing(geometry, record);
    std::string faults;
    int probed = 0;
    GridSide sides[GridGeometry::maxSides];
    for (std::uint32_t i = 0; i < topo.cellCount(); ++i) {
        if (record.outside[i])
            continue;
        const int n = geometry.sides(i, sides);
        for (int k = 0; k < n; ++k) {
            const GridSide &side = sides[k];
            // The test for no neighbour must come first, as that value is no index into the
            // outside cells.
            const bool edge = side.neighbour == GridTopology::none || record.outside[side.neighbour];
            const bool opening = (i == record.entrance && k == drawing.entranceSide()) ||
                                 (i == record.exit && k == drawing.exitSide());
            // The slot, not k, picks the bit: with passages 5 (binary 101), slot 2 is open and
            // slot 1 walled.
            const bool wall = edge ? !opening : !(record.passages[i] >> side.slot & 1);
            const GridPoint m = WallChains::middle(side);
            const double mm = dotsPerInch / 25.4;
            const QPoint at(int((layout.maze.left() + m.x * layout.cell) * mm),
                            int((layout.maze.top() + m.y * layout.cell) * mm));
            const int grey = qGray(page.pixel(at));
            ++probed;
            // Greys from 81 to 199 fail either way. After eight faults no more are added.
            if ((wall ? grey > 80 : grey < 200) && std::count(faults.begin(), faults.end(), '\n') < 8)
                faults += "cell " + std::to_string(i) + " side " + std::to_string(k) +
                          (wall ? " has no wall\n" : " is walled\n");
        }
    }
    return probed > 0 ? faults : "nothing probed";
}
