// SPDX-License-Identifier: MIT
// The maze file and picture against the plain C floor: saving and loading a
// 1000 x 1000 grid (a 2000 x 2000 picture, 2,000,118 bytes) and exporting a
// finished 1000 x 1000 maze (5001 x 5001 pixels, 12,522,622 bytes), each next
// to one fwrite or fread of the same number of bytes. The ratios are printed
// at the end. Goal: each within 10 times its floor. The roads file is our own
// 4-bit layout, which the loader reads straight from the file's bytes.
//
// Then the shapes: a 2000 x 1500 PNG drawing, an SVG and a text, each made
// into the shape of a 1000 x 1000 grid, against the goal of 100 ms each;
// the picture also next to Qt's bare decode of the same PNG.
#include "finishedmaze.h"
#include "pictureshape.h"
#include "runkeeper.h"
#include "tavolix.h"
#include "textshape.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The process id in the name keeps two runs at the same time out of each other's files. It must
// stay above the paths built from it, since constants in one source file are initialized from top
// to bottom. The directory itself exists only from the mkdir in main to the removal at its end.
const std::string dir = "/tmp/tavolix-bench-" + std::to_string(getpid());
const std::string roadsPath = dir + "/roads.bmp";
const std::string picturePath = dir + "/picture.bmp";
const std::string floorPath = dir + "/floor.bin";
const std::string hugePath = dir + "/huge.bmp";
const std::string pngPath = dir + "/shape.png";
const std::string svgPath = dir + "/shape.svg";

// A 1000 x 1000 grid with a road on every fourth row and column.
Tavolix &roadGrid()
{
    static Tavolix maze;
    // The grid is built on the first call alone; a width other than 0 marks it as built, and the
    // save and load benchmarks then share it.
    if (maze.width == 0) {
        maze.setSize(1000, 1000, false);
        // i runs 0, 4, ... 996, so 250 rows and 250 columns are drawn, each from edge to edge (0
        // to 999).
        for (int i = 0; i < 1000; i += 4) {
            maze.drawRoadLine(0, i, 999, i, true);
            maze.drawRoadLine(i, 0, i, 999, true);
        }
    }
    return maze;
}

// The size is the file position after a seek to the end; -1 stands for a file that could not be
// opened.
long fileSize(const std::string &path)
{
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return -1;
    std::fseek(f, 0, SEEK_END);
    const long n = std::ftell(f);
    std::fclose(f);
    return n;
}

void writeFloor(benchmark::State &state, std::size_t bytes, bool sync)
{
    // The buffer is filled before the loop, so only open, write and close are timed. Mode "wb"
    // cuts the file to nothing each time, so every iteration writes all the bytes anew.
    const std::vector<char> data(bytes, 'x');
    for (auto _ : state) {
        FILE *f = std::fopen(floorPath.c_str(), "wb");
        if (!f || std::fwrite(data.data(), 1, bytes, f) != bytes) {
            state.SkipWithError("fwrite failed");
            return;
        }
        if (sync) {
            // fflush has to come first: fdatasync covers only what the kernel already holds, and
            // would miss bytes still in the stdio buffer. Without sync the timing may end before
            // the data is on the disk.
            std::fflush(f);
            fdatasync(fileno(f));
        }
        std::fclose(f);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
}

void BM_SaveRoads(benchmark::State &state)
{
    // Fetched before the loop, so that drawing the roads on the first call is not timed.
    Tavolix &maze = roadGrid();
    for (auto _ : state) {
        if (!maze.saveFile(roadsPath)) {
            state.SkipWithError("save failed");
            return;
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * fileSize(roadsPath));
}

// The count must equal what saveFile writes, or the ratio compares unlike amounts. A row of 2000
// pixels at 4 bits is 1000 bytes, 2000 rows make 2,000,000, and the headers with a palette of 16
// colours add 14 + 40 + 64 = 118.
void BM_FwriteFloorSave(benchmark::State &state) { writeFloor(state, 2000118, false); }
void BM_FwriteSyncFloorSave(benchmark::State &state) { writeFloor(state, 2000118, true); }

void BM_LoadRoads(benchmark::State &state)
{
    // Saved here as well, so that this benchmark also works when a filter leaves BM_SaveRoads out.
    roadGrid().saveFile(roadsPath);
    Tavolix maze;
    for (auto _ : state) {
        if (!maze.loadFile(roadsPath)) {
            state.SkipWithError("load failed");
            return;
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * fileSize(roadsPath));
}

// The same load into a grid of another size each time, as when the program
// opens a file after starting at 100 x 100: the grid then needs a fresh array.
void BM_LoadRoadsResized(benchmark::State &state)
{
    roadGrid().saveFile(roadsPath);
    Tavolix maze;
    for (auto _ : state) {
        // The return to 100 x 100 is kept out of the time, yet it must happen in every iteration:
        // after one load the grid would already have the size of the file.
        state.PauseTiming();
        maze.setSize(100, 100, false);
        state.ResumeTiming();
        if (!maze.loadFile(roadsPath)) {
            state.SkipWithError("load failed");
            return;
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * fileSize(roadsPath));
}

void BM_FreadFloorLoad(benchmark::State &state)
{
    roadGrid().saveFile(roadsPath);
    // The length is taken from the saved file, so this floor follows the file format without a
    // constant to keep in step.
    const std::size_t bytes = std::size_t(fileSize(roadsPath));
    std::vector<char> data(bytes);
    for (auto _ : state) {
        FILE *f = std::fopen(roadsPath.c_str(), "rb");
        if (!f || std::fread(data.data(), 1, bytes, f) != bytes) {
            state.SkipWithError("fread failed");
            return;
        }
        std::fclose(f);
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
}

void BM_ExportPicture(benchmark::State &state)
{
    // Fetched before the loop, so whatever making the maze costs is not timed.
    Tavolix &maze = finishedMaze();
    for (auto _ : state) {
        if (!maze.exportPicture(picturePath, true)) {
            state.SkipWithError("export failed");
            return;
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * fileSize(picturePath));
}

// Here the rows need padding: 5001 pixels at 4 bits take 2501 bytes, rounded up to 2504 as BMP
// rows end on a multiple of 4. 2504 x 5001 = 12,522,504, and the same 118 bytes in front give
// 12,522,622.
void BM_FwriteFloorExport(benchmark::State &state) { writeFloor(state, 12522622, false); }
void BM_FwriteSyncFloorExport(benchmark::State &state) { writeFloor(state, 12522622, true); }

// A 54-byte file whose header claims 100000 x 100000 pixels.
void BM_RefuseHugeHeader(benchmark::State &state)
{
    unsigned char header[54] = {'B', 'M', 54, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
                                0xA0, 0x86, 0x01, 0, 0xA0, 0x86, 0x01, 0, 1, 0, 24, 0};
    FILE *f = std::fopen(hugePath.c_str(), "wb");
    std::fwrite(header, 1, sizeof header, f);
    std::fclose(f);
    Tavolix maze;
    maze.setSize(10, 10, false);
    for (auto _ : state) {
        // The expected result is false, so the loop times the refusal; a load that succeeds ends
        // the benchmark with an error.
        if (maze.loadFile(hugePath)) {
            state.SkipWithError("a 100000 x 100000 header was accepted");
            return;
        }
    }
}

// A 2000 x 1500 drawing as a PNG: a heart in black with smoothed edges, a
// grey frame and some red scribbles, as a picture someone might pick.
void writeShapePictures()
{
    QImage picture(2000, 1500, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The inner block ends the painter before the picture is saved.
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath heart(QPointF(1000, 1400));
        // From the tip at the bottom up the left side to the notch at (1000, 400), then back down
        // the right side. The control points mirror each other about x = 1000: 100 with 1900, 300
        // with 1700.
        heart.cubicTo(QPointF(100, 800), QPointF(300, 50), QPointF(1000, 400));
        heart.cubicTo(QPointF(1700, 50), QPointF(1900, 800), QPointF(1000, 1400));
        p.fillPath(heart, Qt::black);
        p.setPen(QPen(QColor(160, 160, 160), 30));
        p.drawRect(40, 40, 1920, 1420);
        p.setPen(QPen(Qt::red, 12));
        // The upper ends lie 90 apart and the lower ends 85, so the slant changes from line to
        // line: the first goes from x = 100 to 180, the last from 1810 to 1795.
        for (int i = 0; i < 20; ++i)
            p.drawLine(100 + 90 * i, 150, 180 + 85 * i, 1350);
    }
    picture.save(QString::fromStdString(pngPath), "PNG");
    // The file is closed when svg goes out of scope at the end of the function, so its bytes are
    // written out before a benchmark reads them.
    QFile svg(QString::fromStdString(svgPath));
    if (svg.open(QIODevice::WriteOnly))
        svg.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300" viewBox="0 0 400 300">)"
                  R"(<path d="M200 280 C20 160 60 10 200 80 C340 10 380 160 200 280 Z" fill="black"/>)"
                  R"(<circle cx="200" cy="150" r="40" fill="white"/></svg>)");
}

// The path is handed over anew in each iteration, with nothing kept from the last one. An empty
// mask means failure, and reason then carries the text for the report.
void pictureShape(benchmark::State &state, const std::string &path)
{
    std::string reason;
    for (auto _ : state) {
        const ShapeMask mask = shapeFromPicture(path, 1000, 1000, reason);
        if (mask.empty()) {
            state.SkipWithError(reason.c_str());
            return;
        }
        benchmark::DoNotOptimize(mask.data());
    }
}

void BM_PictureShapePng(benchmark::State &state) { pictureShape(state, pngPath); }
void BM_PictureShapeSvg(benchmark::State &state) { pictureShape(state, svgPath); }

void BM_PngDecodeFloor(benchmark::State &state)
{
    for (auto _ : state) {
        // This constructor both reads and decodes the file, so the floor includes the file access.
        const QImage picture(QString::fromStdString(pngPath));
        if (picture.isNull()) {
            state.SkipWithError("the PNG did not decode");
            return;
        }
        benchmark::DoNotOptimize(picture.constBits());
    }
}

void textShape(benchmark::State &state, const char *text)
{
    std::string reason;
    for (auto _ : state) {
        const ShapeMask mask = shapeFromText(text, "", 1000, 1000, reason);
        if (mask.empty()) {
            state.SkipWithError(reason.c_str());
            return;
        }
        benchmark::DoNotOptimize(mask.data());
    }
}

void BM_TextShapeJapanese(benchmark::State &state) { textShape(state, "ことり"); }
void BM_TextShapeLatin(benchmark::State &state) { textShape(state, "Hanako"); }

// The names registered here are the keys that main looks up. UseRealTime or MinTime would add a
// suffix to a name, and the lookups would have to follow.
BENCHMARK(BM_SaveRoads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FwriteFloorSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FwriteSyncFloorSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRoads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRoadsResized)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreadFloorLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FwriteFloorExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FwriteSyncFloorExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefuseHugeHeader)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PictureShapePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngDecodeFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureShapeSvg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextShapeJapanese)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextShapeLatin)->Unit(benchmark::kMillisecond);

// Prints nothing unless both times are positive, as when a filter left one out. Both must be in
// the same unit for it to cancel: 30 against 10 prints 3.00 x. The floor's name ends the line, to
// tell apart two ratios of the same work.
void printRatio(const RunKeeper &runs, const char *what, const char *work, const char *floor)
{
    const double workTime = runs.realTime(work), floorTime = runs.realTime(floor);
    if (workTime > 0 && floorTime > 0)
        std::printf("%-38s %6.2f x %s\n", what, workTime / floorTime, floor);
}

// No unit is converted here, so realTime must give milliseconds for the named benchmark: 50
// against a goal of 100 prints 0.50 x.
void printAgainstGoal(const RunKeeper &runs, const char *what, const char *work, double goalMs)
{
    const double ms = runs.realTime(work);
    if (ms > 0)
        std::printf("%-38s %8.1f ms  %5.2f x the goal of %.0f ms\n", what, ms, ms / goalMs, goalMs);
}

} // namespace

int main(int argc, char **argv)
{
    // Initialize takes its own options out of argv, and whatever is left is refused. As this comes
    // before QGuiApplication, Qt's command line options are refused too.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The text shapes need the font database.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication reads the platform variable as it is constructed, so the variable must be
    // set before this line.
    QGuiApplication app(argc, argv);
    // fopen and QFile create files but no directories, so this comes before the pictures, and the
    // pictures before the benchmarks that read them.
    std::system(("mkdir -p " + dir).c_str());
    writeShapePictures();
    RunKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatio to the plain floor of the same bytes (goal: at most 10):\n");
    // Saving and exporting are each set against two floors, without and with the wait for the
    // disk.
    printRatio(reporter, "save 1000 x 1000 roads", "BM_SaveRoads", "BM_FwriteFloorSave");
    printRatio(reporter, "save 1000 x 1000 roads", "BM_SaveRoads", "BM_FwriteSyncFloorSave");
    printRatio(reporter, "load 1000 x 1000 roads", "BM_LoadRoads", "BM_FreadFloorLoad");
    printRatio(reporter, "load 1000 x 1000 roads, grid resized", "BM_LoadRoadsResized", "BM_FreadFloorLoad");
    printRatio(reporter, "export 1000 x 1000 maze picture", "BM_ExportPicture", "BM_FwriteFloorExport");
    printRatio(reporter, "export 1000 x 1000 maze picture", "BM_ExportPicture", "BM_FwriteSyncFloorExport");
    std::printf("\nShapes onto a 1000 x 1000 grid (goal: within 100 ms each):\n");
    printAgainstGoal(reporter, "2000 x 1500 PNG drawing", "BM_PictureShapePng", 100);
    printAgainstGoal(reporter, "400 x 300 SVG", "BM_PictureShapeSvg", 100);
    printAgainstGoal(reporter, "text ことり", "BM_TextShapeJapanese", 100);
    printAgainstGoal(reporter, "text Hanako", "BM_TextShapeLatin", 100);
    printRatio(reporter, "2000 x 1500 PNG drawing", "BM_PictureShapePng", "BM_PngDecodeFloor");
    // The early return above leaves before the directory is made, so this is the only place that
    // has to remove it.
    std::system(("rm -rf " + dir).c_str());
    benchmark::Shutdown();
    return 0;
}
