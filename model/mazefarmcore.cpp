// SPDX-License-Identifier: MIT
#include "mazefarmcore.h"

#include "gradesearch.h"
#include "mazegrade.h"
#include "measurewalk.h"

#include <algorithm>

// Grows numbered mazes in several threads and hands them out in number order. A worker claims the
// next number under the mutex, grows without holding it, and shelves the result in the slot given
// by the number modulo the window. next waits for the slot of the number due, and take empties it
// and wakes the workers. The maze handed out stays owned here and goes to spare for reuse when the
// following one is taken, so a caller must be done with it by then.
MazeFarmCore::MazeFarmCore(Order given) : order(std::move(given))
{
    // Each thread has one maze to hand on while it grows the next.
    shelf.resize(std::size_t(std::max(2, 2 * std::max(1, order.jobs))));
}

MazeFarmCore::~MazeFarmCore()
{
    finish();
}

void MazeFarmCore::start()
{
    const int jobs = std::max(1, order.jobs);
    // No more threads than mazes: 8 jobs for 3 mazes start 3. A count of 0 still starts one, which
    // returns at once.
    for (int t = 0; t < std::min(jobs, std::max(order.count, 1)); ++t)
        threads.emplace_back([this] { work(); });
}

void MazeFarmCore::finish()
{
    stop();
    for (std::thread &t : threads)
        t.join();
    // Cleared so that a second call, as from the base destructor after a derived one, finds
    // nothing to join.
    threads.clear();
}

void MazeFarmCore::stop()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // Set under the lock, or a waiter could test it, miss the notification and sleep on.
        stopped = true;
    }
    changed.notify_all();
}

void MazeFarmCore::work()
{
    MeasureWork measureWork;
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        changed.wait(lock, [&] {
            // The window keeps two waiting mazes out of one slot. With a window of 4 and 2 handed
            // out, numbers up to 5 may begin; 6 would share slot 2 with the maze due next.
            return stopped || failure || begun >= order.count || begun < handed + window();
        });
        if (stopped || failure || begun >= order.count)
            return;
        const int k = begun++;
        std::unique_ptr<Grown> grown;
        if (!spare.empty()) {
            grown = std::move(spare.back());
            spare.pop_back();
        }
        lock.unlock();
        try {
            if (!grown)
                grown = make();
            const auto start = std::chrono::steady_clock::now();
            grow(*grown, k, measureWork);
            if (order.after && !stopped)
                order.after(*grown);
            grown->took = std::chrono::steady_clock::now() - start;
        } catch (...) {
            lock.lock();
            // Kept for take to rethrow on the caller's thread; the other workers return when they
            // next test it.
            failure = std::current_exception();
            changed.notify_all();
            return;
        }
        lock.lock();
        shelf[std::size_t(k % window())] = std::move(grown);
        changed.notify_all();
    }
}

void MazeFarmCore::grow(Grown &into, int k, MeasureWork &measureWork)
{
    back(into);
    const auto attempt = [&](std::uint32_t from) {
        // Once stopped, what is left of a grade search grows nothing.
        if (stopped)
            return MazeMeasures();
        return growOnce(into, from, measureWork);
    };
    into.k = k;
    into.seed = order.firstSeed + std::uint32_t(k);
    into.wanted = order.wanted ? order.wanted(k) : 0;
    into.growings = into.tries = 1;
    into.made.reset();
    if (into.wanted == 0) {
        into.measures = attempt(into.seed);
    } else {
        // Bounded by growings alone: the same seed makes the same maze on any machine.
        const GradeSearch::Result found = GradeSearch::run(into.wanted, into.seed, attempt,
                                                           GradeSearch::growingsFor(insideCount(into)),
                                                           std::chrono::hours(24 * 365));
        // The search may settle on another seed than the one it began with, so the seed that made
        // this maze is recorded.
        into.seed = found.seed;
        into.measures = found.measures;
        into.growings = found.growings;
        into.tries = found.tries;
    }
    into.grade = MazeGrade::of(into.measures);
}

MazeFarmCore::Grown *MazeFarmCore::take(std::unique_lock<std::mutex> &lock)
{
    // A failure comes before mazes already shelved, which are then no longer handed out.
    if (failure) {
        const std::exception_ptr thrown = failure;
        lock.unlock();
        std::rethrow_exception(thrown);
    }
    if (stopped || handed >= order.count)
        return nullptr;
    std::unique_ptr<Grown> &slot = shelf[std::size_t(handed % window())];
    if (!slot)
        return nullptr;
    if (out)
        spare.push_back(std::move(out));
    out = std::move(slot);
    ++handed;
    changed.notify_all();
    return out.get();
}

MazeFarmCore::Grown *MazeFarmCore::next()
{
    bool ready = false;
    Grown *grown = nullptr;
    // Null with ready unset only means the hour ran out, so the wait goes on; null with ready set
    // means the end or a stop.
    while (!(grown = next(std::chrono::hours(1), ready)) && !ready) {
    }
    return grown;
}

MazeFarmCore::Grown *MazeFarmCore::next(std::chrono::milliseconds wait, bool &ready)
{
    std::unique_lock<std::mutex> lock(mutex);
    const auto done = [&] {
        return failure || stopped || handed >= order.count || shelf[std::size_t(handed % window())] != nullptr;
    };
    ready = changed.wait_for(lock, wait, done);
    return ready ? take(lock) : nullptr;
}
