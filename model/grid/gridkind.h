// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// The kinds of grid a maze can be grown on.
enum class GridKind : std::uint8_t { Square, Hex, Triangle, Circle };

// The names files, the graph export and the command line use: "square",
// "hex", "triangle", "circle".
// Calls f.template operator()<K>() for K the given kind, for the code
// written once a kind so that its neighbours are worked out, not looked up.
template <class F>
decltype(auto) onGridKind(GridKind kind, F &&f)
{
    switch (kind) {
    case GridKind::Hex:
        return f.template operator()<GridKind::Hex>();
    case GridKind::Triangle:
        return f.template operator()<GridKind::Triangle>();
    case GridKind::Circle:
        return f.template operator()<GridKind::Circle>();
    case GridKind::Square:
        break;
    }
    return f.template operator()<GridKind::Square>();
}

std::string_view gridKindName(GridKind kind);
std::optional<GridKind> gridKindFromName(std::string_view name);

// The size of a grid: width and height in cells for the square, hex and
// triangle kinds (10 to 1000 each way), the number of rings for the circle
// (5 to 500, the centre cell counting as ring 0).
struct GridSpec {
    GridKind kind = GridKind::Square;
    int width = 0;
    int height = 0;
    int rings = 0;

    static constexpr int minSide = 10;
    static constexpr int maxSide = 1000;
    static constexpr int minRings = 5;
    static constexpr int maxRings = 500;

    static GridSpec planar(GridKind kind, int width, int height) { return {kind, width, height, 0}; }
    static GridSpec circle(int rings) { return {GridKind::Circle, 0, 0, rings}; }
    // Within the limits above for its kind.
    bool valid() const;
    bool operator==(const GridSpec &) const = default;
};
