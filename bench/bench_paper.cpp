// SPDX-License-Identifier: MIT
// Mazes on paper: the two-page PDF (maze and answer) of a finished 1000 x 1000
// maze and its answer SVG, each set against exportPicture of the same maze in
// the same run (the 5-pixels-a-cell BMP, 12,522,622 bytes). Prints the ratios
// and the file sizes. Goals: the PDF within 5 times the picture's time and at
// most 3 MB; the SVG at most 12 MB. The same two pages of a maze grown in a
// disc cut from the 1000 x 1000 grid (78.5 % of its cells inside) are set
// against the whole grid's, in all and for each inside cell. The walls put in
// the pen's order, and the pen's travel in that order and before it.
#include "finishedmaze.h"
#include "mazerandom.h"
#include "runkeeper.h"
#include "pdfbook.h"
#include "penorder.h"
#include "svgpage.h"
#include "wallruns.h"
#include "tavolix.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>
#include <string>

namespace {

QTemporaryDir *workDir = nullptr;
QString pathOf(const char *name) { return workDir->filePath(QString::fromLatin1(name)); }

void BM_ExportPicture(benchmark::State &state)
{
    Tavolix &maze = finishedMaze();
    const std::string path = pathOf("picture.bmp").toStdString();
    for (auto _ : state) {
        if (!maze.exportPicture(path, true)) {
            state.SkipWithError("export failed");
            return;
        }
    }
}

// The disc touching the grid's four sides, grown and solved from seed 1,
// entered and left at its first and last cells in reading order.
Tavolix &finishedDisc()
{
    static Tavolix maze;
    if (maze.state != msDone) {
        constexpr int side = 1000;
        maze.setSize(side, side, false);
        std::vector<std::uint8_t> inside(std::size_t(side) * side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const double dx = x + 0.5 - side / 2.0, dy = y + 0.5 - side / 2.0;
                inside[std::size_t(y) * side + x] = dx * dx + dy * dy <= side * side / 4.0;
            }
        maze.applyShape(inside);
        maze.startGeneration();
        mazeRandom::seed(1);
        while (maze.step()) {
        }
    }
    return maze;
}

void writeBook(benchmark::State &state, Tavolix &maze, const char *name)
{
    if (maze.state != msDone) {
        state.SkipWithError("the maze did not grow");
        return;
    }
    for (auto _ : state) {
        // As PDFで保存 writes them: the maze drawn once for both pages.
        PdfBook book(pathOf(name).toStdString());
        book.addPages(maze, PaperChoice());
        if (!book.finish()) {
            state.SkipWithError(book.error().c_str());
            return;
        }
    }
}

void BM_PdfMazeAndAnswer(benchmark::State &state) { writeBook(state, finishedMaze(), "maze.pdf"); }

void BM_PdfDiscMazeAndAnswer(benchmark::State &state)
{
    Tavolix &disc = finishedDisc();
    writeBook(state, disc, "disc.pdf");
    state.counters["inside"] = double(disc.insideCount());
}

void BM_SvgAnswer(benchmark::State &state)
{
    Tavolix &maze = finishedMaze();
    for (auto _ : state) {
        std::string error;
        if (!SvgPage::write(pathOf("answer.svg").toStdString(), maze, Paper::Auto, Orientation::Auto, true, QString(), error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
}

// The walls' polylines of the 1000 x 1000 maze put in the pen's order.
void BM_PenOrder(benchmark::State &state)
{
    const Polylines lines = WallRuns(finishedMaze()).polylines();
    for (auto _ : state)
        benchmark::DoNotOptimize(PenOrder::order(lines).points.data());
}

// The pen's travel with the pen up over the length drawn, in the order the
// polylines are found (the order before) and in the pen's order.
void printTravel(const char *what, const Tavolix &maze)
{
    const Polylines found = WallRuns(maze).polylines(), ordered = PenOrder::order(found);
    const double drawn = PenOrder::drawnLength(found);
    std::printf("%-34s %6.2f x the walls found, %.2f x in the pen's order\n", what, PenOrder::travel(found) / drawn,
                PenOrder::travel(ordered) / drawn);
}

BENCHMARK(BM_ExportPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PenOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfMazeAndAnswer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SvgAnswer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfDiscMazeAndAnswer)->Unit(benchmark::kMillisecond);

// " (goal: at most 5)" after a figure that has a goal, nothing after one that has none.
std::string goalText(std::optional<int> goal, const char *unit)
{
    return goal ? " (goal: at most " + std::to_string(*goal) + unit + ")" : std::string();
}

void printRatio(const RunKeeper &runs, const char *what, const char *work, const char *floor,
                std::optional<int> goal = {})
{
    const double workTime = runs.realTime(work), floorTime = runs.realTime(floor);
    if (workTime > 0 && floorTime > 0)
        std::printf("%-34s %6.2f x the picture%s\n", what, workTime / floorTime, goalText(goal, "").c_str());
}

void printSize(const char *what, const char *name, std::optional<int> goalMegabytes = {})
{
    const QFileInfo file(pathOf(name));
    if (file.exists())
        std::printf("%-34s %6.2f MB%s\n", what, double(file.size()) / 1e6, goalText(goalMegabytes, " MB").c_str());
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QTemporaryDir dir;
    workDir = &dir;
    RunKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n1000 x 1000 maze, against exportPicture of the same maze:\n");
    printRatio(reporter, "PDF, maze and answer pages", "BM_PdfMazeAndAnswer", "BM_ExportPicture", 5);
    printRatio(reporter, "SVG, answer page", "BM_SvgAnswer", "BM_ExportPicture");
    printSize("PDF, maze and answer pages", "maze.pdf", 3);
    printSize("SVG, answer page", "answer.svg", 12);
    printSize("BMP picture, answer", "picture.bmp");
    const double whole = reporter.realTime("BM_PdfMazeAndAnswer"), disc = reporter.realTime("BM_PdfDiscMazeAndAnswer");
    if (whole > 0 && disc > 0) {
        const double inside = double(finishedDisc().insideCount()) / 1e6;
        std::printf("\nThe same two pages of the maze grown in a disc (%.1f %% of the cells inside):\n", 100 * inside);
        std::printf("%-34s %6.2f x the whole grid's, %.2f x per inside cell\n", "PDF, maze and answer pages",
                    disc / whole, disc / whole / inside);
        printSize("PDF of the disc", "disc.pdf");
    }
    std::printf("\nPen travel with the pen up (goal: under 0.5 x at 100 x 100):\n");
    Tavolix small;
    small.setSize(100, 100, false);
    small.startGeneration();
    mazeRandom::seed(1);
    while (small.step()) {
    }
    printTravel("100 x 100 maze", small);
    printTravel("1000 x 1000 maze", finishedMaze());
    benchmark::Shutdown();
    return 0;
}
