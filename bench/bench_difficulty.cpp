// SPDX-License-Identifier: MIT
// The difficulty's costs: measuring a finished 1000 x 1000 maze against
// growing it (goal: at most a tenth), and growing a 60 x 40 maze to grade 3
// from many seeds (goal: under 50 ms for 95 in 100 seeds).
#include "gradesearch.h"
#include "mazegrade.h"
#include "mazerandom.h"
#include "measurewalk.h"
#include "runkeeper.h"
#include "squaremazegraph.h"
#include "tavolix.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

void growOnce(Tavolix &maze, std::uint32_t seed)
{
    maze.confirmDiscard();
    maze.startGeneration();
    mazeRandom::seed(seed);
    while (maze.step()) {
    }
}

Tavolix &grid(int w, int h)
{
    static Tavolix maze;
    maze.setQuestion([](const std::string &) { return true; });
    // A finished maze takes no new size: back to editing first.
    maze.dropMaze();
    if (maze.width != w || maze.height != h)
        maze.setSize(w, h, false);
    return maze;
}

// Growing and the answer search, the work the measures follow.
void BM_Grow1000(benchmark::State &state)
{
    Tavolix &maze = grid(1000, 1000);
    std::uint32_t seed = 1;
    for (auto _ : state) {
        growOnce(maze, seed++);
        benchmark::DoNotOptimize(maze.cells[0]);
    }
}
BENCHMARK(BM_Grow1000)->Unit(benchmark::kMillisecond);

// The measures of a finished maze, its room kept from one maze to the next
// as the grade search keeps it.
void BM_Measure1000(benchmark::State &state)
{
    Tavolix &maze = grid(1000, 1000);
    growOnce(maze, 1);
    MeasureWork work;
    for (auto _ : state) {
        const MazeMeasures m = measureMaze(SquareMazeGraph(maze), work);
        benchmark::DoNotOptimize(m.luredCells);
    }
}
BENCHMARK(BM_Measure1000)->Unit(benchmark::kMillisecond);

}

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RunKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double grow = reporter.realTime("BM_Grow1000"), measure = reporter.realTime("BM_Measure1000");
    if (grow > 0)
        std::printf("Measuring a finished 1000 x 1000 maze: %.1f %% of growing it (goal: at most 10 %%)\n",
                    100.0 * measure / grow);

    // Grade 3 at 60 x 40 from 200 seeds, each search timed whole.
    Tavolix &maze = grid(60, 40);
    MeasureWork work;
    const GradeSearch::Attempt attempt = [&](std::uint32_t seed) {
        growOnce(maze, seed);
        return measureMaze(SquareMazeGraph(maze), work);
    };
    std::vector<double> ms;
    int found = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        const auto start = std::chrono::steady_clock::now();
        found += GradeSearch::run(3, seed, attempt, GradeSearch::growingsFor(60 * 40)).found ? 1 : 0;
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("Grade 3 at 60 x 40 over 200 seeds: found for %d, median %.2f ms, 95th percentile %.2f ms, "
                "slowest %.2f ms (goal: 95th percentile under 50 ms)\n",
                found, ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.back());
    benchmark::Shutdown();
    return 0;
}
