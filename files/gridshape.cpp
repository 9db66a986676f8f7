// SPDX-License-Identifier: MIT
#include "gridshape.h"

#include "pictureshape.h"
#include "textshape.h"

#include <algorithm>
#include <cmath>

namespace {
// For example, an extent of 7.5 at two pixels a unit gives 15 pixels, and 8.0000000001 at one
// pixel a unit gives 8 and not 9. The lower limit of 1 keeps at least one pixel for clamping to.
int rasterSide(double extent, GridKind kind)
{
    // The extents of the square and the circle are whole; a hair of rounding
    // must not add a column of pixels to them.
    return std::max(1, int(std::ceil(extent * GridShape::pixelsPerUnit(kind) - 1e-9)));
}

// The raster's entry under each cell's centre; empty when the raster is not
// rasterWidth x rasterHeight.
template <class T>
std::vector<T> underCentres(const std::vector<T> &raster, const GridGeometry &geometry)
{
    const int w = GridShape::rasterWidth(geometry), h = GridShape::rasterHeight(geometry);
    const double scale = GridShape::pixelsPerUnit(geometry.topology().kind());
    // The raster is read by computed index, so one of any other size is turned away before the
    // loop.
    if (raster.size() != std::size_t(w) * std::size_t(h))
        return {};
    const std::uint32_t n = geometry.topology().cellCount();
    std::vector<T> cells(n);
    for (std::uint32_t c = 0; c < n; ++c) {
        const GridPoint p = geometry.centre(c);
        // The cast cuts down to the pixel holding the centre: at two pixels a unit, a centre at
        // (1.25, 0.5) reads pixel (2, 1). The clamp keeps a centre on or past the edge within the
        // raster.
        const int x = std::clamp(int(p.x * scale), 0, w - 1), y = std::clamp(int(p.y * scale), 0, h - 1);
        cells[c] = raster[std::size_t(y) * std::size_t(w) + std::size_t(x)];
    }
    return cells;
}

// An empty raster goes through with the reason untouched, since the step that drew it has already
// given one. A new reason is set only when there was a raster but no cell came out inside.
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

// A raster of the wrong size and one that marks no cell both come back empty, so callers need only
// one test.
ShapeMask GridShape::sample(const ShapeMask &raster, const GridGeometry &geometry)
{
    ShapeMask cells = underCentres(raster, geometry);
    if (!shapeMask::anyInside(cells))
        return {};
    return cells;
}

// Unlike sample(), this does not look at what was found: a result that is -1 throughout still
// comes back with one entry a cell.
std::vector<std::int32_t> GridShape::sampleLetters(const std::vector<std::int32_t> &raster,
                                                   const GridGeometry &geometry)
{
    return underCentres(raster, geometry);
}

// The reason is overwritten on success too, with whatever the refusal then says.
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
    // With an empty raster the refusal from shapeFromPicture() stands. Only a picture that was
    // read but covers no centre gets its refusal here, from the local reason.
    if (!raster.empty() && cells.empty())
        refusal = PictureRefusal(PictureRefusal::Other, reason);
    return cells;
}

// The letters are sampled all the same and then dropped.
ShapeMask GridShape::fromText(const std::string &text, const std::string &fontFamily, const GridGeometry &geometry,
                              std::string &reason)
{
    std::vector<std::int32_t> letters;
    return fromText(text, fontFamily, geometry, letters, reason);
}

ShapeMask GridShape::fromText(const std::string &text, const std::string &fontFamily, const GridGeometry &geometry,
                              std::vector<std::int32_t> &letters, std::string &reason)
{
    const TextShape shape = TextShape::draw(text, fontFamily, rasterWidth(geometry), rasterHeight(geometry));
    // Has to come before sampled(), which replaces the reason only when the text was drawn but
    // missed every centre.
    reason = shape.reason();
    ShapeMask cells = sampled(shape.inside, geometry, reason, "the text");
    // Tied to the sampled cells and not to the drawn text, so that letters from an earlier call
    // never remain beside an empty shape.
    letters = cells.empty() ? std::vector<std::int32_t>{} : sampleLetters(shape.letters, geometry);
    return cells;
}
