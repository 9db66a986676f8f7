// SPDX-License-Identifier: MIT
// The answer search over any grid's passages.
#include "gridmaze.h"

#include "../mazerandom.h"

void GridMaze::solve()
{
    // Every answer search reseeds the generator, as the square one does, so
    // the growing after it draws from a sequence started at this second.
    mazeRandom::seedAfresh();
    state = Phase::Done;
    switch (topo.kind()) {
    case GridKind::Square:
        searchAnswer<GridKind::Square>();
        break;
    case GridKind::Hex:
        searchAnswer<GridKind::Hex>();
        break;
    case GridKind::Triangle:
        searchAnswer<GridKind::Triangle>();
        break;
    case GridKind::Circle:
        searchAnswer<GridKind::Circle>();
        break;
    }
}

// Depth-first walk along the passages from the entrance to the exit, trying
// each cell's slots in order. The path holds, for each cell it went on from,
// cell * 8 + the slot it left by. The answer is set in pairs along it.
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
    std::uint32_t here = from;
    GridSteps::Around a;
    steps.around<K>(here, a);
    untake(here);
    unsigned untried = openBits[here];
    bool reached = here == to;
    while (!reached) {
        if (untried == 0) {
            if (searchPath.empty())
                break;
            const std::uint32_t top = searchPath.back();
            searchPath.pop_back();
            here = top >> 3;
            steps.around<K>(here, a);
            untried = openBits[here] & (~1u << (top & 7));
            continue;
        }
        const int s = __builtin_ctz(untried);
        untried &= untried - 1;
        const std::uint32_t there = a.to[s];
        if (!taken(there))
            continue;
        searchPath.push_back(here << 3 | std::uint32_t(s));
        here = there;
        steps.around<K>(here, a);
        untake(here);
        untried = openBits[here];
        reached = here == to;
    }
    if (!reached)
        return false;
    answerCells.reserve(searchPath.size() + 1);
    for (const std::uint32_t step : searchPath) {
        const std::uint32_t c = step >> 3;
        const int s = int(step & 7);
        answerBits[c] |= std::uint8_t(1u << s);
        answerBits[topo.neighbour(c, s)] |= std::uint8_t(1u << topo.backSlot(c, s));
        answerCells.push_back(c);
    }
    answerCells.push_back(to);
    return true;
}
