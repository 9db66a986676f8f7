// SPDX-License-Identifier: MIT
// Whole generations (growing and answer search, no views attached) against a
// plain depth-first backtracker over a grid of the same 16-bit words; and
// shaped mazes against the whole rectangle: growing a disc cut from a
// 1000 x 1000 grid within 1.1 times the rectangle's time per inside cell,
// joining the parts of a shape within 2 times one growing of the grid.
#include "backtracker.h"
#include "mazerandom.h"
#include "runkeeper.h"
#include "tavolix.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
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

// One whole generation of the maze, growing and answer search, from `seed`.
void growOnce(Tavolix &maze, unsigned seed)
{
    maze.confirmDiscard();
    maze.startGeneration();
    mazeRandom::seed(seed);
    while (maze.step()) {
    }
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
        growOnce(maze, seed++);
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

constexpr int shapeSide = 1000;

// The shapes cut from the grid. A disc touching the four sides keeps pi / 4
// of the cells (78.5 %). The blobs are ten ellipses and bars apart from each
// other, like the letters of a short word; the blocks a 10 x 10 grid of
// squares 60 cells wide with 40 between them.
enum ShapeKind { wholeGrid, disc, blobs, blocks };

bool insideOf(ShapeKind kind, int x, int y)
{
    switch (kind) {
    case wholeGrid:
        return true;
    case disc: {
        const double dx = x + 0.5 - shapeSide / 2.0, dy = y + 0.5 - shapeSide / 2.0;
        return dx * dx + dy * dy <= shapeSide * shapeSide / 4.0;
    }
    case blobs: {
        // Five columns of two shapes: an ellipse above a bar, each leaning another way.
        const int col = x / 200, row = y / 500;
        const double cx = col * 200 + 100, cy = row * 500 + 250;
        const double dx = x - cx, dy = y - cy;
        if ((col + row) % 2 == 0)
            return dx * dx / (80.0 * 80.0) + dy * dy / (200.0 * 200.0) <= 1.0;
        return std::abs(dx + dy * 0.2 * (col - 2)) <= 35 && std::abs(dy) <= 200;
    }
    case blocks:
        return x % 100 < 60 && y % 100 < 60;
    }
    return true;
}

void cutShape(Tavolix &maze, ShapeKind kind)
{
    maze.setSize(shapeSide, shapeSide, false);
    for (int y = 0; y < shapeSide; ++y)
        for (int x = 0; x < shapeSide; ++x)
            if (!insideOf(kind, x, y))
                maze.setOutside(x, y, true);
}

// A whole generation of the grid cut to a shape; items are the inside cells.
void BM_ShapeGrowing(benchmark::State &state)
{
    const ShapeKind kind = ShapeKind(state.range(0));
    Tavolix maze;
    maze.setQuestion([](const std::string &) { return true; });
    cutShape(maze, kind);
    const std::int64_t inside = maze.insideCount();
    unsigned seed = 1;
    for (auto _ : state) {
        growOnce(maze, seed++);
        if (std::int64_t(maze.grownCount) != inside)
            state.SkipWithError("not every inside cell was taken in");
        benchmark::DoNotOptimize(maze.cells[0]);
    }
    state.SetItemsProcessed(state.iterations() * inside);
    state.counters["inside"] = double(inside);
    state.SetLabel(kind == wholeGrid ? "whole grid" : "disc");
}

// Joining the parts of a shape, from the shape each time.
void BM_ShapeJoinParts(benchmark::State &state)
{
    const ShapeKind kind = ShapeKind(state.range(0));
    Tavolix maze;
    cutShape(maze, kind);
    const int parts = maze.checkShape().parts;
    const std::vector<CellWord> shape(maze.cells, maze.cells + std::size_t(shapeSide) * shapeSide);
    std::int64_t added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(shape.begin(), shape.end(), maze.cells);
        const std::int64_t before = maze.insideCount();
        state.ResumeTiming();
        maze.joinParts();
        state.PauseTiming();
        added = maze.insideCount() - before;
        if (maze.checkShape().problem != ShapeCheck::Ok)
            state.SkipWithError("the parts were not joined");
        state.ResumeTiming();
    }
    state.counters["parts"] = double(parts);
    state.counters["added"] = double(added);
    state.SetLabel(kind == blobs ? "ten blobs" : "10 x 10 blocks");
}

// What a status line pays for the two ends of the disc (no end chosen, so
// both are looked for through the whole grid).
void BM_ShapeEndCells(benchmark::State &state)
{
    Tavolix maze;
    cutShape(maze, disc);
    for (auto _ : state) {
        int x, y;
        maze.entranceCell(x, y);
        benchmark::DoNotOptimize(x);
        maze.exitCell(x, y);
        benchmark::DoNotOptimize(y);
    }
}

BENCHMARK(BM_ShapeGrowing)->Arg(wholeGrid)->Arg(disc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapeJoinParts)->Arg(blobs)->Arg(blocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapeEndCells)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RunKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char *floorName = "BM_ReferenceBacktracker/1000/1000";
    for (const char *name : {"BM_Generation/1000/1000/0", "BM_Generation/1000/1000/1"}) {
        const auto *run = reporter.find(name), *floor = reporter.find(floorName);
        if (run && floor && floor->GetAdjustedRealTime() > 0 && floor->GetAdjustedCPUTime() > 0)
            std::printf("%s: %.2fx the reference backtracker, %.2fx in processor time (goal: within 2x)\n", name,
                        run->GetAdjustedRealTime() / floor->GetAdjustedRealTime(),
                        run->GetAdjustedCPUTime() / floor->GetAdjustedCPUTime());
    }
    // Per inside cell: the disc's time over its inside cells against the whole grid's over all.
    const std::string whole = "BM_ShapeGrowing/" + std::to_string(wholeGrid);
    const std::string round = "BM_ShapeGrowing/" + std::to_string(disc);
    const auto *wholeRun = reporter.find(whole), *discRun = reporter.find(round);
    if (wholeRun && discRun) {
        const double cells = double(shapeSide) * shapeSide, inside = discRun->counters.at("inside").value;
        std::printf("Shaped growing: the disc (%.1f %% inside) costs %.2fx the whole grid's time per inside cell, "
                    "%.2fx in processor time (goal: at most 1.1x)\n",
                    100.0 * inside / cells,
                    (discRun->GetAdjustedRealTime() / inside) / (wholeRun->GetAdjustedRealTime() / cells),
                    (discRun->GetAdjustedCPUTime() / inside) / (wholeRun->GetAdjustedCPUTime() / cells));
    }
    for (const ShapeKind kind : {blobs, blocks}) {
        const auto *join = reporter.find("BM_ShapeJoinParts/" + std::to_string(kind));
        if (join && wholeRun && wholeRun->GetAdjustedRealTime() > 0)
            std::printf("Joining %s (%.0f parts, %.0f cells added): %.2fx one growing of the whole grid, "
                        "%.2fx in processor time (goal: within 2x)\n",
                        kind == blobs ? "ten blobs" : "10 x 10 blocks", join->counters.at("parts").value,
                        join->counters.at("added").value, join->GetAdjustedRealTime() / wholeRun->GetAdjustedRealTime(),
                        join->GetAdjustedCPUTime() / wholeRun->GetAdjustedCPUTime());
    }
    benchmark::Shutdown();
    return 0;
}
