// SPDX-License-Identifier: MIT
#pragma once
#include "batchoptions.h"

#include <ostream>

// A batch run on a hex, triangle or circle grid, or from a maze document:
// the same run as the square's (one line per maze, the same exit statuses)
// over the grid maze, written as PNG pictures, graphs, maze documents, PDF
// and SVG pages.
class GridRun {
public:
    static int run(const BatchOptions &options, std::ostream &out, std::ostream &err);
    // Whether the file names a maze document rather than a BMP maze file:
    // anything that does not begin as a BMP does.
    static bool isDocument(const std::string &path);
};
