// SPDX-License-Identifier: MIT
#include "tavolix.h"

#include "answersearch.h"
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

// The square model's board for the answer search: the cell words, walked by
// cell index. During the walk MARK means "not yet entered". A way is a
// direction code - 1, so that the ways are tried right, down, left, up, and
// a path entry is the cell's index * 4 + its way on; the way a cell was
// entered by is the way back of the entry below it.
class Tavolix::AnswerBoard {
public:
    static constexpr unsigned noWay = 4;

    explicit AnswerBoard(Tavolix &maze) : cells(maze.cells), last(std::uint32_t(std::size_t(maze.width) * std::size_t(maze.height) - 1))
    {
        steps[SEARCH_RIGHT - 1] = 1;
        steps[SEARCH_DOWN - 1] = maze.width;
        steps[SEARCH_LEFT - 1] = -1;
        steps[SEARCH_UP - 1] = -maze.width;
    }
    unsigned ways(std::uint32_t cell, unsigned came) const { return codesOf[(cells[cell] >> 4) & 15] & ~(1u << came); }
    bool through(std::uint32_t cell, unsigned way, std::uint32_t &next, unsigned &back) const
    {
        // The grown passages never lead out of the grid. The walk keeps no
        // column and row, so a stray passage bit at a side edge would lead to
        // the next row's far cell; the index test keeps it inside the words.
        next = cell + std::uint32_t(steps[way]);
        // Right and left, down and up are codes 1 and 3, 2 and 4: the way back is way ^ 2.
        back = way ^ 2;
        return next <= last && (cells[next] & MARK);
    }
    void enter(std::uint32_t cell) { cells[cell] &= CellWord(~MARK); }
    static std::uint32_t leave(std::uint32_t cell, unsigned, unsigned way) { return cell << 2 | way; }
    static void resume(const CellIndexStack &path, std::uint32_t top, std::uint32_t &cell, unsigned &came, unsigned &way)
    {
        cell = top >> 2;
        way = top & 3;
        came = path.empty() ? noWay : (path.at(path.size() - 1) & 3) ^ 2;
    }
    void markAnswer(std::uint32_t entry)
    {
        const std::uint32_t at = entry >> 2;
        const SearchDir &sd = searchDirs[(entry & 3) + 1];
        cells[at] |= sd.ans;
        cells[at + std::uint32_t(steps[entry & 3])] |= sd.ansBack;
    }

private:
    CellWord *cells;
    std::uint32_t last;
    std::int32_t steps[4] = {};
};

// Depth-first walk along the passages from the entrance to the exit
// (answersearch.h) on the cell words.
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
    if (endCells(entrance, goal)) {
        AnswerBoard board(*this);
        searchAnswerPath(board, answerPath, std::uint32_t(entrance), std::uint32_t(goal));
    }
    state = msDone;
    viewsSyncState();
}
