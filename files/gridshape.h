// SPDX-License-Identifier: MIT
#pragma once
#include "modelgrid.h"
#include "picturerefusal.h"
#include "shapemask.h"

#include <cstdint>
#include <string>
#include <vector>

// A shape from a picture or a text for a grid of any kind: one entry a cell
// in the grid's reading order, 1 inside, as GridMaze::applyShape takes it.
// The picture or the text is fitted, by the rules of pictureshape.h and
// textshape.h, into a raster laid over the grid's extent, pixelsPerUnit()
// pixels to a cell unit, and each cell is inside where the pixel under its
// centre is. On the square grid that raster is the grid itself, so the shape
// is the square mask exactly. An empty result comes with the reason.
class GridShape {
public:
    // 1 on the square grid (a pixel a cell); 2 on the others, whose rows are
    // closer than a unit (hexagons, triangles) or whose cells are narrower
    // (the triangles, the inner rings), so that no two rows or neighbours of
    // cells read the same pixel.
    static int pixelsPerUnit(GridKind kind);
    // The raster's size for the grid: its extent at pixelsPerUnit, rounded up.
    static int rasterWidth(const GridGeometry &geometry);
    static int rasterHeight(const GridGeometry &geometry);

    static ShapeMask fromPicture(const std::string &path, const GridGeometry &geometry, std::string &reason);
    // The same, `invert` swapping inside and outside over the picture, with
    // the refusal's code.
    static ShapeMask fromPicture(const std::string &path, const GridGeometry &geometry, bool invert,
                                 PictureRefusal &refusal);
    static ShapeMask fromText(const std::string &text, const std::string &fontFamily, const GridGeometry &geometry,
                              std::string &reason);
    // The same, with each cell's letter in `letters` as GridMaze::shapeAsLetters
    // takes them (empty when the shape is).
    static ShapeMask fromText(const std::string &text, const std::string &fontFamily, const GridGeometry &geometry,
                              std::vector<std::int32_t> &letters, std::string &reason);
    // The cells whose centre lies on an inside pixel of a raster of
    // rasterWidth x rasterHeight (empty when no cell's does).
    static ShapeMask sample(const ShapeMask &raster, const GridGeometry &geometry);
    // Each cell's letter: the one of TextShape's letters (a raster as
    // sample() takes) under its centre, -1 for none; empty for a raster of
    // another size.
    static std::vector<std::int32_t> sampleLetters(const std::vector<std::int32_t> &raster,
                                                   const GridGeometry &geometry);
};
