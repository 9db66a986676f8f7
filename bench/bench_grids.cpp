// SPDX-License-Identifier: MIT
// Whole generations (growing and answer search) on every grid kind, per cell,
// against the square model's 1000 x 1000 in the same run: hex and triangle
// 1000 x 1000, circle 500 rings and the grid maze's own square 1000 x 1000,
// each within 1.5 times the square model's time per cell.
#include "grid/gridmaze.h"
#include "mazerandom.h"
#include "runkeeper.h"
#include "tavolix.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Times whole generations of the square model, the yardstick that main divides the grid kinds'
// times by. The maze is set up once outside the timed loop; each round then discards the last
// result and grows anew.
void BM_SquareModel(benchmark::State &state)
{
    Tavolix maze;
    // Answers yes to whatever the model asks, so no round waits for a user.
    maze.setQuestion([](const std::string &) { return true; });
    maze.setSize(1000, 1000, false);
    unsigned seed = 1;
    for (auto _ : state) {
        maze.confirmDiscard();
        maze.startGeneration();
        // Seeds run 1, 2, 3 and so on in both benchmarks, so round n of each starts from the same
        // seed.
        mazeRandom::seed(seed++);
        while (maze.step()) {
        }
        benchmark::DoNotOptimize(maze.cells[0]);
    }
    state.SetItemsProcessed(state.iterations() * 1000 * 1000);
}

// Circles are sized by rings, not by width and height, so their cell count has to be read from the
// maze.
GridSpec specOf(int kind)
{
    return kind == int(GridKind::Circle) ? GridSpec::circle(500) : GridSpec::planar(GridKind(kind), 1000, 1000);
}

void BM_GridMaze(benchmark::State &state)
{
    GridMaze maze(specOf(int(state.range(0))));
    unsigned seed = 1;
    for (auto _ : state) {
        maze.dropMaze();
        maze.startGeneration();
        mazeRandom::seed(seed++);
        while (maze.step()) {
        }
        // Checked inside the timed loop, so its cost counts towards the grid's time.
        if (!maze.done() || maze.answerPath().empty())
            state.SkipWithError("no finished maze");
        benchmark::DoNotOptimize(maze.passages(0));
    }
    state.counters["cells"] = double(maze.cellCount());
    state.SetItemsProcessed(state.iterations() * std::int64_t(maze.cellCount()));
    state.SetLabel(std::string(gridKindName(GridKind(state.range(0)))));
}

BENCHMARK(BM_SquareModel)->Unit(benchmark::kMillisecond);
// The library appends each Arg to the benchmark's name, and main looks the runs up by that name.
BENCHMARK(BM_GridMaze)
    ->Arg(int(GridKind::Square))
    ->Arg(int(GridKind::Hex))
    ->Arg(int(GridKind::Triangle))
    ->Arg(int(GridKind::Circle))
    ->Unit(benchmark::kMillisecond);

}

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RunKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto *square = reporter.find("BM_SquareModel");
    for (const GridKind kind : {GridKind::Square, GridKind::Hex, GridKind::Triangle, GridKind::Circle}) {
        const auto *run = reporter.find("BM_GridMaze/" + std::to_string(int(kind)));
        // A run left out by a command-line filter is skipped here instead of being dereferenced.
        if (!square || !run)
            continue;
        // Both benchmarks report in milliseconds, so the units cancel: 180 ms for 1,200,000 cells
        // against 100 ms for 1,000,000 gives 1.50x.
        const double cells = run->counters.at("cells").value, squareCells = 1000.0 * 1000.0;
        std::printf("%s (%.0f cells): %.2fx the square model's time per cell, %.2fx in processor time (goal: "
                    "within 1.5x)\n",
                    std::string(gridKindName(kind)).c_str(), cells,
                    (run->GetAdjustedRealTime() / cells) / (square->GetAdjustedRealTime() / squareCells),
                    (run->GetAdjustedCPUTime() / cells) / (square->GetAdjustedCPUTime() / squareCells));
    }
    benchmark::Shutdown();
    return 0;
}
