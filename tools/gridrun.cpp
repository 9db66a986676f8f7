// SPDX-License-Identifier: MIT
#include "gridrun.h"

#include "batchpaper.h"
#include "batchrun.h"
#include "batchshape.h"
#include "batchstats.h"
#include "graphexport.h"
#include "modelgrid.h"
#include "grid/gridmazefarm.h"
#include "gridpage.h"
#include "gridpicture.h"
#include "gridshape.h"
#include "grid/gridmazegraph.h"
#include "measurewalk.h"
#include "mazedocument.h"
#include "mazerandom.h"

#include <QFile>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <any>
#include <memory>
#include <sstream>

namespace {
std::string kindName(GridKind kind)
{
    return std::string(gridKindName(kind));
}

// A circle is told by its rings alone, 12 giving "circle of 12 rings"; the other kinds by width
// and height, as in 20x15 after the kind's name.
std::string sizeName(const GridSpec &spec)
{
    if (spec.kind == GridKind::Circle)
        return "circle of " + std::to_string(spec.rings) + " rings";
    return kindName(spec.kind) + " " + std::to_string(spec.width) + "x" + std::to_string(spec.height);
}

// The cell an --entrance or --exit names, or the exit status with the reason told.
int endCell(const GridTopology &topo, const BatchOptions::Cell &given, const char *option, std::uint32_t &cell,
            std::ostream &err)
{
    const bool circle = topo.kind() == GridKind::Circle;
    // Begun and then added to: a literal joined to a std::string draws a false
    // -Wrestrict from GCC 12.
    std::string named("--");
    // The option is spelled back for either message below: "--entrance 7" for a cell given by its
    // number, "--entrance 3,4" for one given by two coordinates.
    named.append(option).append(" ").append(std::to_string(given.x));
    if (!given.byIndex)
        named.append(",").append(std::to_string(given.y));
    // Cell numbers run from 0, so in a grid of 50 cells 49 is taken and 50 refused, with 49 named
    // as the last.
    if (given.byIndex) {
        if (given.x < std::int64_t(topo.cellCount())) {
            cell = std::uint32_t(given.x);
            return 0;
        }
        err << "tavolix-batch: " << named << " is past the last cell of the grid, " << topo.cellCount() - 1 << "\n";
        return 2;
    }
    // The bound of 1000000 is tested before the casts to int, so that a huge number is not
    // narrowed into one that happens to lie on the grid. Past the bound the cell becomes none, the
    // same value that is tested below after cellAt.
    cell = given.x > 1000000 || given.y > 1000000 ? GridTopology::none : topo.cellAt(int(given.x), int(given.y));
    if (cell != GridTopology::none)
        return 0;
    err << "tavolix-batch: " << named << " is off the grid"
        << (circle ? " (a ring from 0 at the centre, a position on it from 0 at 12 o'clock)" : "") << "\n";
    return 2;
}

std::string seconds(std::chrono::steady_clock::duration d)
{
    // The clock's own ticks become seconds as a double, printed to the millisecond: 1234 ms reads
    // "1.234 s".
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", std::chrono::duration<double>(d).count());
    return text;
}
}

bool GridRun::isDocument(const std::string &path)
{
    // A file that cannot be opened counts as no document, and the reason is not told from here.
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The first 256 bytes decide. White space before the brace is trimmed away, so a document may
    // begin with blank lines; an empty file gives an empty array and the answer false.
    const QByteArray start = file.read(256).trimmed();
    return start.startsWith('{');
}

// The order matters: roads, shape, joining and ends are settled on one maze, which is checked and
// then handed to the farm to be grown. Status 2 answers options that do not suit the grid, 1 a
// failed read or write or a shape in parts, 0 a finished run.
int GridRun::run(const BatchOptions &options, std::ostream &out, std::ostream &err)
{
    GridRecord document;
    // This size holds for a run without a document; a document read below puts its own spec in its
    // place.
    GridSpec spec = options.grid == GridKind::Circle ? GridSpec::circle(options.rings)
                                                     : GridSpec::planar(options.grid, options.width, options.height);
    if (!options.roads.empty()) {
        std::string why;
        if (!MazeDocument::read(options.roads, document, why)) {
            err << "tavolix-batch: cannot read " << options.roads << ": " << why << "\n";
            return 1;
        }
        // The kinds are compared when --grid was really given; otherwise the document's kind is
        // taken without a word.
        if (options.gridGiven && document.spec.kind != options.grid) {
            err << "tavolix-batch: --grid " << kindName(options.grid) << ": " << options.roads << " holds a "
                << kindName(document.spec.kind) << " grid\n";
            return 2;
        }
        spec = document.spec;
        // The outputs of this run have no entry for options.mazePicture, so a square document is
        // refused here instead of ending well without the picture asked for.
        if (spec.kind == GridKind::Square && (!options.mazePicture.empty())) {
            err << "tavolix-batch: --maze writes BMP pictures of maze files; --png writes a maze document's\n";
            return 2;
        }
    }
    GridMaze maze(spec);
    const GridTopology &topo = maze.topology();
    const GridGeometry geometry(topo);
    // At true size the paper must hold the grid: refused before anything is read or grown.
    if (options.wantsPaper() && options.scale == PaperScale::True) {
        // An empty text means the grid fits the paper; any other text is the reason, shown to the
        // user as it is.
        const std::string refused = GridPage::trueSizeRefusal(geometry, options.paper, options.orientation);
        if (!refused.empty()) {
            err << "tavolix-batch: --scale true: " << refused << "\n";
            return 2;
        }
    }
    if (!options.roads.empty()) {
        GridRecord roads = document;
        roads.answer.clear(); // the maze is grown again by this run
        std::string why;
        MazeDocument::apply(roads, maze, why);
    }
    if (options.wantsShapeSource()) {
        ShapeMask inside;
        std::vector<std::int32_t> letters;
        // readMask is given both ways to make a mask, from a picture and from a text. The text way
        // also fills letters, which shapeAsLetters needs next to the mask. A status other than 0
        // becomes the exit status of the run.
        const int status = BatchShape::readMask(
            options,
            [&](const std::string &path, bool invert, PictureRefusal &refusal) {
                return GridShape::fromPicture(path, geometry, invert, refusal);
            },
            [&](const std::string &text, const std::string &font, std::string &reason) {
                return GridShape::fromText(text, font, geometry, letters, reason);
            },
            inside, err);
        if (status)
            return status;
        // A text's letters are joined in reading order, as on the square
        // grid: the maze is entered at the first letter and left at the last.
        if (options.shapeText.empty())
            maze.applyShape(inside);
        else
            maze.shapeAsLetters(inside, letters);
    }
    // Joining comes before checkShape, which would otherwise report the separate parts and end the
    // run.
    if (options.join)
        maze.joinParts();
    // One loop serves both ends: each tuple holds the option's cell, its name for messages and the
    // member function that sets it. The entrance is set first, so the exit is judged with the
    // entrance already in its new place.
    for (const auto &[given, option, set] :
         {std::tuple{&options.entrance, "entrance", &GridMaze::setEntrance},
          std::tuple{&options.exit, "exit", &GridMaze::setExit}}) {
        if (!given->given)
            continue;
        std::uint32_t cell = 0;
        if (const int status = endCell(topo, *given, option, cell, err))
            return status;
        // The setter refuses by returning false and gives no reason; isOutside then picks which of
        // the two is told.
        if (!(maze.*set)(cell)) {
            err << "tavolix-batch: --" << option << " names cell " << cell
                << (maze.isOutside(cell) ? ", which is outside the shape\n" : ", where the maze's other end is\n");
            return 2;
        }
    }
    // Checked after the shape, the joining and both ends are final, since each of them can change
    // the result.
    const ShapeCheck check = maze.checkShape();
    if (check.problem == ShapeCheck::ExitOnEntrance) {
        err << "tavolix-batch: the entrance and the exit are both the cell " << maze.entranceCell() << "\n";
        return 2;
    }
    if (check.problem == ShapeCheck::NoInside) {
        err << "tavolix-batch: the shape has no inside cell\n";
        return 2;
    }
    if (check.problem == ShapeCheck::Parts) {
        err << "tavolix-batch: the shape falls into " << check.parts << " parts; --join joins them\n";
        return 1;
    }
    // Set before the farm receives the maze. The same two values go into every record made below,
    // so a record tells how its maze was grown.
    maze.setOptions(options.straightness, options.wallStop);

    const std::uint32_t firstSeed = options.seedGiven ? options.seed : mazeRandom::freshSeed();
    BatchPaper paper(options, geometry.extentX(), geometry.extentY(), false);
    const auto mazeOf = [&paper](const QString &title) { return paper.mazeTitled(title); };
    TitleFit::Watch cutTitles;
    BatchStats stats;
    // The mazes grow, and their places in a book are drawn, in several
    // threads; they are written here in order, each as it comes. What is
    // made of maze k: its record and its streams.
    struct Made {
        GridRecord record;
        BatchPaper::Pressed pressed;
    };
    GridMazeFarm::Order order;
    order.count = options.count;
    order.firstSeed = firstSeed;
    // The farm counts mazes from 0 and gradeOf from 1: k = 0 asks for the grade of maze 1.
    order.wanted = [&options](int k) { return options.gradeOf(k + 1); };
    // Without a positive --jobs the machine's thread count is used, held to at least 1.
    order.jobs = options.jobs > 0 ? options.jobs : std::max(1, QThread::idealThreadCount());
    order.after = [&](GridMazeFarm::Grown &grown) {
        // press reads the finished record, so the record is made first and both are then moved
        // together into the shared object. The loop below hands the pressed part to addMaze.
        Made made{GridRecord::of(grown.maze, options.straightness, options.wallStop, grown.seed), {}};
        made.pressed = paper.press(made.record, grown.k + 1);
        // std::any needs a copyable value, which a shared pointer is whatever Made holds.
        grown.made = std::make_shared<const Made>(std::move(made));
    };
    // The seed of each maze, for its answer page.
    std::vector<std::uint32_t> seeds;
    {
        // The farm lives in this block alone and is gone before the answer pages grow the same
        // maze object again.
        GridMazeFarm farm(maze, order);
        for (int i = 1; i <= options.count; ++i) {
            GridMazeFarm::Grown *grown = farm.next();
            if (!grown)
                break;
            const std::uint32_t seed = grown->seed;
            const int wanted = grown->wanted, grade = grown->grade;
            seeds.push_back(seed);
            if (!options.stats.empty())
                stats.add(i, seed, grade, wanted, grown->growings, grown->measures);
            // The cast must name exactly the type stored by order.after, const included, or
            // std::any_cast throws.
            const Made &made = *std::any_cast<const std::shared_ptr<const Made> &>(grown->made);
            const GridRecord &record = made.record;
            const auto name = [&](const std::string &path) {
                // With --count 1 the path stays as given; numbers come in from two mazes on.
                return options.count > 1 ? BatchOptions::numberedPath(path, i) : path;
            };
            struct Output {
                const std::string &path;
                std::function<bool(const std::string &, std::string &)> write;
            };
            // Each entry pairs a path with its writer, and an empty path means the output was not
            // asked for. The first failure ends the run; nothing here removes files already
            // written.
            const Output outputs[] = {
                {options.saveRoads, [&](auto &p, auto &e) { return MazeDocument::write(p, record, e); }},
                {options.graph, [&](auto &p, auto &e) { return GraphExport::write(p, record, e); }},
                {options.png, [&](auto &p, auto &e) { return GridPicture::write(p, record, false, e); }},
                {options.answerPng, [&](auto &p, auto &e) { return GridPicture::write(p, record, true, e); }},
                {options.answerPicture, [&](auto &p, auto &e) { return GridPicture::write(p, record, true, e); }},
                {options.svg,
                 [&](auto &p, auto &e) {
                     return GridPage::writeSvg(p, record, options.paper, options.orientation, false,
                                               BatchPaper::titleOf(options, i, false, grade), e, options.scale,
                                               options.nameLine);
                 }},
                {options.answerSvg,
                 [&](auto &p, auto &e) {
                     return GridPage::writeSvg(p, record, options.paper, options.orientation, true,
                                               BatchPaper::titleOf(options, i, true, grade), e, options.scale,
                                               options.nameLine);
                 }},
            };
            for (const Output &o : outputs) {
                if (o.path.empty())
                    continue;
                const std::string path = name(o.path);
                std::string why;
                if (!o.write(path, why)) {
                    err << "tavolix-batch: cannot write " << path << ": " << why << "\n";
                    return 1;
                }
            }
            const bool added = paper.addMaze(record, i, grade, made.pressed);
            // Cut titles are told before the result is looked at, so the warning appears even when
            // adding the maze failed.
            BatchPaper::warnCut(cutTitles, mazeOf, err);
            if (!added) {
                err << "tavolix-batch: " << paper.failure() << "\n";
                return 1;
            }
            std::ostringstream line;
            line << "maze " << i << ": " << sizeName(spec) << ", seed " << seed << ", " << grown->maze.grownCount()
                 << " cells taken in, " << record.answer.size() << " cells on the answer, " << seconds(grown->took)
                 << ", " << BatchStats::lineText(grown->measures, grade)
                 << BatchStats::missText(wanted, grade, grown->tries) << "\n";
            // The line comes after the maze's files and page, so a script that reads it can count
            // on the files of the table above. Failing to print it ends the run as well.
            if (!BatchRun::print(out, line.str(), err))
                return 1;
        }
    }
    std::string failure;
    // Written once after the last maze: a run that returned early from the loop leaves no
    // statistics from here.
    if (!options.stats.empty() && !stats.write(options.stats, failure)) {
        err << "tavolix-batch: cannot write " << options.stats << ": " << failure << "\n";
        return 1;
    }
    // The answer pages of a plain PDF follow every maze page; each maze grows
    // again from its seed for its page, so that a long run keeps no maze in memory.
    MeasureWork measureWork;
    // Bounded by the seeds gathered, not by options.count, as the loop above may stop early. Page
    // i takes seeds[i - 1].
    for (int i = 1; paper.wantsAnswerPages() && i <= int(seeds.size()); ++i) {
        const std::uint32_t seed = seeds[std::size_t(i - 1)];
        GridMazeFarm::grow(maze, seed, measureWork);
        // A refusal just leaves the loop; finish is still called, and its result decides the exit
        // status.
        if (!paper.addAnswerPage(GridRecord::of(maze, options.straightness, options.wallStop, seed), i))
            break;
    }
    const bool finished = paper.finish();
    BatchPaper::warnCut(cutTitles, mazeOf, err);
    if (!finished) {
        err << "tavolix-batch: " << paper.failure() << "\n";
        return 1;
    }
    return BatchRun::print(out, paper.note(), err) ? 0 : 1;
}
