// SPDX-License-Identifier: MIT
#include "gridrun.h"

#include "batchpaper.h"
#include "batchrun.h"
#include "batchshape.h"
#include "batchstats.h"
#include "graphexport.h"
#include "modelgrid.h"
#include "gridpdfpage.h"
#include "pdfbook.h"
#include "gridpage.h"
#include "gridpicture.h"
#include "gridshape.h"
#include "gradesearch.h"
#include "grid/gridmazegraph.h"
#include "mazegrade.h"
#include "measurewalk.h"
#include "mazedocument.h"
#include "mazerandom.h"

#include <QFile>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <sstream>

namespace {
std::string kindName(GridKind kind)
{
    return std::string(gridKindName(kind));
}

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
    named.append(option).append(" ").append(std::to_string(given.x));
    if (!given.byIndex)
        named.append(",").append(std::to_string(given.y));
    if (given.byIndex) {
        if (given.x < std::int64_t(topo.cellCount())) {
            cell = std::uint32_t(given.x);
            return 0;
        }
        err << "tavolix-batch: " << named << " is past the last cell of the grid, " << topo.cellCount() - 1 << "\n";
        return 2;
    }
    cell = given.x > 1000000 || given.y > 1000000 ? GridTopology::none : topo.cellAt(int(given.x), int(given.y));
    if (cell != GridTopology::none)
        return 0;
    err << "tavolix-batch: " << named << " is off the grid"
        << (circle ? " (a ring from 0 at the centre, a position on it from 0 at 12 o'clock)" : "") << "\n";
    return 2;
}

std::string seconds(std::chrono::steady_clock::duration d)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", std::chrono::duration<double>(d).count());
    return text;
}

// Grows the maze again from the seed.
void grow(GridMaze &maze, std::uint32_t seed)
{
    maze.dropMaze();
    maze.startGeneration();
    mazeRandom::seed(seed);
    while (maze.step()) {
    }
}

// The maze k of the run grown, of the grade wanted when one is (0 for any),
// as the square grid's run grows it: the seed kept, its grade and measures.
struct Graded {
    std::uint32_t seed = 0;
    int grade = 0, growings = 1, tries = 1;
    MazeMeasures measures;
};

Graded growGraded(GridMaze &maze, std::uint32_t seed, int wanted, MeasureWork &work)
{
    const auto attempt = [&](std::uint32_t from) {
        grow(maze, from);
        return measureMaze(GridMazeGraph(maze), work);
    };
    Graded g;
    g.seed = seed;
    if (wanted == 0) {
        g.measures = attempt(seed);
    } else {
        // Bounded by growings alone: the same seed makes the same maze on any machine.
        const GradeSearch::Result found = GradeSearch::run(wanted, seed, attempt,
                                                           GradeSearch::growingsFor(maze.insideCount()),
                                                           std::chrono::hours(24 * 365));
        g.seed = found.seed;
        g.measures = found.measures;
        g.growings = found.growings;
        g.tries = found.tries;
    }
    g.grade = MazeGrade::of(g.measures);
    return g;
}
}

bool GridRun::isDocument(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(256).trimmed();
    return start.startsWith('{');
}

int GridRun::run(const BatchOptions &options, std::ostream &out, std::ostream &err)
{
    GridRecord document;
    GridSpec spec = options.grid == GridKind::Circle ? GridSpec::circle(options.rings)
                                                     : GridSpec::planar(options.grid, options.width, options.height);
    if (!options.roads.empty()) {
        std::string why;
        if (!MazeDocument::read(options.roads, document, why)) {
            err << "tavolix-batch: cannot read " << options.roads << ": " << why << "\n";
            return 1;
        }
        if (options.gridGiven && document.spec.kind != options.grid) {
            err << "tavolix-batch: --grid " << kindName(options.grid) << ": " << options.roads << " holds a "
                << kindName(document.spec.kind) << " grid\n";
            return 2;
        }
        spec = document.spec;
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
        const int status = BatchShape::readMask(
            options,
            [&](const std::string &path, bool invert, PictureRefusal &refusal) {
                return GridShape::fromPicture(path, geometry, invert, refusal);
            },
            [&](const std::string &text, const std::string &font, std::string &reason) {
                return GridShape::fromText(text, font, geometry, reason);
            },
            inside, err);
        if (status)
            return status;
        maze.applyShape(inside);
    }
    // A text's letters are always joined, as on the square grid.
    if (options.join || !options.shapeText.empty())
        maze.joinParts();
    for (const auto &[given, option, set] :
         {std::tuple{&options.entrance, "entrance", &GridMaze::setEntrance},
          std::tuple{&options.exit, "exit", &GridMaze::setExit}}) {
        if (!given->given)
            continue;
        std::uint32_t cell = 0;
        if (const int status = endCell(topo, *given, option, cell, err))
            return status;
        if (!(maze.*set)(cell)) {
            err << "tavolix-batch: --" << option << " names cell " << cell
                << (maze.isOutside(cell) ? ", which is outside the shape\n" : ", where the maze's other end is\n");
            return 2;
        }
    }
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
    maze.setOptions(options.straightness, options.wallStop);

    const std::uint32_t firstSeed = options.seedGiven ? options.seed : mazeRandom::freshSeed();
    std::unique_ptr<PdfBook> book;
    if (!options.pdf.empty())
        book = std::make_unique<PdfBook>(options.pdf);
    std::string unwritten;
    const auto addPage = [&](const GridRecord &record, bool answer, const QString &title) {
        return GridPdfPage::add(*book, record, options.paper, options.orientation, answer, title, options.scale,
                                options.nameLine, unwritten);
    };
    const bool mazePages = options.pages != PagesWanted::Answer, answerPages = options.pages != PagesWanted::Maze;
    BatchStats stats;
    MeasureWork measureWork;
    // The seed and grade of each maze, for its answer page.
    std::vector<std::pair<std::uint32_t, int>> grown;
    TitleFit::Watch cutTitles;
    // The maze whose page or answer page a title is, by its number and grade.
    const auto mazeOf = [&options, &grown](const QString &title) {
        for (int n = 1; n <= int(grown.size()); ++n) {
            const int grade = grown[std::size_t(n - 1)].second;
            if (title == BatchPaper::titleOf(options, n, false, grade) ||
                title == BatchPaper::titleOf(options, n, true, grade))
                return n;
        }
        return 0;
    };
    for (int i = 1; i <= options.count; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const int wanted = options.gradeOf(i);
        const Graded made = growGraded(maze, firstSeed + std::uint32_t(i - 1), wanted, measureWork);
        const std::uint32_t seed = made.seed;
        const int grade = made.grade;
        grown.emplace_back(seed, grade);
        if (!options.stats.empty())
            stats.add(i, seed, grade, wanted, made.growings, made.measures);
        const GridRecord record = GridRecord::of(maze, options.straightness, options.wallStop, seed);
        const auto name = [&](const std::string &path) {
            return options.count > 1 ? BatchOptions::numberedPath(path, i) : path;
        };
        struct Output {
            const std::string &path;
            std::function<bool(const std::string &, std::string &)> write;
        };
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
        const bool added = !book || !mazePages || addPage(record, false, BatchPaper::titleOf(options, i, false, grade));
        BatchPaper::warnCut(cutTitles, mazeOf, err);
        if (!added) {
            err << "tavolix-batch: cannot write " << options.pdf << ": " << unwritten << "\n";
            return 1;
        }
        std::ostringstream line;
        line << "maze " << i << ": " << sizeName(spec) << ", seed " << seed << ", " << maze.grownCount()
             << " cells taken in, " << record.answer.size() << " cells on the answer, "
             << seconds(std::chrono::steady_clock::now() - start) << ", " << BatchStats::lineText(made.measures, grade)
             << BatchStats::missText(wanted, grade, made.tries) << "\n";
        if (!BatchRun::print(out, line.str(), err))
            return 1;
    }
    std::string failure;
    if (!options.stats.empty() && !stats.write(options.stats, failure)) {
        err << "tavolix-batch: cannot write " << options.stats << ": " << failure << "\n";
        return 1;
    }
    if (!book)
        return 0;
    // The answer pages follow every maze page; each maze grows again from its
    // seed for its page, so that a long book keeps no maze in memory.
    for (int i = 1; answerPages && i <= options.count; ++i) {
        const auto [seed, grade] = grown[std::size_t(i - 1)];
        grow(maze, seed);
        if (!addPage(GridRecord::of(maze, options.straightness, options.wallStop, seed), true,
                     BatchPaper::titleOf(options, i, true, grade))) {
            BatchPaper::warnCut(cutTitles, mazeOf, err);
            err << "tavolix-batch: cannot write " << options.pdf << ": " << unwritten << "\n";
            return 1;
        }
    }
    BatchPaper::warnCut(cutTitles, mazeOf, err);
    if (!book->finish()) {
        err << "tavolix-batch: cannot write " << options.pdf << ": " << book->error() << "\n";
        return 1;
    }
    return 0;
}
