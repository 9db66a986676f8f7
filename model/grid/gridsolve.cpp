// SPDX-License-Identifier: MIT
// The answer search over any grid's passages.
#include "gridmaze.h"

#include "../mazerandom.h"

void GridMaze::solve()
{
    // Every answer search reseeds the generator, as the square one does, so
    // the growing after it draws from a stream of its own.
    mazeRandom::seedAfresh();
    state = Phase::Done;
    findAnswer();
}

bool GridMaze::findAnswer()
{
    switch (topo.kind()) {
    case GridKind::Square:
        return searchAnswer<GridKind::Square>();
    case GridKind::Hex:
        return searchAnswer<GridKind::Hex>();
    case GridKind::Triangle:
        return searchAnswer<GridKind::Triangle>();
    case GridKind::Circle:
        return searchAnswer<GridKind::Circle>();
    }
    return false;
}

// Depth-first walk along the passages from the entrance to the exit, trying
// each cell's slots in order. The path holds, for each cell it went on from,
// cell * 64 + the slot it came in by * 8 + the slot it left by. The answer is set in pairs along it.
//
// The walk uses the taken map, in which every inside cell is taken once the
// maze is grown: a cell's bit is cleared as the walk enters it. Passages
// join inside cells only, so the walk never reaches an outside one.
template <GridKind K>
bool GridMaze::searchAnswer()
{
    answerCells.clear();
    const std::uint32_t from = entranceCell(), to = exitCell();
    if (from == GridTopology::none || to == GridTopology::none)
        return false;
    searchPath.clear();
    searchPath.reserve(cellCount());
    // The walk never tries the slot it came in by, and works out what lies
    // around a cell only when it has a slot to try there: most cells it
    // enters are dead ends. `came` is 7 for none.
    std::uint32_t here = from, came = 7;
    GridSteps::Around a;
    bool known = false;
    untake(here);
    unsigned untried = openBits[here];
    bool reached = here == to;
    while (!reached) {
        if (untried == 0) {
            if (searchPath.empty())
                break;
            const std::uint32_t top = searchPath.back();
            searchPath.pop_back();
            here = top >> 6;
            came = top >> 3 & 7;
            untried = openBits[here] & (~1u << (top & 7)) & ~(1u << came);
            known = false;
            continue;
        }
        const int s = __builtin_ctz(untried);
        untried &= untried - 1;
        if (!known) {
            steps.around<K>(here, a);
            known = true;
        }
        const std::uint32_t there = a.to[s];
        if (!taken(there))
            continue;
        searchPath.push_back(here << 6 | came << 3 | std::uint32_t(s));
        here = there;
        came = std::uint32_t(a.back[s]);
        known = false;
        untake(here);
        untried = openBits[here] & ~(1u << came);
        reached = here == to;
    }
    if (!reached)
        return false;
    answerCells.reserve(searchPath.size() + 1);
    for (const std::uint32_t step : searchPath) {
        const std::uint32_t c = step >> 6;
        const int s = int(step & 7);
        answerBits[c] |= std::uint8_t(1u << s);
        answerBits[topo.neighbour(c, s)] |= std::uint8_t(1u << topo.backSlot(c, s));
        answerCells.push_back(c);
    }
    answerCells.push_back(to);
    return true;
}
