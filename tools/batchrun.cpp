#include "batchrun.h"

#include "batchpaper.h"
#include "fileerror.h"
#include "mazerandom.h"
#include "tavolix.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {
int answerCells(const Tavolix &maze)
{
    int n = 0;
    const std::size_t total = std::size_t(maze.width) * std::size_t(maze.height);
    for (std::size_t i = 0; i < total; ++i)
        n += (maze.cells[i] & ANS_MASK) ? 1 : 0;
    return n;
}

std::string seconds(std::chrono::steady_clock::duration d)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", std::chrono::duration<double>(d).count());
    return text;
}
}

int BatchRun::run(Tavolix &maze, const BatchOptions &options, std::ostream &out, std::ostream &err)
{
    // Each new maze throws the previous finished one away without asking.
    maze.setQuestion([](const std::string &) { return true; });
    if (!options.roads.empty()) {
        if (!maze.loadFile(options.roads)) {
            err << "tavolix-batch: cannot read " << options.roads << ": " << FileError::text() << "\n";
            return 1;
        }
    } else {
        maze.setSize(options.width, options.height, false);
    }
    // At true size the paper must hold the maze: known once its size is.
    if (options.wantsPaper() && options.scale == PaperScale::True) {
        const std::string refused =
            PageRule::trueSizeRefusal(maze.width, maze.height, options.paper, options.orientation);
        if (!refused.empty()) {
            err << "tavolix-batch: --scale true: " << refused << "\n";
            return 2;
        }
    }
    maze.straightness = options.straightness;
    maze.wallStop = options.wallStop;

    // Without --seed every maze still gets its own seed: the generator is
    // reseeded with the time after each answer search, and mazes finished
    // within the same second would otherwise all come out the same.
    const std::uint32_t firstSeed = options.seedGiven ? options.seed : std::uint32_t(std::time(nullptr));
    BatchPaper paper(options);
    for (int i = 1; i <= options.count; ++i) {
        const auto start = std::chrono::steady_clock::now();
        // The same roads, options and seed grow the same maze.
        const std::uint32_t seed = firstSeed + std::uint32_t(i - 1);
        maze.startGeneration();
        mazeRandom::seed(seed);
        while (maze.step()) {
        }
        const auto name = [&](const std::string &path) {
            return options.count > 1 ? BatchOptions::numberedPath(path, i) : path;
        };
        struct Output {
            const std::string &path;
            int kind; // 0 roads, 1 maze, 2 answer
        };
        const Output outputs[] = {{options.saveRoads, 0}, {options.mazePicture, 1}, {options.answerPicture, 2}};
        for (const Output &o : outputs) {
            if (o.path.empty())
                continue;
            const std::string path = name(o.path);
            const bool ok = o.kind == 0 ? maze.saveFile(path) : maze.exportPicture(path, o.kind == 2);
            if (!ok) {
                err << "tavolix-batch: cannot write " << path << ": " << FileError::text() << "\n";
                return 1;
            }
        }
        if (!paper.addMaze(maze, i)) {
            err << "tavolix-batch: " << paper.failure() << "\n";
            return 1;
        }
        out << "maze " << i << ": " << maze.width << "x" << maze.height << ", seed " << seed << ", "
            << maze.grownCount << " cells taken in, " << answerCells(maze) << " cells on the answer, "
            << seconds(std::chrono::steady_clock::now() - start) << std::endl;
    }
    if (!paper.finish()) {
        err << "tavolix-batch: " << paper.failure() << "\n";
        return 1;
    }
    return 0;
}
