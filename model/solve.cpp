#include "tavolix.h"

#include "mazerandom.h"

namespace {
// The answer search's direction codes 1..4 (right, down, left, up), the order it tries them.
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
}

// Depth-first walk along the passages from (0, 0) to the bottom-right cell.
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
    // draws from a sequence started at this second.
    mazeRandom::seedWithTime();
    for (std::size_t i = 0; i < total; ++i)
        cells[i] = CellWord((cells[i] & ~ANS_MASK) | MARK);

    // The passages of a cell as a set of direction codes, code k as bit k - 1,
    // from its OPEN nibble (1 left, 2 right, 4 up, 8 down).
    static constexpr std::uint8_t codesOf[16] = {0, 4, 1, 5, 8, 12, 9, 13, 2, 6, 3, 7, 10, 14, 11, 15};
    const std::int32_t steps[5] = {0, 1, width, -1, -width};
    std::uint32_t here = 0;
    // The codes still to try on the current cell: those after the one taken
    // last, less the way back to the cell it was entered from, so that the
    // walk picks its next passage with one bit scan instead of four guesses.
    unsigned untried = codesOf[(cells[0] >> 4) & 15];
    cells[0] &= CellWord(~MARK);
    const std::uint32_t exit = std::uint32_t(total - 1);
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
        if (next > exit || !(cells[next] & MARK))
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
