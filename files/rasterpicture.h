// SPDX-License-Identifier: MIT
#pragma once
#include "picturerefusal.h"

#include <QImage>
#include <QSize>

class QImageReader;

// A raster picture (PNG, JPEG, GIF, BMP, ...) read for a shape in a width x
// height grid: decoded scaled down to at most pixelsPerCell pixels a cell side,
// and to at most maxPixels in all, which is plenty to see a drawn line and
// keeps an 8000 x 6000 photo well inside Qt's allocation limit (JPEG and
// PNG scale while they decode); never scaled up. A file that ends early is
// refused, as is a picture that Qt would have to read whole past its
// allocation limit, naming it.
class RasterPicture {
public:
    static constexpr int pixelsPerCell = 4;
    static constexpr qint64 maxPixels = qint64(2048) * 2048;

    // The cells a picture of the given size covers in the grid, centred.
    static QSize cellsOf(const QSize &picture, int width, int height);
    // The size to decode a picture of `natural` size at for `cells`.
    static QSize decodeSize(const QSize &natural, const QSize &cells);
    // The picture upright in Format_ARGB32, at least one pixel for each of
    // its cells, or a null image and the refusal.
    static QImage read(QImageReader &reader, int width, int height, PictureRefusal &refusal);
};
