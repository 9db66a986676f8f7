// SPDX-License-Identifier: MIT
#pragma once
#include "gridrecord.h"

#include <QImage>

#include <string>

// The maze as a PNG picture, for every grid kind (the square's BMP picture
// stays as it is): white, the walls antialiased in black, on the answer
// picture the answer in red, with a margin of one cell all round.
class GridPicture {
public:
    // Pixels a cell unit: as many as keep the picture's longer side near
    // 2,400 pixels, from 4 to 24.
    static int pixelsPerCell(double extentX, double extentY);
    static QImage render(const GridRecord &record, bool answer);
    // Writes the UTF-8 path whole or not at all; false with a reason.
    static bool write(const std::string &path, const GridRecord &record, bool answer, std::string &error);
};
