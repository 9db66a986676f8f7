// SPDX-License-Identifier: MIT
#pragma once
#include <QRectF>
#include <QSizeF>

#include <algorithm>
#include <cstdint>
#include <vector>

// A shape for a grid: width * height bytes in reading order, 1 for a cell
// inside the maze and 0 for one outside. Empty when a shape was refused.
using ShapeMask = std::vector<std::uint8_t>;

namespace shapeMask {

// The largest rectangle of the given size's aspect that fits a width x
// height grid, centred in it.
inline QRectF fitInto(const QSizeF &size, int width, int height)
{
    const double scale = std::min(width / size.width(), height / size.height());
    const double w = std::min(double(width), size.width() * scale);
    const double h = std::min(double(height), size.height() * scale);
    return QRectF((width - w) / 2, (height - h) / 2, w, h);
}

inline bool anyInside(const ShapeMask &mask)
{
    return std::find(mask.begin(), mask.end(), std::uint8_t(1)) != mask.end();
}

} // namespace shapeMask
