// SPDX-License-Identifier: MIT
#pragma once
#include "cellword.h"

#include <QRgb>

#include <cstdint>

class RoadPicture;

// The shape, the entrance and the exit as marks in the maze file. Roads are
// dark pixels; the marks are three light colours of the standard 16-colour
// table, matched exactly, so that reading the roads alone finds no road in
// them and no drawing of roads has them by chance:
//   an outside cell      all four of its pixels magenta (255, 0, 255);
//   the entrance cell    its cell pixel (2x, 2y) and its corner pixel
//                        (2x + 1, 2y + 1) cyan (0, 255, 255);
//   the exit cell        the same two pixels yellow (255, 255, 0).
// Smoothing blends a road's colour with the paper, which never gives a pure
// mix of two full channels, and a palette's odd colours show up in single
// corner pixels, never on a whole cell or on a cell pixel and its corner
// together. A colour that marks more than one cell as the entrance (or the
// exit) is a picture's own colour, not a mark: then no cell is chosen. A
// picture whose every cell would be outside has no shape either.
class CellMarks {
public:
    enum : std::uint8_t { none = 0, outside = 1, entrance = 2, exit = 3 };
    static constexpr QRgb outsideColour = qRgb(255, 0, 255);
    static constexpr QRgb entranceColour = qRgb(0, 255, 255);
    static constexpr QRgb exitColour = qRgb(255, 255, 0);

    // The mark that a pixel of exactly this colour makes, or none.
    static std::uint8_t markOf(int red, int green, int blue);

    // Sets OUTSIDE, ENTRANCE and EXIT in the w x h words as the picture (at
    // least 2w x 2h pixels) marks them, and takes the roads off every outside
    // cell together with their facing bits on its neighbours.
    static void apply(const RoadPicture &picture, CellWord *cells, int w, int h);
};
