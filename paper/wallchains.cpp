// SPDX-License-Identifier: MIT
#include "wallchains.h"

#include <cmath>
#include <numbers>
#include <unordered_map>

namespace {
// End points computed for two neighbouring cells agree to far better than
// this; rounded to it they are one key.
constexpr double keyUnit = 1e-5;

std::uint64_t keyOf(GridPoint p)
{
    const auto part = [](double v) { return std::uint64_t(std::uint32_t(std::int32_t(std::llround(v / keyUnit)))); };
    return part(p.x) << 32 | part(p.y);
}

double degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}
}

double WallChains::sweep(const GridSide &side)
{
    double turn = std::remainder(side.angleTo - side.angleFrom, 2 * std::numbers::pi);
    return turn;
}

GridSide WallChains::reversed(const GridSide &side)
{
    GridSide r = side;
    std::swap(r.from, r.to);
    std::swap(r.angleFrom, r.angleTo);
    return r;
}

GridPoint WallChains::middle(const GridSide &side)
{
    if (!side.arc)
        return {(side.from.x + side.to.x) / 2, (side.from.y + side.to.y) / 2};
    const double a = side.angleFrom + sweep(side) / 2;
    return {side.centre.x + side.radius * std::sin(a), side.centre.y - side.radius * std::cos(a)};
}

void WallChains::append(QPainterPath &path, const GridSide &side)
{
    if (!side.arc) {
        path.lineTo(side.to.x, side.to.y);
        return;
    }
    // Qt counts angles anticlockwise from 3 o'clock; the grid clockwise from 12.
    const QRectF box(side.centre.x - side.radius, side.centre.y - side.radius, 2 * side.radius, 2 * side.radius);
    path.arcTo(box, 90 - degrees(side.angleFrom), -degrees(sweep(side)));
}

QPainterPath WallChains::path() const
{
    std::unordered_multimap<std::uint64_t, std::size_t> at;
    at.reserve(2 * sides.size());
    for (std::size_t k = 0; k < sides.size(); ++k) {
        at.emplace(keyOf(sides[k].from), k);
        at.emplace(keyOf(sides[k].to), k);
    }
    std::vector<bool> used(sides.size(), false);
    QPainterPath path;
    const auto walk = [&](std::size_t first, GridPoint start) {
        path.moveTo(start.x, start.y);
        const std::uint64_t startKey = keyOf(start);
        std::uint64_t here = startKey;
        for (std::size_t k = first; k != sides.size();) {
            used[k] = true;
            const GridSide side = keyOf(sides[k].from) == here ? sides[k] : reversed(sides[k]);
            append(path, side);
            here = keyOf(side.to);
            if (here == startKey) {
                path.closeSubpath();
                return;
            }
            k = sides.size();
            const auto [b, e] = at.equal_range(here);
            for (auto it = b; it != e; ++it)
                if (!used[it->second]) {
                    k = it->second;
                    break;
                }
        }
    };
    // Odd ends first: a chain from one runs to another, or to a dead end.
    for (std::size_t k = 0; k < sides.size(); ++k) {
        for (const GridPoint end : {sides[k].from, sides[k].to}) {
            if (used[k])
                break;
            if (at.count(keyOf(end)) % 2 == 1)
                walk(k, end);
        }
    }
    for (std::size_t k = 0; k < sides.size(); ++k)
        if (!used[k])
            walk(k, sides[k].from);
    return path;
}
