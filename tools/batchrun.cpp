// SPDX-License-Identifier: MIT
#include "batchrun.h"

#include "batchpaper.h"
#include "batchshape.h"
#include "batchstats.h"
#include "batchtargets.h"
#include "fileerror.h"
#include "graphexport.h"
#include "gridpicture.h"
#include "gridrun.h"
#include "mazefarm.h"
#include "mazerandom.h"
#include "tavolix.h"

#include <QThread>

#include <algorithm>
#include <any>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace {
// The BMP files a maze may be written as: the maze file of its roads, and
// the picture without and with the answer.
enum class Picture { Roads, Maze, Answer };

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

bool BatchRun::print(std::ostream &out, const std::string &text, std::ostream &err)
{
    // The stream keeps no reason of its own; the failed write left it in errno.
    errno = 0;
    out << text << std::flush;
    if (out)
        return true;
    const int why = errno;
    err << "tavolix-batch: cannot write to standard output: "
        << (why != 0 ? std::strerror(why) : "the output took no more text") << "\n";
    return false;
}

int BatchRun::run(Tavolix &maze, const BatchOptions &options, std::ostream &out, std::ostream &err)
{
    std::string clash;
    if (!BatchTargets::check(options, clash)) {
        err << "tavolix-batch: " << clash << "\n";
        return 2;
    }
    // The other grids, and any grid from a maze document, are grown on the grid maze.
    const bool document = !options.roads.empty() && GridRun::isDocument(options.roads);
    if (options.grid != GridKind::Square || document) {
        if (options.grid != GridKind::Square && !options.roads.empty() && !document) {
            err << "tavolix-batch: " << options.roads << " is a BMP maze file, which holds a square grid, not a "
                << gridKindName(options.grid) << " grid\n";
            return 2;
        }
        return GridRun::run(options, out, err);
    }
    if (options.entrance.byIndex || options.exit.byIndex) {
        err << "tavolix-batch: a square grid's --entrance and --exit are X,Y, not a cell index\n";
        return 2;
    }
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
            options.tiles.several()
                ? PosterPlan(maze.width, maze.height, options.paper, options.orientation, options.scale, options.tiles)
                      .trueSizeRefusal()
                : PageRule::trueSizeRefusal(maze.width, maze.height, options.paper, options.orientation);
        if (!refused.empty()) {
            err << "tavolix-batch: --scale true: " << refused << "\n";
            return 2;
        }
    }
    if (const int status = BatchShape::cut(maze, options, err))
        return status;
    maze.straightness = options.straightness;
    maze.wallStop = options.wallStop;

    // Without --seed the run takes a seed of its own, which it tells, so that
    // --seed grows the same mazes again; runs started in the same second
    // take different ones.
    const std::uint32_t firstSeed = options.seedGiven ? options.seed : mazeRandom::freshSeed();
    // A title cut to fit its line is told, with its maze, once it is set.
    TitleFit::Watch cutTitles;
    BatchPaper paper(options, maze.width, maze.height);
    const auto mazeOf = [&paper](const QString &title) { return paper.mazeTitled(title); };
    BatchPaper::warnCut(cutTitles, mazeOf, err);
    BatchStats stats;
    // The mazes grow, and their pages are drawn, in several threads; they
    // are written here in order, each as it comes.
    MazeFarm::Order order;
    order.count = options.count;
    order.firstSeed = firstSeed;
    order.wanted = [&options](int k) { return options.gradeOf(k + 1); };
    order.jobs = options.jobs > 0 ? options.jobs : std::max(1, QThread::idealThreadCount());
    order.after = [&paper](MazeFarm::Grown &grown) { grown.made = paper.press(grown.maze, grown.k + 1); };
    MazeFarm farm(maze, order);
    for (int i = 1; i <= options.count; ++i) {
        MazeFarm::Grown *grown = farm.next();
        if (!grown)
            break;
        Tavolix &maze = grown->maze;
        const std::uint32_t seed = grown->seed;
        const MazeMeasures &measures = grown->measures;
        const int wanted = grown->wanted;
        const int grade = grown->grade;
        if (!options.stats.empty())
            stats.add(i, seed, grade, wanted, grown->growings, measures);
        const auto name = [&](const std::string &path) {
            return options.count > 1 ? BatchOptions::numberedPath(path, i) : path;
        };
        struct Output {
            const std::string &path;
            Picture kind;
        };
        const Output outputs[] = {{options.saveRoads, Picture::Roads},
                                  {options.mazePicture, Picture::Maze},
                                  {options.answerPicture, Picture::Answer}};
        for (const Output &o : outputs) {
            if (o.path.empty())
                continue;
            const std::string path = name(o.path);
            const bool ok = o.kind == Picture::Roads ? maze.saveFile(path)
                                                     : maze.exportPicture(path, o.kind == Picture::Answer);
            if (!ok) {
                err << "tavolix-batch: cannot write " << path << ": " << FileError::text() << "\n";
                return 1;
            }
        }
        // PNG pictures and the graph: through the record that every grid shares.
        if (!options.graph.empty() || !options.png.empty() || !options.answerPng.empty()) {
            const GridRecord record = GridRecord::ofSquare(maze, seed);
            const struct {
                const std::string &path;
                bool (*write)(const std::string &, const GridRecord &, std::string &);
            } more[] = {{options.graph, GraphExport::write},
                        {options.png,
                         [](const std::string &p, const GridRecord &r, std::string &e) {
                             return GridPicture::write(p, r, false, e);
                         }},
                        {options.answerPng, [](const std::string &p, const GridRecord &r, std::string &e) {
                             return GridPicture::write(p, r, true, e);
                         }}};
            for (const auto &o : more) {
                std::string why;
                if (!o.path.empty() && !o.write(name(o.path), record, why)) {
                    err << "tavolix-batch: cannot write " << name(o.path) << ": " << why << "\n";
                    return 1;
                }
            }
        }
        const bool added = paper.addMaze(maze, i, grade, std::any_cast<const BatchPaper::Pressed &>(grown->made));
        BatchPaper::warnCut(cutTitles, mazeOf, err);
        if (!added) {
            err << "tavolix-batch: " << paper.failure() << "\n";
            return 1;
        }
        std::ostringstream line;
        line << "maze " << i << ": " << maze.width << "x" << maze.height << ", seed " << seed << ", "
             << maze.grownCount << " cells taken in, " << answerCells(maze) << " cells on the answer, "
             << seconds(grown->took) << ", " << BatchStats::lineText(measures, grade);
        line << BatchStats::missText(wanted, grade, grown->tries) << "\n";
        // A script that cannot read what was made gets no more of it.
        if (!print(out, line.str(), err))
            return 1;
    }
    const bool finished = paper.finish();
    BatchPaper::warnCut(cutTitles, mazeOf, err);
    if (!finished) {
        err << "tavolix-batch: " << paper.failure() << "\n";
        return 1;
    }
    std::string failure;
    if (!options.stats.empty() && !stats.write(options.stats, failure)) {
        err << "tavolix-batch: cannot write " << options.stats << ": " << failure << "\n";
        return 1;
    }
    return print(out, paper.note(), err) ? 0 : 1;
}
