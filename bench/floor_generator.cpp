// The floor for a whole tavolix-batch process: a minimal program that grows
// one maze over a grid of 16-bit words with a plain depth-first backtracker
// (the same draws and words as the backtracker of bench_model) and prints one
// line. bench/run_batch.sh runs it beside tavolix-batch.
// Usage: floor_generator WIDTH HEIGHT SEED
#include "cellword.h"
#include "mazerandom.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: floor_generator WIDTH HEIGHT SEED\n");
        return 2;
    }
    const int w = std::atoi(argv[1]), h = std::atoi(argv[2]);
    if (w < 1 || h < 1)
        return 2;
    mazeRandom::seed(std::uint32_t(std::strtoul(argv[3], nullptr, 10)));
    std::vector<std::uint16_t> cells(std::size_t(w) * std::size_t(h));
    std::vector<std::int32_t> stack;
    stack.push_back(0);
    cells[0] = MARK;
    while (!stack.empty()) {
        const int i = stack.back();
        const int x = i % w, y = i / w;
        int free[4], n = 0;
        if (x > 0 && !(cells[i - 1] & MARK))
            free[n++] = DIR_LEFT;
        if (x < w - 1 && !(cells[i + 1] & MARK))
            free[n++] = DIR_RIGHT;
        if (y > 0 && !(cells[i - w] & MARK))
            free[n++] = DIR_UP;
        if (y < h - 1 && !(cells[i + w] & MARK))
            free[n++] = DIR_DOWN;
        if (n == 0) {
            stack.pop_back();
            continue;
        }
        const int dir = free[mazeRandom::next() % n];
        const int j = i + dirDx(dir) + dirDy(dir) * w;
        cells[i] |= std::uint16_t(dir << 4);
        cells[j] |= std::uint16_t((oppositeDir(dir) << 4) | MARK);
        stack.push_back(j);
    }
    std::printf("maze: %dx%d, corner word %u\n", w, h, unsigned(cells.back()));
    return 0;
}
