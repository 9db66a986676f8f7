// SPDX-License-Identifier: MIT
#pragma once
#include "mazemeasures.h"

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

struct MeasureWork;

// The threads of a maze farm (MazeFarm for the square grid, GridMazeFarm for
// the others): maze k grows from the seed first + k (with a grade wanted,
// the grade search starts there), each in a maze of its own, so that a maze
// comes out the same however many threads grow, and the mazes are handed
// out in order. At most a window of mazes is grown ahead of the one handed
// out, so that memory does not grow with the count; their mazes are used
// again. What a grid needs of a farm is what it grows in: make(), back(),
// growOnce(), insideCount(). A farm calls start() once it is built and
// finish() before its own parts go, since the threads use them.
class MazeFarmCore {
public:
    struct Grown {
        virtual ~Grown() = default;
        int k = 0;                  // from 0
        std::uint32_t seed = 0;     // the seed the maze kept grew from
        int wanted = 0;             // the grade asked for, 0 for none
        int grade = 0;              // of the maze kept
        int growings = 1, tries = 1;
        MazeMeasures measures;
        std::chrono::steady_clock::duration took{}; // the growing and the work after it, in its thread
        std::any made; // what the work after the growing made of the maze
    };
    template <typename G>
    struct OrderOf {
        int count = 1;
        std::uint32_t firstSeed = 0;
        std::function<int(int k)> wanted; // the grade of maze k, 0 for none; empty for none at all
        int jobs = 1;                     // threads that grow
        // Run in the growing thread once maze k is grown (the pages' drawing,
        // say): it must read nothing that another thread writes.
        std::function<void(G &)> after;
    };
    using Order = OrderOf<Grown>;

    explicit MazeFarmCore(Order order);
    virtual ~MazeFarmCore();
    MazeFarmCore(const MazeFarmCore &) = delete;
    MazeFarmCore &operator=(const MazeFarmCore &) = delete;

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

protected:
    // An empty maze to grow in, of the farm's grid.
    virtual std::unique_ptr<Grown> make() const = 0;
    // The maze back to the roads and the shape it grows from.
    virtual void back(Grown &grown) const = 0;
    // Grows the maze from the seed, and measures it.
    virtual MazeMeasures growOnce(Grown &grown, std::uint32_t seed, MeasureWork &work) const = 0;
    virtual std::int64_t insideCount(const Grown &grown) const = 0;
    void start();
    // Stops the growing and waits for the threads.
    void finish();
    bool stopping() const { return stopped; }

private:
    void work();
    // Makes `into` a maze of the roads again and grows maze k in it.
    void grow(Grown &into, int k, MeasureWork &work);
    Grown *take(std::unique_lock<std::mutex> &lock);

    Order order;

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
