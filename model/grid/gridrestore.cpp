// SPDX-License-Identifier: MIT
// A grown maze read back: its passages and answer checked and taken over.
#include "gridmaze.h"

#include "../allocationfailure.h"

#include <algorithm>
#include <new>
#include <numeric>

namespace {
// Sets of cells joined so far, for telling a passage that closes a loop.
class JoinedSets {
public:
    explicit JoinedSets(std::uint32_t cells) : parent(cells) { std::iota(parent.begin(), parent.end(), 0u); }
    std::uint32_t find(std::uint32_t c)
    {
        while (parent[c] != c)
            c = parent[c] = parent[parent[c]];
        return c;
    }
    // False when a and b were joined already.
    bool join(std::uint32_t a, std::uint32_t b)
    {
        a = find(a);
        b = find(b);
        if (a == b)
            return false;
        parent[std::max(a, b)] = std::min(a, b);
        return true;
    }

private:
    std::vector<std::uint32_t> parent;
};
}

GridMaze::RestoreProblem GridMaze::restoreMaze(const std::vector<Passage> &passages,
                                               const std::vector<std::uint32_t> &answer, std::uint32_t seed)
{
    if (state != Phase::Edit)
        return RestoreProblem::NotEditing;
    if (!shapeCanGrow())
        return RestoreProblem::ShapeRefused;
    const std::uint32_t n = cellCount();
    const std::int64_t insideCells = insideCount();

    // The passages, each joining two inside neighbours once, and no loop
    // among them: then as many as one fewer than the inside cells join them all.
    std::vector<std::uint8_t> open(n, 0);
    try {
        JoinedSets sets(n);
        for (const auto &[a, b] : passages) {
            if (a >= n || b >= n)
                return RestoreProblem::NoSuchCell;
            const int slot = topo.slotTowards(a, b);
            if (slot < 0)
                return RestoreProblem::NotNeighbours;
            if (isOutside(a) || isOutside(b))
                return RestoreProblem::Outside;
            if (open[a] >> slot & 1)
                return RestoreProblem::Repeated;
            if (!sets.join(a, b))
                return RestoreProblem::Loop;
            open[a] |= std::uint8_t(1u << slot);
            open[b] |= std::uint8_t(1u << topo.backSlot(a, slot));
        }
    } catch (const std::bad_alloc &) {
        throw AllocationFailure();
    }
    if (std::int64_t(passages.size()) != insideCells - 1)
        return RestoreProblem::Unreached;

    const std::uint32_t from = entranceCell(), to = exitCell();
    if (answer.empty() || answer.front() != from || answer.back() != to)
        return RestoreProblem::AnswerEnds;

    // The answer is the search's path through the tree, the only path
    // between the ends: every cell in the taken map, as after a growing.
    try {
        fillTaken(~std::uint64_t(0));
    } catch (const std::bad_alloc &) {
        throw AllocationFailure();
    }
    openBits.swap(open);
    if (!findAnswer() || answerCells != answer) {
        std::fill(openBits.begin(), openBits.end(), 0);
        std::fill(answerBits.begin(), answerBits.end(), 0);
        answerCells.clear();
        return RestoreProblem::AnswerNotPath;
    }
    grown = inside = insideCells;
    grownSeed = seed;
    state = Phase::Done;
    return RestoreProblem::None;
}
