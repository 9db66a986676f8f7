// SPDX-License-Identifier: MIT
#pragma once
#include "shapemask.h"

#include <QImage>

// Which pixels of a picture are the figure, and the cells it covers. A
// picture with transparency is the figure where it is opaque. Any other is
// split in two by a luminance threshold taken from the picture itself
// (Otsu's: the one that best separates its two kinds of pixel); the ground
// is the light side unless three quarters of the picture's edge is dark, so
// a pink drawing on white paper and a white one on black both stand out. A
// picture with less than `leastContrast` between its two sides has no
// figure and ground of its own: its dark half is the figure, as a plain
// grey level would say.
// The ground that a closed outline shuts off from the picture's edge
// belongs to the figure: a heart drawn as a black line is a whole heart.
// A pixel between the figure's level and the ground's counts in part, so a
// cell is inside when the figure covers at least half of it. Inverted, the
// picture's cells change places after that: inside ones go out and outside
// ones in.
class PictureFill {
public:
    enum class Judged { ByAlpha, DarkOnLight, LightOnDark };
    static constexpr int leastContrast = 24;

    // `picture` (Format_ARGB32) at least columns x rows pixels; the mask is
    // columns x rows cells in reading order.
    static ShapeMask cells(const QImage &picture, int columns, int rows, bool invert, Judged &judged);

    // How much each pixel is figure before the filling, 0 to 255.
    static std::vector<std::uint8_t> figure(const QImage &picture, Judged &judged);
    // Makes whole figure every pixel of `figure` (width x height) under half
    // figure that cannot reach the edge through other such pixels, stepping
    // left, right, up and down.
    static void fillEnclosed(std::vector<std::uint8_t> &figure, int width, int height);
};
