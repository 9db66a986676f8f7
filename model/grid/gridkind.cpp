// SPDX-License-Identifier: MIT
#include "gridkind.h"

namespace {
// Indexed by GridKind's value, so the order must be that of the enum.
constexpr std::string_view kindNames[] = {"square", "hex", "triangle", "circle"};
}

std::string_view gridKindName(GridKind kind)
{
    return kindNames[std::size_t(kind)];
}

std::optional<GridKind> gridKindFromName(std::string_view name)
{
    // Only an exact match counts: "Hex" gives nullopt.
    for (std::size_t k = 0; k < std::size(kindNames); ++k)
        if (kindNames[k] == name)
            return GridKind(k);
    return std::nullopt;
}

// The sizes a kind does not use must be 0: a circle with a width is invalid even when its rings
// fit.
bool GridSpec::valid() const
{
    switch (kind) {
    case GridKind::Square:
    case GridKind::Hex:
    case GridKind::Triangle:
        return rings == 0 && width >= minSide && width <= maxSide && height >= minSide && height <= maxSide;
    case GridKind::Circle:
        return width == 0 && height == 0 && rings >= minRings && rings <= maxRings;
    }
    return false;
}
