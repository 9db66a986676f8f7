// SPDX-License-Identifier: MIT
#include "bookrun.h"

#include "tavolix.h"

#include <any>

namespace {
MazeFarm::Order orderOf(const BookSettings &settings, std::uint32_t firstSeed, const std::function<int(int)> &wanted,
                        int jobs)
{
    MazeFarm::Order order;
    order.count = settings.mazes;
    order.firstSeed = firstSeed;
    order.wanted = wanted;
    order.jobs = jobs;
    return order;
}
}

BookRun::BookRun(const std::string &path, const BookSettings &settings, const Tavolix &roads,
                 std::uint32_t firstSeed, const std::function<int(int)> &wanted, int jobs)
    : book(path, settings, roads.width, roads.height), farm(roads, [&] {
          MazeFarm::Order order = orderOf(settings, firstSeed, wanted, jobs);
          order.after = [this](MazeFarm::Grown &grown) { grown.made = book.press(grown.maze, grown.k); };
          return order;
      }())
{
}

BookSettings BookRun::fitted(BookSettings settings, int width, int height)
{
    if (settings.autoSheet)
        settings.sheet =
            PaperSheet::of(PageRule::layout(width, height, Paper::Auto, settings.orientation, false).paper);
    return settings;
}

const MazeFarm::Grown *BookRun::addNext(std::chrono::milliseconds wait, bool &ready)
{
    if (!error().empty()) {
        ready = true;
        return nullptr;
    }
    MazeFarm::Grown *grown = farm.next(wait, ready);
    if (!grown)
        return nullptr;
    if (!book.add(std::any_cast<const PuzzleBook::Pressed &>(grown->made), grown->k, grown->maze.width,
                  grown->maze.height)) {
        farm.stop();
        ready = true;
        return nullptr;
    }
    ++count;
    return grown;
}

bool BookRun::finish()
{
    return count == plan().parts().mazes && book.finish();
}
