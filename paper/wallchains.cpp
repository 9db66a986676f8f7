// SPDX-License-Identifier: MIT
#include "wallchains.h"

#include "penorder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace {
// End points computed for two neighbouring cells agree to far better than
// this; rounded to it they are one key.
constexpr double keyUnit = 1e-5;

std::uint64_t keyOf(GridPoint p)
{
    const auto part = [](double v) { return std::uint64_t(std::uint32_t(std::int32_t(std::llround(v / keyUnit)))); };
    return part(p.x) << 32 | part(p.y);
}

}

double WallChains::sweep(const GridSide &side)
{
    // The remainder of a turn under half a turn is the turn itself, to the
    // last bit; the maths library's is slow.
    const double turn = side.angleTo - side.angleFrom;
    if (std::abs(turn) <= std::numbers::pi)
        return turn;
    return std::remainder(turn, 2 * std::numbers::pi);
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
    appendArc(path, side.centre, side.radius, side.angleFrom, sweep(side));
}

void WallChains::appendArc(QPainterPath &path, GridPoint centre, double radius, double from, double turn)
{
    // At most a quarter turn a curve: a cubic then strays from the circle by
    // less than three ten-thousandths of its radius.
    const int pieces = std::max(1, int(std::ceil(std::abs(turn) / (std::numbers::pi / 2) - 1e-9)));
    const double step = turn / pieces, k = 4.0 / 3.0 * std::tan(step / 4) * radius;
    // A point at angle a, clockwise from 12 o'clock, and the direction the circle runs there.
    const auto at = [&](double a) { return QPointF(centre.x + radius * std::sin(a), centre.y - radius * std::cos(a)); };
    const auto along = [](double a) { return QPointF(std::cos(a), std::sin(a)); };
    for (int i = 0; i < pieces; ++i) {
        const double a0 = from + step * i, a1 = from + step * (i + 1);
        const QPointF p0 = at(a0), p3 = at(a1);
        path.cubicTo(p0 + k * along(a0), p3 - k * along(a1), p3);
    }
}

bool WallChains::continues(const GridSide &last, const GridSide &next)
{
    if (last.arc != next.arc)
        return false;
    if (last.arc)
        return keyOf(last.centre) == keyOf(next.centre) && std::abs(last.radius - next.radius) < keyUnit &&
               (sweep(last) > 0) == (sweep(next) > 0);
    const double ax = last.to.x - last.from.x, ay = last.to.y - last.from.y;
    const double bx = next.to.x - next.from.x, by = next.to.y - next.from.y;
    return std::abs(ax * by - ay * bx) < keyUnit * std::hypot(ax, ay) * std::hypot(bx, by) && ax * bx + ay * by > 0;
}

QPainterPath WallChains::path() const
{
    const std::vector<QPainterPath> all = strokes(sides.size() + 1);
    return all.empty() ? QPainterPath() : all.front();
}

std::vector<QPainterPath> WallChains::strokes(std::size_t maxPieces) const
{
    // Each side under both its end points, sorted by point: a sixth of the
    // memory of a hash multimap of the same, on a million sides.
    std::vector<std::pair<std::uint64_t, std::size_t>> at;
    at.reserve(2 * sides.size());
    for (std::size_t k = 0; k < sides.size(); ++k) {
        at.emplace_back(keyOf(sides[k].from), k);
        at.emplace_back(keyOf(sides[k].to), k);
    }
    std::sort(at.begin(), at.end());
    const auto sidesAt = [&](std::uint64_t point) {
        const auto first = std::lower_bound(at.begin(), at.end(), std::pair{point, std::size_t(0)});
        auto last = first;
        while (last != at.end() && last->first == point)
            ++last;
        return std::pair{first, last};
    };
    std::vector<bool> used(sides.size(), false);
    // The chains, found first and drawn after in the pen's order: each the
    // sides it walks, 2k for side k as it is, 2k + 1 for it reversed.
    std::vector<std::size_t> walked;
    std::vector<std::size_t> chainStart{0};
    std::vector<char> closed; // a loop back to its first point
    const auto oriented = [&](std::size_t entry) {
        return entry % 2 ? reversed(sides[entry / 2]) : sides[entry / 2];
    };
    const auto walk = [&](std::size_t first, GridPoint start) {
        const std::uint64_t startKey = keyOf(start);
        std::uint64_t here = startKey;
        bool loop = false;
        for (std::size_t k = first; k != sides.size();) {
            used[k] = true;
            const bool back = keyOf(sides[k].from) != here;
            walked.push_back(2 * k + (back ? 1 : 0));
            const GridSide last = back ? reversed(sides[k]) : sides[k];
            here = keyOf(last.to);
            if (here == startKey) {
                loop = true;
                break;
            }
            // Straight on where the walls allow, else the first wall left.
            k = sides.size();
            const auto [b, e] = sidesAt(here);
            for (auto it = b; it != e; ++it) {
                if (used[it->second])
                    continue;
                if (k == sides.size())
                    k = it->second;
                const GridSide &s = sides[it->second];
                if (continues(last, keyOf(s.from) == here ? s : reversed(s))) {
                    k = it->second;
                    break;
                }
            }
        }
        chainStart.push_back(walked.size());
        closed.push_back(loop);
    };
    // Odd ends first: a chain from one runs to another, or to a dead end.
    for (std::size_t k = 0; k < sides.size(); ++k) {
        for (const GridPoint end : {sides[k].from, sides[k].to}) {
            if (used[k])
                break;
            if (const auto [b, e] = sidesAt(keyOf(end)); (e - b) % 2 == 1)
                walk(k, end);
        }
    }
    for (std::size_t k = 0; k < sides.size(); ++k)
        if (!used[k])
            walk(k, sides[k].from);

    const std::size_t chains = chainStart.size() - 1;
    std::vector<QPointF> firsts, lasts;
    firsts.reserve(chains);
    lasts.reserve(chains);
    for (std::size_t c = 0; c < chains; ++c) {
        const GridPoint from = oriented(walked[chainStart[c]]).from, to = oriented(walked[chainStart[c + 1] - 1]).to;
        firsts.emplace_back(from.x, from.y);
        lasts.emplace_back(to.x, to.y);
    }
    std::vector<QPainterPath> out;
    QPainterPath path;
    std::size_t inPath = 0;
    // The run being drawn: sides that go straight on (along one line, or
    // round one circle the same way) are one line or one arc, drawn when the
    // run ends.
    GridSide run, last; // last: the run's last side, whose way the next must go on
    double runTurn = 0;
    bool running = false;
    const auto endRun = [&] {
        if (!running)
            return;
        if (inPath == maxPieces) {
            // A full stroke ends; the chain goes on in the next from here.
            const QPointF here = path.currentPosition();
            out.push_back(path);
            path = QPainterPath();
            path.moveTo(here);
            inPath = 0;
        }
        if (run.arc)
            appendArc(path, run.centre, run.radius, run.angleFrom, runTurn);
        else
            path.lineTo(run.to.x, run.to.y);
        ++inPath;
        running = false;
    };
    for (const int chain : PenOrder::order(firsts, lasts)) {
        const bool back = chain < 0;
        const std::size_t c = std::size_t(back ? ~chain : chain);
        const std::size_t begin = chainStart[c], end = chainStart[c + 1];
        const QPointF start = back ? lasts[c] : firsts[c];
        path.moveTo(start);
        const std::size_t strokesBefore = out.size();
        for (std::size_t n = 0; n < end - begin; ++n) {
            const std::size_t entry = walked[back ? end - 1 - n : begin + n];
            // Walked backwards, each side turns round too.
            const GridSide side = oriented(back ? entry ^ 1 : entry);
            if (running && continues(last, side)) {
                run.to = side.to;
                runTurn += sweep(side);
            } else {
                endRun();
                run = side;
                runTurn = sweep(side);
                running = true;
            }
            last = side;
        }
        endRun();
        if (closed[c] && out.size() == strokesBefore)
            path.closeSubpath();
    }
    if (inPath > 0)
        out.push_back(path);
    return out;
}
