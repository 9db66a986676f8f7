// SPDX-License-Identifier: MIT
// The floor for a whole tavolix-batch process: a minimal program that grows
// one maze over a grid of 16-bit words with a plain depth-first backtracker
// (the same draws and words as the backtracker of bench_model) and prints one
// line. bench/run_batch.sh runs it beside tavolix-batch.
// Usage: floor_generator WIDTH HEIGHT SEED
#include "backtracker.h"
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
    growBacktracker(cells, stack, w, h);
    std::printf("maze: %dx%d, corner word %u\n", w, h, unsigned(cells.back()));
    return 0;
}
