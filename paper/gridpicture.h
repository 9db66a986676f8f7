// SPDX-License-Identifier: MIT
#pragma once
#include "endlabels.h"
#include "gridrecord.h"
#include "modelgrid.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QTransform>

#include <string>

class GridDrawing;

// The maze as a PNG picture, for every grid kind (the square's BMP picture
// stays as it is): white, the walls antialiased in black, on the answer
// picture the answer in red, スタート and ゴール beside the openings as on
// paper, with a margin of one cell all round the maze and round the words.
class GridPicture {
public:
    // Pixels a cell unit: as many as keep the picture's longer side near
    // 2,400 pixels, from 4 to 24.
    static int pixelsPerCell(double extentX, double extentY);
    // The words are laid out in millimetres, as on paper, for the picture
    // taken as printed at 300 dots an inch.
    static constexpr double pixelsPerMm = 300 / 25.4;

    struct Layout {
        QSize size;
        // The pixel of the grid's point (0, 0), and the pixels a cell unit.
        QPoint origin;
        int unit = 0;
        // The start and goal words, in millimetres, and where they go in pixels.
        QList<EndLabels::Label> labels;
        QTransform words;
    };
    static Layout layout(const GridGeometry &geometry, const GridDrawing &drawing);

    static QImage render(const GridRecord &record, bool answer);
    // Writes the UTF-8 path whole or not at all; false with a reason.
    static bool write(const std::string &path, const GridRecord &record, bool answer, std::string &error);
};
