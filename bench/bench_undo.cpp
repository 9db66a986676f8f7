// SPDX-License-Identifier: MIT
// Undo and redo of one stroke that covers a whole 1000 x 1000 grid, every road
// on, against the stroke itself, in the program's windows (offscreen unless
// QT_QPA_PLATFORM says otherwise) and with the model alone. The stroke is fed
// to the main board's stroke controller in cells, as the mouse would: along
// every row, then along every column. Goals: undo and redo each within 2
// times the stroke; the memory one step keeps within 1.5 times the changed
// words' own size (index, before and after: 8 bytes a word).
#include "boards/edithistory.h"
#include "mainwindow/form.h"
#include "boards/roadstep.h"
#include "runkeeper.h"
#include "tavolix.h"
#include "app/tavolixapp.h"
#include "boards/zoom.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int side = 1000;

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The model with or without the two windows attached.
void useWindows(bool windows)
{
    theMaze.attachViews(windows ? mainForm : nullptr, windows ? mainForm->zoom : nullptr);
}

// Press at (0, 0), along each row to its end and down to the next; then along
// each column back and across to the next: every road of the grid laid.
void wholeGridStroke()
{
    StrokeController &stroke = mainForm->stroke;
    stroke.press(0, 0, false);
    for (int y = 0; y < side; ++y) {
        const int end = y % 2 == 0 ? side - 1 : 0;
        stroke.move(end, y, Qt::LeftButton);
        if (y + 1 < side)
            stroke.move(end, y + 1, Qt::LeftButton);
    }
    // The rows ended at column 0 (an even number of rows).
    for (int x = 0; x < side; ++x) {
        const int end = x % 2 == 0 ? 0 : side - 1;
        stroke.move(x, end, Qt::LeftButton);
        if (x + 1 < side)
            stroke.move(x + 1, end, Qt::LeftButton);
    }
    stroke.release();
}

bool everyRoadOn()
{
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            CellWord all = ROAD_MASK;
            if (x == 0)
                all &= CellWord(~ROAD_LEFT);
            if (x == side - 1)
                all &= CellWord(~ROAD_RIGHT);
            if (y == 0)
                all &= CellWord(~ROAD_UP);
            if (y == side - 1)
                all &= CellWord(~ROAD_DOWN);
            if (theMaze.cellAt(x, y) != all)
                return false;
        }
    return true;
}

// A blank grid and a history of nothing.
void blankGrid()
{
    theMaze.clearRoads();
    mainForm->history->restart();
    settle();
}

void BM_Stroke(benchmark::State &state)
{
    useWindows(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        blankGrid();
        state.ResumeTiming();
        wholeGridStroke();
        settle();
    }
    if (!everyRoadOn() || mainForm->history->steps() != 1)
        state.SkipWithError("the stroke did not lay every road as one step");
    // The step's words against their own size, 8 bytes each.
    const auto *step = static_cast<const RoadStep *>(mainForm->history->stack().command(0));
    const double words = double(step->words()->size());
    state.counters["changed_words"] = words;
    state.counters["step_bytes"] = double(mainForm->history->bytesKept());
    state.counters["memory_ratio"] = double(mainForm->history->bytesKept()) / (words * sizeof(CellChange));
}

// One step of the history, undone (undo true) or redone in the timing; the
// other way round outside it.
void timeHistoryStep(benchmark::State &state, bool undo)
{
    useWindows(state.range(0) != 0);
    blankGrid();
    wholeGridStroke();
    settle();
    const auto timed = [undo] { undo ? mainForm->history->undo() : mainForm->history->redo(); };
    const auto untimed = [undo] { undo ? mainForm->history->redo() : mainForm->history->undo(); };
    if (!undo)
        untimed();
    for (auto _ : state) {
        timed();
        settle();
        state.PauseTiming();
        untimed();
        settle();
        state.ResumeTiming();
    }
    // Left undone by the last round of the redo benchmark.
    if (!undo)
        mainForm->history->redo();
    if (!everyRoadOn())
        state.SkipWithError("undo and redo did not give the stroke back");
}

void BM_Undo(benchmark::State &state) { timeHistoryStep(state, true); }
void BM_Redo(benchmark::State &state) { timeHistoryStep(state, false); }

void windowsOrModel(benchmark::internal::Benchmark *b)
{
    b->ArgName("windows")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
}
BENCHMARK(BM_Stroke)->Apply(windowsOrModel);
BENCHMARK(BM_Undo)->Apply(windowsOrModel);
BENCHMARK(BM_Redo)->Apply(windowsOrModel);

} // namespace

int main(int argc, char **argv)
{
    UiLanguage japanese; // the windows' own texts, as the program starts with no preference
    japanese.load(UiLanguage::source());
    TavolixApp app(argc, argv, japanese);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    mainForm = new TmainForm;
    mainForm->attachZoom(new TzoomWin);
    theMaze.setSize(side, side, false);
    mainForm->resetBoard();
    mainForm->zoom->centerOn(side / 2, side / 2);
    mainForm->show();
    QElapsedTimer waited;
    waited.start();
    while (!(mainForm->windowHandle() && mainForm->windowHandle()->isExposed()) && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    RunKeeper reporter;
    const auto run = [&reporter](const std::string &name) { return reporter.find(name + "/min_time:1.000/real_time"); };
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nOne stroke over the whole %d x %d grid on the %s platform (goal: undo and redo each at most 2):\n",
                side, side, qPrintable(QGuiApplication::platformName()));
    std::printf("%-16s %-4s %10s %10s %7s %10s %7s\n", "", "", "stroke ms", "undo ms", "ratio", "redo ms", "ratio");
    for (const char *how : {"windows:1", "windows:0"}) {
        const auto *stroke = run(std::string("BM_Stroke/") + how);
        const auto *undo = run(std::string("BM_Undo/") + how);
        const auto *redo = run(std::string("BM_Redo/") + how);
        if (!stroke || !undo || !redo)
            continue;
        const char *label = std::string(how) == "windows:1" ? "in the windows" : "model alone";
        double s = stroke->GetAdjustedRealTime(), u = undo->GetAdjustedRealTime(), r = redo->GetAdjustedRealTime();
        std::printf("%-16s %-4s %10.1f %10.1f %7.2f %10.1f %7.2f\n", label, "real", s, u, u / s, r, r / s);
        s = stroke->GetAdjustedCPUTime(), u = undo->GetAdjustedCPUTime(), r = redo->GetAdjustedCPUTime();
        std::printf("%-16s %-4s %10.1f %10.1f %7.2f %10.1f %7.2f\n", "", "CPU", s, u, u / s, r, r / s);
    }
    if (const auto *stroke = run("BM_Stroke/windows:1")) {
        const double words = stroke->counters.at("changed_words");
        const double bytes = stroke->counters.at("step_bytes");
        std::printf("memory of the step: %.0f bytes for %.0f changed words of 8 bytes: ratio %.4f (goal: at most 1.5)\n",
                    bytes, words, bytes / (words * sizeof(CellChange)));
    }
    benchmark::Shutdown();
    theMaze.attachViews(nullptr, nullptr);
    TzoomWin *zoomView = mainForm->zoom;
    mainForm->attachZoom(nullptr);
    delete zoomView;
    delete mainForm;
    return 0;
}
