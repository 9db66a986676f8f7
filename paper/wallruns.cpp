// SPDX-License-Identifier: MIT
#include "wallruns.h"

#include "tavolix.h"
#include "wallsides.h"

#include "penorder.h"

#include <QPoint>

WallRuns::WallRuns(const Tavolix &maze) : WallRuns(WallSides(maze)) {}

WallRuns::WallRuns(const WallSides &sides) : W(sides.width()), H(sides.height())
{
    lineStart.reserve(std::size_t(W) + H + 3);
    for (int j = 0; j <= H; ++j) {
        lineStart.push_back(int(runs.size()));
        sides.horizontalLine(j).eachRun(W, [&](int from, int to) { runs.push_back({j, from, to}); });
    }

    // Vertical lines x = i, read row by row, as the words lie; a run is known
    // when it ends, so the runs are sorted by line afterwards.
    std::vector<Run> ended;
    std::vector<int> openSince(std::size_t(W) + 1, -1), perLine(std::size_t(W) + 1, 0);
    const auto end = [&](int i, int y) {
        ended.push_back({i, openSince[i], y});
        ++perLine[i];
        openSince[i] = -1;
    };
    for (int y = 0; y < H; ++y) {
        const WallSides::RowSides row = sides.rowSides(y);
        for (int i = 0; i <= W; ++i) {
            const bool wall = row.wall(i);
            if (wall && openSince[i] < 0)
                openSince[i] = y;
            else if (!wall && openSince[i] >= 0)
                end(i, y);
        }
    }
    for (int i = 0; i <= W; ++i)
        if (openSince[i] >= 0)
            end(i, H);
    std::vector<int> next(std::size_t(W) + 1);
    int at = int(runs.size());
    for (int i = 0; i <= W; ++i) {
        lineStart.push_back(at);
        next[i] = at;
        at += perLine[i];
    }
    lineStart.push_back(at);
    runs.resize(std::size_t(at));
    // Runs of one line ended in order down the line, and keep that order.
    for (const Run &r : ended)
        runs[std::size_t(next[r.line]++)] = r;
}

Polylines WallRuns::polylines() const
{
    const int n = runCount(), firstVertical = lineStart[H + 1];
    const auto ends = [&](int r, QPoint &a, QPoint &b) {
        const Run &run = runs[r];
        if (r < firstVertical) {
            a = QPoint(run.from, run.line);
            b = QPoint(run.to, run.line);
        } else {
            a = QPoint(run.line, run.from);
            b = QPoint(run.line, run.to);
        }
    };
    const auto otherEnd = [&](int r, QPoint p) {
        QPoint a, b;
        ends(r, a, b);
        return p == a ? b : a;
    };
    // A corner holds at most one end of a horizontal run (two would have been
    // one run) and one of a vertical run.
    const auto corner = [&](QPoint p) { return std::size_t(p.y()) * (W + 1) + p.x(); };
    std::vector<int> horizontalEnd(std::size_t(W + 1) * (H + 1), -1), verticalEnd(horizontalEnd.size(), -1);
    for (int r = 0; r < n; ++r) {
        QPoint a, b;
        ends(r, a, b);
        std::vector<int> &at = r < firstVertical ? horizontalEnd : verticalEnd;
        at[corner(a)] = r;
        at[corner(b)] = r;
    }
    const auto joined = [&](int r, QPoint p) { return (r < firstVertical ? verticalEnd : horizontalEnd)[corner(p)]; };

    Polylines lines;
    lines.points.reserve(std::size_t(2 * n));
    std::vector<char> drawn(std::size_t(n), 0);
    for (int first = 0; first < n; ++first) {
        if (drawn[first])
            continue;
        // Back up to the chain's first run; a closed chain starts here.
        QPoint a, b;
        ends(first, a, b);
        int r = first;
        QPoint p = a;
        for (;;) {
            const int before = joined(r, p);
            if (before < 0)
                break;
            if (before == first) {
                r = first;
                p = a;
                break;
            }
            p = otherEnd(before, p);
            r = before;
        }
        lines.points.push_back(p);
        for (;;) {
            drawn[r] = 1;
            p = otherEnd(r, p);
            lines.points.push_back(p);
            const int next = joined(r, p);
            if (next < 0 || drawn[next])
                break;
            r = next;
        }
        lines.starts.push_back(lines.points.size());
    }
    return lines;
}

Polylines WallRuns::ordered() const
{
    return PenOrder::order(polylines());
}

QPainterPath WallRuns::chains() const
{
    const std::vector<QPainterPath> all = strokes(runCount() + 1);
    return all.empty() ? QPainterPath() : all.front();
}

std::vector<QPainterPath> WallRuns::strokes(int maxRuns) const
{
    // As the PDF's own walls: a stroke ends after maxRuns runs, and the next
    // one goes on from there.
    const Polylines lines = ordered();
    std::vector<QPainterPath> out;
    QPainterPath path;
    int inPath = 0;
    for (int k = 0; k < lines.count(); ++k) {
        const std::size_t begin = lines.starts[std::size_t(k)], end = lines.starts[std::size_t(k) + 1];
        path.moveTo(lines.points[begin]);
        for (std::size_t p = begin + 1; p < end; ++p) {
            path.lineTo(lines.points[p]);
            if (++inPath == maxRuns) {
                out.push_back(path);
                path = QPainterPath();
                inPath = 0;
                if (p + 1 < end)
                    path.moveTo(lines.points[p]);
            }
        }
    }
    if (inPath > 0)
        out.push_back(path);
    return out;
}
