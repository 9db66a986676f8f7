// SPDX-License-Identifier: MIT
// The answer search over any grid's passages.
#include "gridmaze.h"

#include "../mazerandom.h"

// Depth-first walk along the passages from the entrance to the exit, trying
// each cell's slots in order. The path holds, for each cell it went on from,
// cell * 8 + the slot it left by. The answer is set in pairs along it.
void GridMaze::solve()
{
    // Every answer search reseeds the generator, as the square one does, so
    // the growing after it draws from a sequence started at this second.
    mazeRandom::seedWithTime();
    state = Phase::Done;
    const std::uint32_t from = entranceCell(), to = exitCell();
    if (from == GridTopology::none || to == GridTopology::none)
        return;
    searchPath.clear();
    searchPath.reserve(cellCount());
    const int slots = topo.slotCount();
    const std::uint32_t *next = topo.neighbourTable();
    std::uint32_t here = from;
    flags[here] |= Mark;
    unsigned untried = openBits[here];
    bool reached = here == to;
    while (!reached) {
        if (untried == 0) {
            if (searchPath.empty())
                break;
            const std::uint32_t top = searchPath.back();
            searchPath.pop_back();
            here = top >> 3;
            untried = openBits[here] & (~1u << (top & 7));
            continue;
        }
        const int s = __builtin_ctz(untried);
        untried &= untried - 1;
        const std::uint32_t there = next[std::size_t(here) * std::size_t(slots) + std::size_t(s)];
        if (there == GridTopology::none || (flags[there] & (Mark | Outside)))
            continue;
        searchPath.push_back(here << 3 | std::uint32_t(s));
        here = there;
        flags[here] |= Mark;
        untried = openBits[here];
        reached = here == to;
    }
    for (std::uint8_t &f : flags)
        f &= std::uint8_t(~Mark);
    if (!reached)
        return;
    answerCells.reserve(searchPath.size() + 1);
    for (const std::uint32_t step : searchPath) {
        const std::uint32_t c = step >> 3;
        const int s = int(step & 7);
        answerBits[c] |= std::uint8_t(1u << s);
        answerBits[topo.neighbour(c, s)] |= std::uint8_t(1u << topo.backSlot(c, s));
        answerCells.push_back(c);
    }
    answerCells.push_back(to);
}
