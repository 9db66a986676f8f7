// SPDX-License-Identifier: MIT
#pragma once
#include "mazemeasures.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

// The measures of a finished maze on any grid, in one pass over its tree. A
// Graph names each cell's sides by slot numbers below Graph::slotsPerCell (at
// most 8) and gives:
//   std::uint32_t cells() const;  std::int64_t insideCount() const;
//   bool inside(std::uint32_t c) const;
//   std::uint32_t entrance() const, exit() const;         (inside cells)
//   unsigned passages(std::uint32_t c) const;              the slots with a passage
//   unsigned answerSteps(std::uint32_t c) const;           the slots the answer takes
//   unsigned insideSides(std::uint32_t c) const;           the slots with an inside neighbour
//   std::uint32_t through(std::uint32_t c, int slot) const;    the neighbour there
//   int backSlot(std::uint32_t c, int slot) const;         its slot leading back
//   bool onOuterWall(std::uint32_t c) const;
//   double centreX(std::uint32_t c) const, centreY(std::uint32_t c) const;
//   std::int64_t shortestKnown() const;                    0 when it must be searched
//   void prefetch(std::uint32_t c) const;                  fetch what passages(c) reads
// The maze itself is only read.
// Room the measures reuse from one maze to the next.
struct MeasureWork {
    // The side branches' cells in the order walked, with the slot back
    // towards the answer and how many cells each led on to; and the sums of
    // what lies from each place of the walk to its end.
    std::vector<std::uint32_t> cell;
    std::vector<std::uint8_t> back, children;
    std::vector<std::uint32_t> count;
};

template <class Graph>
MazeMeasures measureMaze(const Graph &g, MeasureWork &work)
{
    MazeMeasures m;
    const std::uint32_t n = g.cells();
    constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();
    const std::uint32_t from = g.entrance(), to = g.exit();
    m.insideCells = g.insideCount();

    // The answer, in order from the entrance, each cell with the slot it
    // was entered by (-1 for the entrance). Its bits form one path, so the
    // walk along them never comes back; the bound stops it in a malformed
    // maze all the same.
    struct Step {
        std::uint32_t cell;
        int back;
    };
    std::vector<Step> answer;
    for (Step here{from, -1}; answer.size() < n;) {
        answer.push_back(here);
        if (here.cell == to)
            break;
        unsigned ahead = g.answerSteps(here.cell);
        if (here.back >= 0)
            ahead &= ~(1u << here.back);
        if (ahead == 0)
            break;
        const int slot = std::countr_zero(ahead);
        here = Step{g.through(here.cell, slot), g.backSlot(here.cell, slot)};
    }
    if (answer.empty() || answer.back().cell != to)
        return m; // no answer: a maze still growing, or none at all
    m.answerCells = std::int64_t(answer.size());
    m.branchCells = m.insideCells - m.answerCells;

    m.shortestCells = g.shortestKnown();
    if (m.shortestCells == 0) {
        // Breadth first through inside cells, walls or not.
        std::vector<std::uint32_t> queue{from}, dist(n, none);
        dist[from] = 1;
        for (std::size_t k = 0; k < queue.size() && dist[to] == none; ++k) {
            const std::uint32_t c = queue[k];
            for (unsigned sides = g.insideSides(c); sides != 0; sides &= sides - 1) {
                const std::uint32_t next = g.through(c, std::countr_zero(sides));
                if (dist[next] == none) {
                    dist[next] = dist[c] + 1;
                    queue.push_back(next);
                }
            }
        }
        m.shortestCells = dist[to];
    }

    // The side branches: trees hanging off the answer, all walked at once
    // breadth first from their first cells, each cell with the slot back to
    // the cell it was reached from, so that no cell needs a mark. Many cells
    // of the queue are in hand at a time, so their words are fetched ahead
    // rather than one after the other as a walk down one branch would. The
    // queue is in the order of the answer, so each way off the answer has its
    // first cell at a known place. A cell's children follow in the queue in
    // the order of their parents, so going back from the queue's end, each
    // cell's count is one plus those of the last children not yet counted.
    // Room for every branch cell and one cell's writes beyond (see below); a
    // malformed maze with a loop stops when the room is full.
    const std::size_t room = std::size_t(std::max<std::int64_t>(m.branchCells, 0));
    const std::size_t size = room + Graph::slotsPerCell + 1;
    if (work.cell.size() < size) {
        work.cell.resize(size);
        work.back.resize(size);
        work.children.resize(size);
        work.count.resize(size);
    }
    // Plain pointers, and the graph as a local: the byte stores below could
    // otherwise alias them, and each would be read again after every store.
    std::uint32_t *const cells = work.cell.data();
    std::uint8_t *const backs = work.back.data();
    std::uint8_t *const children = work.children.data();
    const Graph local = g;
    std::size_t tail = 0;
    for (const Step &a : answer) {
        for (unsigned off = g.passages(a.cell) & ~g.answerSteps(a.cell); off != 0 && tail < room; off &= off - 1) {
            const int s = std::countr_zero(off);
            cells[tail] = g.through(a.cell, s);
            backs[tail++] = std::uint8_t(g.backSlot(a.cell, s));
        }
    }
    const std::size_t roots = tail;
    std::size_t levelEnd = tail;
    std::int64_t depth = 0, deadEnds = 0;
    for (std::size_t k = 0; k < tail && tail <= room; ++k) {
        if (k == levelEnd) {
            ++depth;
            levelEnd = tail;
        }
        if (k + 16 < tail)
            local.prefetch(cells[k + 16]);
        const std::uint32_t c = cells[k];
        const unsigned on = local.passages(c) & ~(1u << backs[k]);
        // Every cell off the answer with no way on is a dead end; the
        // entrance and exit lie on the answer.
        deadEnds += on == 0 ? 1 : 0;
        // Every slot is written and only those with a passage kept: no
        // branch on how many ways lead on, which no processor foresees.
        const std::size_t first = tail;
        for (int s = 0; s < Graph::slotsPerCell; ++s) {
            cells[tail] = local.through(c, s);
            backs[tail] = std::uint8_t(local.backSlot(c, s));
            tail += (on >> s) & 1;
        }
        children[k] = std::uint8_t(tail - first);
    }
    m.deepestBranch = roots != 0 ? depth + 1 : 0;
    m.deadEnds = deadEnds;
    // after[k]: the cells from queue place k to the end. A cell's children
    // are the block just before those already counted, and what they lead
    // on to is the difference of two sums taken already: no branch on how
    // many children there are.
    std::uint32_t *after = work.count.data();
    after[tail] = 0;
    for (std::size_t k = tail, child = tail; k-- > 0;) {
        const std::size_t first = child - children[k];
        after[k] = after[k + 1] + 1 + after[first] - after[child];
        child = first;
    }
    std::size_t nextRoot = 0;

    const double exitX = g.centreX(to), exitY = g.centreY(to);
    // A way on from a fork: how directly it heads for the exit (the cosine
    // of the angle between it and the line to the exit) and, for ties, how
    // far its first cell lies from the exit. Ways are tried in that order.
    struct Way {
        double heading, distance;
        std::int64_t cells;
        bool before(const Way &other) const
        {
            constexpr double same = 1e-9;
            if (heading > other.heading + same)
                return true;
            return heading > other.heading - same && distance < other.distance - same;
        }
    };
    std::vector<Way> ways;
    for (std::size_t k = 0; k < answer.size(); ++k) {
        const std::uint32_t c = answer[k].cell;
        if (g.onOuterWall(c))
            ++m.wallCells;
        unsigned off = g.passages(c) & ~g.answerSteps(c);
        if (c == to) {
            // The ways on from the exit are no wrong turns: the walk ends here.
            break;
        }
        if (off == 0)
            continue;
        const double hx = g.centreX(c), hy = g.centreY(c);
        const double ex = exitX - hx, ey = exitY - hy;
        const auto way = [&](std::uint32_t next, std::int64_t cells) {
            const double dx = g.centreX(next) - hx, dy = g.centreY(next) - hy;
            const double len = std::max(1e-12, std::sqrt((dx * dx + dy * dy) * (ex * ex + ey * ey)));
            const double fx = exitX - g.centreX(next), fy = exitY - g.centreY(next);
            return Way{(dx * ex + dy * ey) / len, std::sqrt(fx * fx + fy * fy), cells};
        };
        ways.clear();
        for (; off != 0; off &= off - 1) {
            const int s = std::countr_zero(off);
            ways.push_back(way(g.through(c, s), std::int64_t(after[nextRoot] - after[nextRoot + 1])));
            ++nextRoot;
        }
        ++m.decisions;
        m.wrongTurns += std::int64_t(ways.size());
        const Way right = way(answer[k + 1].cell, 0);
        for (const Way &w : ways) {
            if (w.before(right))
                m.luredCells += w.cells;
        }
    }
    return m;
}

template <class Graph>
MazeMeasures measureMaze(const Graph &g)
{
    MeasureWork work;
    return measureMaze(g, work);
}
