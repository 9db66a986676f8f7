// SPDX-License-Identifier: MIT
#include "gridshape.h"

#include "pictureshape.h"
#include "textshape.h"

#include <algorithm>
#include <cmath>

namespace {
int rasterSide(double extent, GridKind kind)
{
    // The extents of the square and the circle are whole; a hair of rounding
    // must not add a column of pixels to them.
    return std::max(1, int(std::ceil(extent * GridShape::pixelsPerUnit(kind) - 1e-9)));
}

ShapeMask sampled(const ShapeMask &raster, const GridGeometry &geometry, std::string &reason, const char *what)
{
    if (raster.empty())
        return raster;
    ShapeMask cells = GridShape::sample(raster, geometry);
    if (cells.empty())
        reason = std::string(what) + " covers the centre of no cell";
    return cells;
}
}

int GridShape::pixelsPerUnit(GridKind kind)
{
    return kind == GridKind::Square ? 1 : 2;
}

int GridShape::rasterWidth(const GridGeometry &geometry)
{
    return rasterSide(geometry.extentX(), geometry.topology().kind());
}

int GridShape::rasterHeight(const GridGeometry &geometry)
{
    return rasterSide(geometry.extentY(), geometry.topology().kind());
}

ShapeMask GridShape::sample(const ShapeMask &raster, const GridGeometry &geometry)
{
    const int w = rasterWidth(geometry), h = rasterHeight(geometry);
    const double scale = pixelsPerUnit(geometry.topology().kind());
    if (raster.size() != std::size_t(w) * std::size_t(h))
        return {};
    const std::uint32_t n = geometry.topology().cellCount();
    ShapeMask cells(n, 0);
    for (std::uint32_t c = 0; c < n; ++c) {
        const GridPoint p = geometry.centre(c);
        const int x = std::clamp(int(p.x * scale), 0, w - 1), y = std::clamp(int(p.y * scale), 0, h - 1);
        cells[c] = raster[std::size_t(y) * std::size_t(w) + std::size_t(x)];
    }
    if (!shapeMask::anyInside(cells))
        return {};
    return cells;
}

ShapeMask GridShape::fromPicture(const std::string &path, const GridGeometry &geometry, std::string &reason)
{
    PictureRefusal refusal;
    const ShapeMask cells = fromPicture(path, geometry, false, refusal);
    reason = refusal.english();
    return cells;
}

ShapeMask GridShape::fromPicture(const std::string &path, const GridGeometry &geometry, bool invert,
                                 PictureRefusal &refusal)
{
    const ShapeMask raster = shapeFromPicture(path, rasterWidth(geometry), rasterHeight(geometry), invert, refusal);
    std::string reason;
    const ShapeMask cells = sampled(raster, geometry, reason, "the picture");
    if (!raster.empty() && cells.empty())
        refusal = PictureRefusal(PictureRefusal::Other, reason);
    return cells;
}

ShapeMask GridShape::fromText(const std::string &text, const std::string &fontFamily, const GridGeometry &geometry,
                              std::string &reason)
{
    const ShapeMask raster = shapeFromText(text, fontFamily, rasterWidth(geometry), rasterHeight(geometry), reason);
    return sampled(raster, geometry, reason, "the text");
}
