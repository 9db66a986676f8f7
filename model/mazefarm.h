// SPDX-License-Identifier: MIT
#pragma once
#include "mazemeasures.h"
#include "tavolix.h"

#include <any>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Grows a run of mazes from one grid's roads and shape in several threads
// and hands them out in order. Maze k grows from the seed first + k (with a
// grade wanted, the grade search starts there), each in a Tavolix of its
// own, so that a maze comes out the same however many threads grow. At most
// a window of mazes is grown ahead of the one handed out, so that memory
// does not grow with the count; their Tavolix objects are used again.
struct MeasureWork;

class MazeFarm {
public:
    struct Grown {
        int k = 0;                  // from 0
        std::uint32_t seed = 0;     // the seed the maze kept grew from
        int wanted = 0;             // the grade asked for, 0 for none
        int grade = 0;              // of the maze kept
        int growings = 1, tries = 1;
        MazeMeasures measures;
        std::chrono::steady_clock::duration took{}; // the growing and the work after it, in its thread
        Tavolix maze;
        std::any made; // what the work after the growing made of the maze
    };
    struct Order {
        int count = 1;
        std::uint32_t firstSeed = 0;
        std::function<int(int k)> wanted; // the grade of maze k, 0 for none; empty for none at all
        int jobs = 1;                     // threads that grow
        // Run in the growing thread once maze k is grown (the pages' drawing,
        // say): it must read nothing that another thread writes.
        std::function<void(Grown &)> after;
    };

    // The roads, shape, ends and growing options are taken from `roads` now;
    // it is not read again.
    MazeFarm(const Tavolix &roads, Order order);
    // Stops the growing and waits for the threads.
    ~MazeFarm();
    MazeFarm(const MazeFarm &) = delete;
    MazeFarm &operator=(const MazeFarm &) = delete;

    // The next maze in order, waiting until it is grown; null after the
    // last one and once stopped. It is the caller's until the next call.
    // An error thrown while growing (AllocationFailure) is thrown here.
    Grown *next();
    // The same, waiting no longer than `wait`: null with ready false when
    // the maze is not grown yet.
    Grown *next(std::chrono::milliseconds wait, bool &ready);
    // No more mazes are begun; a grade search under way gives up soon.
    void stop();
    int window() const { return int(shelf.size()); }

private:
    void work();
    // Makes `into` a grid of the roads again and grows maze k in it.
    void grow(Grown &into, int k, MeasureWork &work);
    Grown *take(std::unique_lock<std::mutex> &lock);

    Order order;
    int width, height;
    std::int32_t straightness, wallStop;
    std::vector<CellWord> words;

    std::mutex mutex;
    std::condition_variable changed;
    // Maze k is on shelf[k % window] once grown; handed: the next one to hand out.
    std::vector<std::unique_ptr<Grown>> shelf;
    std::vector<std::unique_ptr<Grown>> spare;
    std::unique_ptr<Grown> out; // the one handed out last
    int begun = 0, handed = 0;
    std::atomic<bool> stopped{false};
    std::exception_ptr failure;
    std::vector<std::thread> threads;
};
