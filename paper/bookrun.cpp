// SPDX-License-Identifier: MIT
#include "bookrun.h"

#include "modelgrid.h" // before the farm, which includes the grid maze
#include "grid/gridmazefarm.h"
#include "gridrecord.h"
#include "mazefarm.h"
#include "tavolix.h"

#include <any>

namespace {
// Fills the fields that both farms' orders have in common. The after hook is left to the
// constructors, as its argument is the farm's own Grown type.
template <typename Order>
Order orderOf(const BookSettings &settings, std::uint32_t firstSeed, const std::function<int(int)> &wanted, int jobs)
{
    Order order;
    order.count = settings.mazes;
    order.firstSeed = firstSeed;
    order.wanted = wanted;
    order.jobs = jobs;
    return order;
}

double extentOf(const GridMaze &roads, bool across)
{
    const GridGeometry geometry(roads.topology());
    return across ? geometry.extentX() : geometry.extentY();
}
}

BookRun::BookRun(const std::string &path, const BookSettings &settings, const Tavolix &roads,
                 std::uint32_t firstSeed, const std::function<int(int)> &wanted, int jobs)
    : book(path, settings, roads.width, roads.height), extentWidth(roads.width), extentHeight(roads.height)
{
    auto order = orderOf<MazeFarm::Order>(settings, firstSeed, wanted, jobs);
    // The pressed result travels in grown.made until addNext() takes it out as
    // PuzzleBook::Pressed; a hook that stored another type would make that any_cast throw. The
    // hook is set before the order is moved into the farm.
    order.after = [this](MazeFarm::Grown &grown) { grown.made = book.press(grown.maze, grown.k); };
    farm = std::make_unique<MazeFarm>(roads, std::move(order));
}

BookRun::BookRun(const std::string &path, const BookSettings &settings, const GridMaze &roads,
                 std::uint32_t firstSeed, const std::function<int(int)> &wanted, int jobs)
    : book(path, settings, extentOf(roads, true), extentOf(roads, false)), extentWidth(extentOf(roads, true)),
      extentHeight(extentOf(roads, false))
{
    auto order = orderOf<GridMazeFarm::Order>(settings, firstSeed, wanted, jobs);
    order.after = [this](GridMazeFarm::Grown &grown) {
        const GridMaze &maze = grown.maze;
        // press() gets a GridRecord here, built from the maze with its own straightness, wall stop
        // and seed.
        grown.made = book.press(GridRecord::of(maze, maze.straightness(), maze.wallStop(), grown.seed), grown.k);
    };
    farm = std::make_unique<GridMazeFarm>(roads, std::move(order));
}

BookRun::~BookRun() = default;

BookSettings BookRun::fitted(BookSettings settings, int width, int height)
{
    // A sheet the caller chose is returned unchanged; only an automatic one is replaced by the
    // paper the page rule picks for this size and orientation.
    if (settings.autoSheet)
        settings.sheet =
            PaperSheet::of(PageRule::layout(width, height, Paper::Auto, settings.orientation, false).paper);
    return settings;
}

BookSettings BookRun::fittedExtent(BookSettings settings, double width, double height)
{
    if (settings.autoSheet)
        settings.sheet =
            PaperSheet::of(PageRule::layoutExtent(width, height, Paper::Auto, settings.orientation, false).paper);
    return settings;
}

const MazeFarmCore::Grown *BookRun::addNext(std::chrono::milliseconds wait, bool &ready)
{
    // ready is true on failure too, so that a caller polling with ready false as "wait longer"
    // ends its loop.
    if (!error().empty()) {
        ready = true;
        return nullptr;
    }
    MazeFarmCore::Grown *grown = farm->next(wait, ready);
    // ready is passed on as the farm set it: it tells "not grown yet" from "no more to come".
    if (!grown)
        return nullptr;
    // A maze the book refuses is not counted, so finish() fails afterwards as well.
    if (!book.add(std::any_cast<const PuzzleBook::Pressed &>(grown->made), grown->k, extentWidth, extentHeight)) {
        farm->stop();
        ready = true;
        return nullptr;
    }
    ++count;
    return grown;
}

bool BookRun::finish()
{
    // A run stopped early has count below the planned mazes, and the && then keeps book.finish()
    // from being called at all.
    return count == plan().parts().mazes && book.finish();
}
