// SPDX-License-Identifier: MIT
// Mazes grown side by side: each thread draws from its own generator, and
// the farm hands out the same mazes in the same order for any number of
// threads, never more than its window ahead of the reader.
#include "gradesearch.h"
#include "mazecheck.h"
#include "mazefarm.h"
#include "mazegrade.h"
#include "mazerandom.h"
#include "measurewalk.h"
#include "squaremazegraph.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

// Checks that mazes grown by several threads equal, word for word, those grown alone, and that
// they arrive in order and within the window. One helper builds the starting grid and another
// grows maze k in the calling thread from seed first + k; the farm's mazes are held against these.
// That comparison rests on each thread having its own generator, which the first test checks. The
// last tests watch the lead through the after hook and end a farm by stop and by an exception.
std::vector<CellWord> wordsOf(const Tavolix &maze)
{
    return std::vector<CellWord>(maze.cells, maze.cells + std::size_t(maze.width) * std::size_t(maze.height));
}

// A 30 x 20 grid with a road, a hole and both ends placed.
void shapedGrid(Tavolix &maze)
{
    std::vector<std::string> shape(20, std::string(30, '#'));
    // The hole covers columns 10 to 17 of rows 6 to 11, 48 cells, which leaves 552 of 600 inside.
    for (int y = 6; y < 12; ++y)
        shape[std::size_t(y)].replace(10, 8, 8, '.');
    shape[0][0] = 'E';
    shape[19][29] = 'X';
    cutShape(maze, shape);
    // Drawn after cutShape, which sizes the grid and clears it.
    maze.drawRoadLine(2, 15, 25, 15, true);
    maze.straightness = 4;
}

// What the farm must give for maze k: grown alone, in this thread, from the
// seed first + k, or by the grade search starting there.
std::vector<CellWord> alone(int k, std::uint32_t first, int wanted)
{
    Tavolix maze;
    // The grade search may call attempt many times, and from the second call on a finished maze
    // must be given up.
    maze.setQuestion([](const std::string &) { return true; });
    shapedGrid(maze);
    const auto attempt = [&](std::uint32_t seed) {
        maze.startGeneration();
        mazeRandom::seed(seed);
        while (maze.step()) {
        }
        return measureMaze(SquareMazeGraph(maze));
    };
    // With 0 no grade is asked for and one growing is enough. Otherwise the search gets a whole
    // hour, so that the count of growings and not the clock limits it and the result does not
    // depend on the machine's speed.
    if (wanted == 0)
        attempt(first + std::uint32_t(k));
    else
        GradeSearch::run(wanted, first + std::uint32_t(k), attempt, GradeSearch::growingsFor(maze.insideCount()),
                         std::chrono::hours(1));
    return wordsOf(maze);
}
}

TEST(MazeRandom, EachThreadDrawsFromItsOwnSeed)
{
    mazeRandom::seed(5);
    const std::int32_t first = mazeRandom::next();
    // Back to the seed whose first draw is known. If the threads shared a generator, the draws
    // below would move it on.
    mazeRandom::seed(5);
    std::thread other([] {
        mazeRandom::seed(9);
        for (int i = 0; i < 100; ++i)
            mazeRandom::next();
    });
    // Joined before drawing, so the other thread has surely made all its draws.
    other.join();
    EXPECT_EQ(mazeRandom::next(), first) << "another thread's seed and draws left this thread's draws alone";
}

TEST(MazeFarm, AnyNumberOfThreadsHandsOutTheSameMazesInOrder)
{
    Tavolix roads;
    shapedGrid(roads);
    const std::vector<CellWord> before = wordsOf(roads);
    constexpr int count = 9;
    constexpr std::uint32_t first = 1000;
    // Every third maze asks for a grade: k = 2 gives 3, k = 5 gives 1, k = 8 gives 4. The rest
    // give 0.
    const auto wanted = [](int k) { return k % 3 == 2 ? 1 + k % 5 : 0; };
    std::vector<std::vector<CellWord>> expected;
    for (int k = 0; k < count; ++k)
        expected.push_back(alone(k, first, wanted(k)));
    for (int jobs : {1, 2, 4, 7}) {
        SCOPED_TRACE("jobs " + std::to_string(jobs));
        MazeFarm farm(roads, {count, first, wanted, jobs, {}});
        for (int k = 0; k < count; ++k) {
            MazeFarm::Grown *grown = farm.next();
            ASSERT_NE(grown, nullptr) << k;
            EXPECT_EQ(grown->k, k);
            EXPECT_EQ(grown->maze.state, msDone);
            EXPECT_EQ(grown->wanted, wanted(k));
            EXPECT_EQ(grown->grade, MazeGrade::of(measureMaze(SquareMazeGraph(grown->maze))));
            // Compared with == inside EXPECT_TRUE, so a failure does not print two lists of words.
            EXPECT_TRUE(wordsOf(grown->maze) == expected[std::size_t(k)]) << "maze " << k;
            EXPECT_EQ(treeFaults(grown->maze), "");
        }
        EXPECT_EQ(farm.next(), nullptr) << "nothing after the last maze";
    }
    EXPECT_TRUE(wordsOf(roads) == before) << "the grid the roads came from is left as it was";
}

TEST(MazeFarm, GrowsNoMoreThanItsWindowAheadOfTheReader)
{
    Tavolix roads;
    roads.setSize(20, 20, false);
    // Atomic because the farm's threads use both in the after hook while this thread reads and
    // writes.
    std::atomic<int> read{0}, furthest{0};
    int window = 0;
    MazeFarm::Order order{40, 1, {}, 3, {}};
    order.after = [&](MazeFarm::Grown &g) {
        g.made = g.k * 2;
        int seen = furthest;
        // Raises the maximum without a lock. A failed exchange reloads seen, so the loop ends once
        // the stored lead is at least this one. For maze 9 with read at 4 the lead is 5.
        while (g.k - read > seen && !furthest.compare_exchange_weak(seen, g.k - read)) {
        }
    };
    MazeFarm farm(roads, order);
    window = farm.window();
    for (int k = 0; k < 40; ++k) {
        MazeFarm::Grown *grown = farm.next();
        ASSERT_NE(grown, nullptr);
        EXPECT_EQ(std::any_cast<int>(grown->made), k * 2) << "the work after growing is handed out with its maze";
        // A slow reader gives the threads time to run ahead as far as they are let.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Moved on only after maze k is dealt with, so the lead is measured from the maze still in
        // use.
        read = k + 1;
    }
    EXPECT_LE(furthest.load(), window);
    EXPECT_GE(furthest.load(), 1) << "the threads did grow ahead";
}

TEST(MazeFarm, StoppedOrFailedItHandsOutNoMore)
{
    Tavolix roads;
    roads.setSize(12, 12, false);
    {
        // A thousand graded mazes leave plenty of work undone when stop is called after the first.
        MazeFarm farm(roads, {1000, 1, [](int) { return 5; }, 4, {}});
        ASSERT_NE(farm.next(), nullptr);
        farm.stop();
        EXPECT_EQ(farm.next(), nullptr);
        // Leaving the scope waits for the threads: the test ends.
    }
    // The hook throws for the fourth maze, and the exception has to come out of next in the
    // reading thread.
    MazeFarm::Order failing{10, 1, {}, 2, [](MazeFarm::Grown &g) {
                                if (g.k == 3)
                                    throw std::runtime_error("no room");
                            }};
    MazeFarm farm(roads, failing);
    // Reads to the end, because earlier mazes may still be handed out before the exception
    // appears.
    const auto readAll = [&] {
        while (farm.next()) {
        }
    };
    EXPECT_THROW(readAll(), std::runtime_error);
}
