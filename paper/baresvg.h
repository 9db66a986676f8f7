// SPDX-License-Identifier: MIT
#pragma once
#include "pagerule.h"

#include <QString>

#include <string>

class Tavolix;

// A maze alone as an SVG, for cutters and plotters: no page and no font. The
// drawing is the maze at the size it has on the paper (fitted, or at 1 mm a
// cell), with room around it for the answer, which goes on half a cell
// beyond the openings, and, when there is a title, a line above
// it with the title as filled outlines. The walls are one path of polylines
// in whole cells, in the pen's order (WallRuns::ordered); on an answer page
// the answer follows in red and the marks of the ends over it.
class BareSvg {
public:
    // Writes to the UTF-8 path through a temporary file that replaces the old
    // one only once it is complete. False with a reason.
    static bool write(const std::string &path, const Tavolix &maze, Paper paper, Orientation orientation, bool answer,
                      const QString &title, std::string &error, PaperScale scale = PaperScale::Fit);
};
