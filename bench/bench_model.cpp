// Whole generations (growing and answer search, no views attached) against a
// plain depth-first backtracker over a grid of the same 16-bit words.
#include "backtracker.h"
#include "mazerandom.h"
#include "tavolix.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

void drawBenchRoads(Tavolix &maze)
{
    // Long corridors every 25 rows and two diagonals across the whole grid.
    for (int y = 0; y < maze.height; y += 25)
        maze.drawRoadLine(0, y, maze.width - 1, y, true);
    maze.drawRoadLine(0, 0, maze.width - 1, maze.height - 1, true);
    maze.drawRoadLine(maze.width - 1, 0, 0, maze.height - 1, true);
}

void BM_Generation(benchmark::State &state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    const bool roads = state.range(2) != 0;
    Tavolix maze;
    maze.setQuestion([](const std::string &) { return true; });
    maze.setSize(w, h, false);
    if (roads)
        drawBenchRoads(maze);
    unsigned seed = 1;
    for (auto _ : state) {
        maze.confirmDiscard();
        maze.startGeneration();
        mazeRandom::seed(seed++);
        while (maze.step()) {
        }
        benchmark::DoNotOptimize(maze.cells[0]);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(w) * h);
    state.SetLabel(roads ? "with roads" : "no roads");
}

// The floor: a plain iterative depth-first backtracker carving the same words.
void BM_ReferenceBacktracker(benchmark::State &state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    std::vector<std::uint16_t> cells(std::size_t(w) * h);
    std::vector<std::int32_t> stack;
    stack.reserve(cells.size());
    unsigned seed = 1;
    for (auto _ : state) {
        std::fill(cells.begin(), cells.end(), 0);
        mazeRandom::seed(seed++);
        growBacktracker(cells, stack, w, h);
        benchmark::DoNotOptimize(cells.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(w) * h);
}

BENCHMARK(BM_Generation)
    ->Args({100, 100, 0})
    ->Args({100, 100, 1})
    ->Args({380, 257, 0})
    ->Args({380, 257, 1})
    ->Args({1000, 1000, 0})
    ->Args({1000, 1000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceBacktracker)->Args({1000, 1000})->Unit(benchmark::kMillisecond);

// Keeps the times of the runs so that the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // Single runs, or the medians when the runs are repeated.
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median") {
                seconds[r.run_name.str()] = r.GetAdjustedRealTime();
                cpuSeconds[r.run_name.str()] = r.GetAdjustedCPUTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
    // On a busy machine the processor time says more than the clock.
    std::map<std::string, double> cpuSeconds;
};

}

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char *floorName = "BM_ReferenceBacktracker/1000/1000";
    for (const char *name : {"BM_Generation/1000/1000/0", "BM_Generation/1000/1000/1"}) {
        const auto it = reporter.seconds.find(name);
        const double floor = reporter.seconds[floorName], cpuFloor = reporter.cpuSeconds[floorName];
        if (it != reporter.seconds.end() && floor > 0 && cpuFloor > 0)
            std::printf("%s: %.2fx the reference backtracker, %.2fx in processor time (goal: within 2x)\n", name,
                        it->second / floor, reporter.cpuSeconds[name] / cpuFloor);
    }
    benchmark::Shutdown();
    return 0;
}
