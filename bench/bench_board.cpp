// SPDX-License-Identifier: MIT
// Board painting against the plain floor: a full repaint of a 1000 x 1000 grid
// at 5 pixels per cell (a 5001 x 5001 picture) in each state, and the repaint
// traffic of a whole 1000 x 1000 generation (every drawCell it makes, into both
// windows), each next to one std::fill of the same picture. The ratios are
// printed at the end. Goal: a full repaint within 5 times its floor.
// Then a finished maze of each grid kind fitted whole in a 1920 x 1080
// window and painted: hex and triangle 1000 x 1000 and a circle of 500 rings
// against the square 1000 x 1000 in the same run. Goal: the hex and the
// circle within 3 times the square.
#include "mainwindow/form.h"
#include "mazerandom.h"
#include "picturefill.h"
#include "runkeeper.h"
#include "boards/gridpainter.h"
#include "boards/zoom.h"
#include "grid/gridkind.h"
#include "tavolix.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int gridSide = 1000;
constexpr int pictureSide = gridSide * 5 + 1;

// Records where a generation repaints, in order.
class TrafficRecorder : public BoardView {
public:
    void drawCell(int x, int y) override { cells.emplace_back(x, y); }
    void resetBoard() override {}
    void drawBoard() override {}
    void syncState() override {}
    std::vector<std::pair<int, int>> cells;
};

struct Windows {
    TmainForm form;
    TzoomWin zoom;
    CellWord *finished = nullptr; // the finished maze's words
    std::vector<std::pair<int, int>> traffic;
};

// The two windows over a finished 1000 x 1000 maze, and the drawCell traffic
// that its generation made.
Windows &windows()
{
    static Windows *w = [] {
        auto *made = new Windows;
        TrafficRecorder recorder;
        theMaze.attachViews(&recorder, nullptr);
        theMaze.setSize(gridSide, gridSide, true);
        // Roads on every tenth row, so that the growing style has red to paint.
        for (int y = 5; y < gridSide; y += 10)
            theMaze.drawRoadLine(0, y, gridSide - 1, y, true);
        recorder.cells.clear();
        mazeRandom::seed(20261215);
        theMaze.startGeneration();
        while (theMaze.step()) {
        }
        made->traffic = std::move(recorder.cells);
        theMaze.attachViews(&made->form, &made->zoom);
        made->form.blockSize = 5;
        made->form.resetBoard();
        made->zoom.centerOn(gridSide / 2, gridSide / 2);
        made->zoom.resetBoard();
        return made;
    }();
    return *w;
}

void BM_FillFloor(benchmark::State &state)
{
    fillPictureEachIteration(state, pictureSide);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * pictureSide * pictureSide * 4);
}
BENCHMARK(BM_FillFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FullRepaint(benchmark::State &state)
{
    Windows &w = windows();
    const MazeState shown = MazeState(state.range(0));
    theMaze.state = shown;
    if (w.form.Board->pictureWidth() != pictureSide)
        state.SkipWithError("the board picture is not 5001 x 5001");
    for (auto _ : state) {
        w.form.drawBoard();
        benchmark::ClobberMemory();
    }
    theMaze.state = msDone;
    state.SetBytesProcessed(std::int64_t(state.iterations()) * pictureSide * pictureSide * 4);
}
BENCHMARK(BM_FullRepaint)
    ->Arg(msEdit)
    ->Arg(msGrow)
    ->Arg(msSolve)
    ->Arg(msDone)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Every drawCell of the generation, main window then magnified view, both
// shown, then the one screen update that the merged dirty rectangle asks for.
void BM_GenerationTraffic(benchmark::State &state)
{
    Windows &w = windows();
    w.form.show();
    w.zoom.show();
    QApplication::processEvents();
    theMaze.state = msGrow;
    for (auto _ : state) {
        for (const auto &[x, y] : w.traffic)
            theMaze.viewsDrawCell(x, y);
        QApplication::processEvents();
    }
    theMaze.state = msDone;
    state.counters["drawCell_pairs"] = double(w.traffic.size());
    w.form.hide();
    w.zoom.hide();
}
BENCHMARK(BM_GenerationTraffic)->Unit(benchmark::kMillisecond)->UseRealTime();

// The finished board as a 1920 x 1080 screen shows it whole: the 2 px picture
// painted, then shown scaled down to 0.95 px a cell, each shown pixel the
// average of those it covers (the widget painted through grab()).
void BM_FittedWholeRepaint(benchmark::State &state)
{
    Windows &w = windows();
    theMaze.state = msDone;
    w.form.blockSize = 2;
    w.form.Board->setShownScale(0.475);
    w.form.redrawBoard();
    for (auto _ : state) {
        w.form.drawBoard();
        benchmark::DoNotOptimize(w.form.Board->grab());
    }
    w.form.Board->setShownScale(1.0);
    w.form.blockSize = 5;
    w.form.redrawBoard();
}
BENCHMARK(BM_FittedWholeRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// One road put down and taken up again at the fitted zoom, shown: the
// repaint covers its cells alone, not the board.
void BM_FittedCellRepaint(benchmark::State &state)
{
    Windows &w = windows();
    theMaze.state = msEdit;
    w.form.blockSize = 2;
    w.form.Board->setShownScale(0.475);
    w.form.redrawBoard();
    w.form.show();
    QApplication::processEvents();
    bool on = true;
    for (auto _ : state) {
        theMaze.setRoad(500, 500, ROAD_TO_RIGHT, on);
        on = !on;
        QApplication::processEvents();
    }
    w.form.hide();
    theMaze.setRoad(500, 500, ROAD_TO_RIGHT, false);
    theMaze.state = msDone;
    w.form.Board->setShownScale(1.0);
    w.form.blockSize = 5;
    w.form.redrawBoard();
}
BENCHMARK(BM_FittedCellRepaint)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A finished maze of each kind (its answer shown) in a 1920 x 1080 main
// window at the zoom 全体を表示 picks: the board painted whole and shown.
// The grid mazes are grown once and lent to the window for the benchmark.
GridSpec fittedSpec(GridKind kind)
{
    return kind == GridKind::Circle ? GridSpec::circle(500) : GridSpec::planar(kind, gridSide, gridSide);
}

// The finished maze of each grid kind the fitted boards show, grown once.
GridDocument &grownGrid(GridKind kind)
{
    static std::map<int, GridDocument> grown;
    GridDocument &document = grown[int(kind)];
    if (!document.active()) {
        document.setGrid(fittedSpec(kind));
        document.grow(20261219, [](std::int64_t) {});
    }
    return document;
}

// The board's picture of a finished grid maze painted whole at two pixels a
// cell unit (the fitted zoom of the largest grids), without the window.
void BM_PaintGridWhole(benchmark::State &state)
{
    const GridKind kind = GridKind(state.range(0));
    const GridDocument &document = grownGrid(kind);
    const BoardColours colours = BoardColours::current();
    QImage picture(GridPainter::pictureSize(document.geometry(), 2), QImage::Format_RGB32);
    for (auto _ : state) {
        GridPainter::paintAll(picture, document, 2, colours);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.SetLabel(std::string(gridKindName(kind)));
}
BENCHMARK(BM_PaintGridWhole)
    ->Arg(int(GridKind::Hex))
    ->Arg(int(GridKind::Triangle))
    ->Arg(int(GridKind::Circle))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_FittedWholeKind(benchmark::State &state)
{
    Windows &w = windows();
    const GridKind kind = GridKind(state.range(0));
    theMaze.state = msDone;
    if (kind != GridKind::Square) {
        GridDocument &document = grownGrid(kind);
        std::swap(w.form.grid, document);
        if (!w.form.grid.maze().done())
            state.SkipWithError("no finished grid maze");
    }
    w.form.resize(1920, 1080);
    w.form.show();
    QApplication::processEvents();
    w.form.zoomToFit();
    QApplication::processEvents();
    w.form.hide();
    // The two halves apart: the picture painted, and its scaled-down copy shown.
    double paintedMs = 0, shownMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        w.form.drawBoard();
        const auto painted = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(w.form.Board->grab());
        paintedMs += std::chrono::duration<double, std::milli>(painted - start).count();
        shownMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - painted).count();
    }
    state.counters["painted_ms"] = paintedMs / double(state.iterations());
    state.counters["shown_ms"] = shownMs / double(state.iterations());
    state.counters["cell_px"] = w.form.cellPixels();
    state.counters["picture_px"] = double(w.form.Board->pictureWidth()) * w.form.Board->pictureHeight();
    state.SetLabel(std::string(gridKindName(kind)));
    if (kind != GridKind::Square)
        std::swap(w.form.grid, grownGrid(kind));
    w.form.Board->setShownScale(1.0);
    w.form.blockSize = 5;
    w.form.redrawBoard();
}
BENCHMARK(BM_FittedWholeKind)
    ->Arg(int(GridKind::Square))
    ->Arg(int(GridKind::Hex))
    ->Arg(int(GridKind::Triangle))
    ->Arg(int(GridKind::Circle))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RunKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const std::string fitted = "BM_FittedWholeKind/";
    const double square = reporter.realTime(fitted + std::to_string(int(GridKind::Square)) + "/real_time");
    if (square > 0) {
        std::printf("\nA finished board fitted whole in 1920 x 1080, against the square 1000 x 1000 (%.1f ms; goal for\n"
                    "the hex and the circle: at most 3):\n",
                    square);
        for (const GridKind kind : {GridKind::Hex, GridKind::Triangle, GridKind::Circle})
            if (const double time = reporter.realTime(fitted + std::to_string(int(kind)) + "/real_time"); time > 0)
                std::printf("%-34s %6.2f x (%.1f ms)\n", std::string(gridKindName(kind)).c_str(), time / square, time);
    }
    const double floor = reporter.realTime("BM_FillFloor/real_time");
    if (floor <= 0) {
        theMaze.attachViews(nullptr, nullptr);
        return 0;
    }
    std::printf("\nRatio to one std::fill of the 5001 x 5001 picture (goal for a full repaint: at most 5):\n");
    const std::pair<const char *, const char *> rows[] = {
        {"BM_FullRepaint/0/real_time", "full repaint, editing"},
        {"BM_FullRepaint/1/real_time", "full repaint, growing"},
        {"BM_FullRepaint/2/real_time", "full repaint, solving"},
        {"BM_FullRepaint/3/real_time", "full repaint, done"},
        {"BM_GenerationTraffic/real_time", "generation traffic, both windows"},
        {"BM_FittedWholeRepaint/real_time", "whole board fitted, 0.95 px a cell"},
        {"BM_FittedCellRepaint/real_time", "one road at the fitted zoom"},
    };
    for (const auto &[name, what] : rows)
        if (const double time = reporter.realTime(name); time > 0)
            std::printf("%-34s %6.2f x\n", what, time / floor);

    theMaze.attachViews(nullptr, nullptr);
    return 0;
}
