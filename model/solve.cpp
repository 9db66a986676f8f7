#include "tavolix.h"

namespace {
// The answer search's direction codes 1..4 (right, down, left, up), the order it tries them.
struct SearchDir {
    int dx, dy;
    CellWord open, ans, ansBack;
};
constexpr SearchDir searchDirs[5] = {
    {0, 0, 0, 0, 0},
    {1, 0, OPEN_RIGHT, ANS_RIGHT, ANS_LEFT},
    {0, 1, OPEN_DOWN, ANS_DOWN, ANS_UP},
    {-1, 0, OPEN_LEFT, ANS_LEFT, ANS_RIGHT},
    {0, -1, OPEN_UP, ANS_UP, ANS_DOWN},
};
}

// Depth-first walk along the passages from (0, 0) to the bottom-right cell.
// During the walk MARK means "not yet entered".
void Tavolix::solve()
{
    Stack3 path;
    const std::size_t total = std::size_t(width) * std::size_t(height);
    for (std::size_t i = 0; i < total; ++i)
        cells[i] = CellWord((cells[i] & ~ANS_MASK) | MARK);

    std::int32_t x = 0, y = 0, d = 0, run = 0;
    word(0, 0) &= CellWord(~MARK);
    const int exitX = width - 1, exitY = height - 1;
    bool reached = false;
    for (;;) {
        ++d;
        if (d > 4) {
            if (!path.pop(x, y, d, run))
                break;
            continue;
        }
        const SearchDir &sd = searchDirs[d];
        const int nx = x + sd.dx, ny = y + sd.dy;
        if (!(word(x, y) & sd.open) || !(cellAt(nx, ny) & MARK))
            continue;
        path.push(x, y, d, 0);
        x = nx;
        y = ny;
        if (x == exitX && y == exitY) {
            reached = true;
            break;
        }
        d = 0;
        word(x, y) &= CellWord(~MARK);
    }
    if (reached) {
        while (path.pop(x, y, d, run)) {
            const SearchDir &sd = searchDirs[d];
            word(x, y) |= sd.ans;
            word(x + sd.dx, y + sd.dy) |= sd.ansBack;
        }
    }
    state = msDone;
    viewsSyncState();
}
