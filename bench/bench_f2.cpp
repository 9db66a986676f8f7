// SPDX-License-Identifier: MIT
// F2 in the program's own windows against the bare model. The four windows are
// made and attached to theMaze as the program does it, the main window shown;
// one iteration runs makeMaze on a grid in the editing state and then lets the
// pending repaints happen (and, on a real X server, waits until the server has
// drawn them). Next to it, the same generation in a Tavolix with no views:
// same grid, same roads, same seed, so the very same maze. The ratios are
// printed at the end. Goal: F2 within 2 times the model-only time. Beside
// it, Ctrl+U from 4 to 5 pixels a cell against one fill of the picture.
//
// Runs on the platform that QT_QPA_PLATFORM names; bench/run_f2.sh runs it
// offscreen and under Xvfb.
#include "mainwindow/form.h"
#include "mazerandom.h"
#include "dialogs/param.h"
#include "picturefill.h"
#include "runkeeper.h"
#include "dialogs/size.h"
#include "tavolix.h"
#include "app/tavolixapp.h"
#include "boards/zoom.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStringList>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t mazeSeed = 20261215;

// Long corridors every 25 rows and two diagonals across the whole grid.
void drawBenchRoads(Tavolix &maze)
{
    for (int y = 0; y < maze.height; y += 25)
        maze.drawRoadLine(0, y, maze.width - 1, y, true);
    maze.drawRoadLine(0, 0, maze.width - 1, maze.height - 1, true);
    maze.drawRoadLine(maze.width - 1, 0, 0, maze.height - 1, true);
}

// A grid of the given size in the editing state, with or without the roads.
void prepareGrid(Tavolix &maze, int w, int h, bool roads)
{
    maze.confirmDiscard();
    maze.setSize(w, h, true);
    if (roads)
        drawBenchRoads(maze);
}

// Lets every pending event run (the board's merged dirty rectangle posts its
// update while the events are processed) and waits for the window system.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QGuiApplication::sync();
}

// The program's four windows, made in its order and attached as it does.
void makeWindows()
{
    mainForm = new TmainForm;
    SizeDialog = new TSizeDialog(mainForm);
    mainForm->attachZoom(new TzoomWin);
    MazeParam = new TMazeParam(mainForm);
    theMaze.attachViews(mainForm, mainForm->zoom);
    // Every finished maze may be thrown away: the benchmark is its own user.
    theMaze.setQuestion([](const std::string &) { return true; });
    mainForm->show();
    QElapsedTimer waited;
    waited.start();
    while (!(mainForm->windowHandle() && mainForm->windowHandle()->isExposed()) && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    settle();
}

// The maze that the model alone grows on the grid of the given maze, from the seed.
std::vector<CellWord> modelMaze(const Tavolix &like, bool roads)
{
    Tavolix maze;
    prepareGrid(maze, like.width, like.height, roads);
    mazeRandom::seed(mazeSeed);
    maze.startGeneration();
    while (maze.step()) {
    }
    return std::vector<CellWord>(maze.cells, maze.cells + std::size_t(maze.width) * std::size_t(maze.height));
}

void BM_ModelOnly(benchmark::State &state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    const bool roads = state.range(2) != 0;
    Tavolix maze;
    maze.setQuestion([](const std::string &) { return true; });
    prepareGrid(maze, w, h, roads);
    for (auto _ : state) {
        state.PauseTiming();
        maze.confirmDiscard();
        mazeRandom::seed(mazeSeed);
        state.ResumeTiming();
        maze.startGeneration();
        while (maze.step()) {
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(w) * h);
    state.SetLabel(roads ? "with roads" : "no roads");
}

void BM_F2(benchmark::State &state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    const bool roads = state.range(2) != 0;
    prepareGrid(theMaze, w, h, roads);
    settle();
    // The two parts of an iteration, for the counters: the handler, and the
    // repaints that it left pending.
    std::int64_t handlerNs = 0, repaintNs = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        state.PauseTiming();
        // Back to the roads; the board's repaint for that is not F2's.
        theMaze.confirmDiscard();
        settle();
        mazeRandom::seed(mazeSeed);
        state.ResumeTiming();
        clock.start();
        mainForm->makeMaze();
        handlerNs += clock.nsecsElapsed();
        clock.start();
        settle();
        repaintNs += clock.nsecsElapsed();
    }
    state.counters["handler_ms"] = benchmark::Counter(double(handlerNs) / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["repaint_ms"] = benchmark::Counter(double(repaintNs) / 1e6, benchmark::Counter::kAvgIterations);
    if (mainForm->statusText() != QStringLiteral("迷路が完成しました") || theMaze.state != msDone)
        state.SkipWithError("F2 did not end with the finished maze");
    const std::vector<CellWord> model = modelMaze(theMaze, roads);
    if (std::memcmp(model.data(), theMaze.cells, model.size() * sizeof(CellWord)) != 0)
        state.SkipWithError("F2 grew another maze than the model alone");
    state.SetItemsProcessed(state.iterations() * std::int64_t(w) * h);
    state.SetLabel(roads ? "with roads" : "no roads");
}

// The floor that the progress text sets under every F2, whatever the grid: the
// 101 texts "迷路生成 0%" to "迷路生成 100%", each put into the status line and
// the bar repainted at once, as makeMaze does.
void BM_ProgressTexts(benchmark::State &state)
{
    QStringList texts;
    for (int percent = 0; percent <= 100; ++percent)
        texts << QStringLiteral("迷路生成 %1%").arg(percent);
    for (auto _ : state) {
        for (const QString &text : texts)
            mainForm->setStatusText(text, true);
    }
    settle();
}
BENCHMARK(BM_ProgressTexts)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// Ctrl+U from 4 to 5 pixels a cell on a finished 1000 x 1000 maze: the text,
// the picture sized anew, the whole board painted, and whatever the window
// system then shows of it.
void BM_ZoomUp(benchmark::State &state)
{
    prepareGrid(theMaze, 1000, 1000, true);
    mazeRandom::seed(mazeSeed);
    mainForm->makeMaze();
    settle();
    for (auto _ : state) {
        state.PauseTiming();
        mainForm->blockSize = 5;
        mainForm->blockDown();
        settle();
        state.ResumeTiming();
        mainForm->blockUP();
        settle();
    }
    if (mainForm->Board->pictureWidth() != 5001)
        state.SkipWithError("the board is not 5001 pixels wide after Ctrl+U");
}
BENCHMARK(BM_ZoomUp)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// The floor under the zoom: one std::fill of the 5001 x 5001 picture.
void BM_FillFloor(benchmark::State &state)
{
    fillPictureEachIteration(state, 5001);
}
BENCHMARK(BM_FillFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// 1000 x 1000, the largest grid; 380 x 257, the A3 preset.
void grids(benchmark::internal::Benchmark *b)
{
    for (int roads : {0, 1}) {
        b->Args({1000, 1000, roads});
        b->Args({380, 257, roads});
    }
}

BENCHMARK(BM_ModelOnly)->Apply(grids)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_F2)->Apply(grids)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    UiLanguage japanese; // the windows' own texts, as the program starts with no preference
    japanese.load(UiLanguage::source());
    TavolixApp app(argc, argv, japanese);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    makeWindows();
    RunKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nF2 against the model alone on the %s platform (goal: at most 2), milliseconds:\n",
                qPrintable(QGuiApplication::platformName()));
    std::printf("%-28s %9s %9s %7s   %9s %9s %7s\n", "", "F2 real", "model", "ratio", "F2 CPU", "model", "ratio");
    const char *const rows[][2] = {
        {"1000/1000/0", "1000 x 1000, no roads"},
        {"1000/1000/1", "1000 x 1000, with roads"},
        {"380/257/0", "380 x 257 (A3), no roads"},
        {"380/257/1", "380 x 257 (A3), with roads"},
    };
    const auto timeOf = [&reporter](const std::string &name) { return reporter.find(name + "/min_time:1.000/real_time"); };
    for (const auto &row : rows) {
        const auto *f2 = timeOf(std::string("BM_F2/") + row[0]);
        const auto *model = timeOf(std::string("BM_ModelOnly/") + row[0]);
        if (!f2 || !model)
            continue;
        const double f2Real = f2->GetAdjustedRealTime(), modelReal = model->GetAdjustedRealTime();
        const double f2Cpu = f2->GetAdjustedCPUTime(), modelCpu = model->GetAdjustedCPUTime();
        std::printf("%-28s %9.1f %9.1f %7.2f   %9.1f %9.1f %7.2f%s\n", row[1], f2Real, modelReal, f2Real / modelReal,
                    f2Cpu, modelCpu, f2Cpu / modelCpu,
                    reporter.isMedian(std::string("BM_F2/") + row[0] + "/min_time:1.000/real_time") ? "  (medians)" : "");
    }
    const auto *zoom = timeOf("BM_ZoomUp"), *fill = timeOf("BM_FillFloor");
    if (zoom && fill)
        std::printf("%-28s %9.1f %9.1f %7.2f   (against one std::fill of the 5001 x 5001 picture; goal: at most 4)\n",
                    "Ctrl+U 4 to 5, 1000 x 1000", zoom->GetAdjustedRealTime(), fill->GetAdjustedRealTime(),
                    zoom->GetAdjustedRealTime() / fill->GetAdjustedRealTime());
    if (const auto *progress = timeOf("BM_ProgressTexts"))
        std::printf("%-28s %9.1f %9s %7s   %9.1f\n", "of which the 101 progress texts", progress->GetAdjustedRealTime(), "",
                    "", progress->GetAdjustedCPUTime());
    benchmark::Shutdown();
    // The model forgets the windows before they go.
    theMaze.setQuestion(nullptr);
    theMaze.attachViews(nullptr, nullptr);
    TzoomWin *zoomView = mainForm->zoom;
    mainForm->attachZoom(nullptr);
    delete zoomView;
    delete mainForm; // and with it the two dialogs it owns
    return 0;
}
