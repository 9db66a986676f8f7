// SPDX-License-Identifier: MIT
#include "tavolix.h"

#include "mazerandom.h"

#include <cstdint>

namespace {
// The answer bits of the search's direction codes, indexed by code.
struct SearchDir {
    CellWord ans, ansBack;
};
constexpr SearchDir searchDirs[5] = {
    {0, 0},
    {ANS_RIGHT, ANS_LEFT},
    {ANS_DOWN, ANS_UP},
    {ANS_LEFT, ANS_RIGHT},
    {ANS_UP, ANS_DOWN},
};
static_assert(SEARCH_RIGHT == 1 && SEARCH_DOWN == 2 && SEARCH_LEFT == 3 && SEARCH_UP == 4,
              "the tables below are laid out in the order of the codes");
static_assert((SEARCH_RIGHT - 1) == ((SEARCH_LEFT - 1) ^ 2) && (SEARCH_DOWN - 1) == ((SEARCH_UP - 1) ^ 2),
              "the way back is found by flipping bit 1 of code - 1");
// The search's code of a growing direction bit.
constexpr int searchCode(int dirBit)
{
    return dirBit == DIR_RIGHT  ? SEARCH_RIGHT
           : dirBit == DIR_DOWN ? SEARCH_DOWN
           : dirBit == DIR_LEFT ? SEARCH_LEFT
                                : SEARCH_UP;
}
// The passages of a cell as a set of direction codes, code k as bit k - 1,
// from its OPEN nibble (indexed by the growing's direction bits).
constexpr std::uint8_t codeBit(int dirBit, unsigned nibble)
{
    return (nibble & unsigned(dirBit)) ? std::uint8_t(1u << (searchCode(dirBit) - 1)) : 0;
}
struct CodeTable {
    std::uint8_t of[16];
    constexpr CodeTable() : of()
    {
        for (unsigned n = 0; n < 16; ++n)
            of[n] = std::uint8_t(codeBit(DIR_LEFT, n) | codeBit(DIR_RIGHT, n) | codeBit(DIR_UP, n) |
                                 codeBit(DIR_DOWN, n));
    }
};
constexpr CodeTable codes;
constexpr const std::uint8_t *codesOf = codes.of;
static_assert(codesOf[DIR_LEFT] == 4 && codesOf[DIR_RIGHT] == 1 && codesOf[DIR_UP] == 8 && codesOf[DIR_DOWN] == 2);
}

// Depth-first walk along the passages from the entrance to the exit.
// During the walk MARK means "not yet entered". The path holds, for each cell
// it went on from, the cell's index * 4 + the direction code - 1.
void Tavolix::solve()
{
    const std::size_t total = std::size_t(width) * std::size_t(height);
    // Room for the longest path first: a search that cannot have it changes
    // nothing and stays to be run again.
    answerPath.reserve(total);
    answerPath.reset();
    // Every answer search reseeds the generator, so the growing after it
    // draws from a stream of its own, however soon it follows.
    mazeRandom::seedAfresh();
    // Outside cells get no MARK: nothing enters them, and they keep no bit of the maze.
    static_assert(OUTSIDE >> 1 == MARK);
    for (std::size_t i = 0; i < total; ++i)
        cells[i] = CellWord((cells[i] & ~ANS_MASK) | (MARK & ~((cells[i] & OUTSIDE) >> 1)));
    std::size_t entrance, goal;
    if (!endCells(entrance, goal)) {
        state = msDone;
        viewsSyncState();
        return;
    }

    std::int32_t steps[5] = {};
    steps[SEARCH_RIGHT] = 1;
    steps[SEARCH_DOWN] = width;
    steps[SEARCH_LEFT] = -1;
    steps[SEARCH_UP] = -width;
    std::uint32_t here = std::uint32_t(entrance);
    // The codes still to try on the current cell: those after the one taken
    // last, less the way back to the cell it was entered from, so that the
    // walk picks its next passage with one bit scan instead of four guesses.
    unsigned untried = codesOf[(cells[here] >> 4) & 15];
    cells[here] &= CellWord(~MARK);
    const std::uint32_t exit = std::uint32_t(goal);
    const std::uint32_t last = std::uint32_t(total - 1);
    bool reached = false;
    for (;;) {
        if (untried == 0) {
            std::uint32_t top;
            if (!answerPath.pop(top))
                break;
            here = top >> 2;
            untried = codesOf[(cells[here] >> 4) & 15] & (~1u << (top & 3));
            if (!answerPath.empty())
                untried &= ~(1u << ((answerPath.at(answerPath.size() - 1) & 3) ^ 2));
            continue;
        }
        const unsigned k = unsigned(__builtin_ctz(untried));
        untried &= untried - 1;
        // The grown passages never lead out of the grid. The walk keeps no
        // column and row, so a stray passage bit at a side edge would lead to
        // the next row's far cell; the index test keeps it inside the words.
        const std::uint32_t next = here + std::uint32_t(steps[k + 1]);
        if (next > last || !(cells[next] & MARK))
            continue;
        answerPath.push(here << 2 | k);
        here = next;
        if (here == exit) {
            reached = true;
            break;
        }
        // Right and left, down and up are codes 1 and 3, 2 and 4: the way back is k ^ 2.
        untried = codesOf[(cells[here] >> 4) & 15] & ~(1u << (k ^ 2));
        cells[here] &= CellWord(~MARK);
    }
    if (reached) {
        std::uint32_t top;
        while (answerPath.pop(top)) {
            const std::uint32_t at = top >> 2;
            const SearchDir &sd = searchDirs[(top & 3) + 1];
            cells[at] |= sd.ans;
            cells[at + std::uint32_t(steps[(top & 3) + 1])] |= sd.ansBack;
        }
    }
    state = msDone;
    viewsSyncState();
}
