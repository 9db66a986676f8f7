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
    // Whether the file is a maze document rather than a BMP maze file: JSON
    // begins with "{". Anything else is read as a BMP, which tells why not.
    static bool isDocument(const std::string &path);
};
