// SPDX-License-Identifier: MIT
#include "allocationfailure.h"
#include "fifo.h"
#include "mazerandom.h"
#include "stack3.h"
#include "tavolix.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace {

// Walks the ring from the queue object back round to it. The queue itself is the end marker, so it
// is not counted and no null test is needed.
int blocksIn(const Fifo &q)
{
    int n = 0;
    for (const FifoRing *r = q.next; r != &q; r = r->next)
        ++n;
    return n;
}

}

TEST(Stack3, PopsInReverseOrderAndThenReportsEmpty)
{
    Stack3 s;
    // The four fields start 10 apart, so mixed-up fields would show: the last entry is 4, 14, 24,
    // 34.
    for (int i = 0; i < 5; ++i)
        s.push(i, 10 + i, 20 + i, 30 + i);
    for (int i = 4; i >= 0; --i) {
        int x, y, d, r;
        ASSERT_TRUE(s.pop(x, y, d, r));
        EXPECT_EQ(x, i);
        EXPECT_EQ(y, 10 + i);
        EXPECT_EQ(d, 20 + i);
        EXPECT_EQ(r, 30 + i);
    }
    // Values no push used: a failed pop or pick must leave the caller's variables as they were.
    int x = -7, y = -8, d = -9, r = -10;
    EXPECT_FALSE(s.pop(x, y, d, r));
    EXPECT_FALSE(s.pickRandom(x, y, d, r));
    EXPECT_EQ(x, -7);
    EXPECT_EQ(y, -8);
    EXPECT_EQ(d, -9);
    EXPECT_EQ(r, -10);
}

TEST(Stack3, GrowsByAThousandKeepingEntries)
{
    Stack3 s;
    EXPECT_EQ(s.capacity, 1000);
    for (int i = 0; i < 1000; ++i)
        s.push(i, -i, 1, 2);
    EXPECT_EQ(s.capacity, 1000);
    // Growth comes with the push that finds the array full: number 1001 takes the capacity to
    // 2000, number 2001 to 3000.
    s.push(1000, -1000, 1, 2);
    EXPECT_EQ(s.capacity, 2000);
    for (int i = 1001; i < 2001; ++i)
        s.push(i, -i, 1, 2);
    EXPECT_EQ(s.capacity, 3000);
    EXPECT_EQ(s.count, 2001);
    for (int i = 0; i < 2001; ++i) {
        EXPECT_EQ(s.entries[i].x, i);
        EXPECT_EQ(s.entries[i].y, -i);
    }
    s.reset();
    // A reset drops the entries but keeps the storage.
    EXPECT_EQ(s.capacity, 3000);
    int x, y, d, r;
    EXPECT_FALSE(s.pop(x, y, d, r));
}

TEST(Stack3, PickRandomReachesOldestAndTopAndLeavesStack)
{
    Stack3 s;
    s.push(7, 8, 9, 10);
    for (int i = 0; i < 20; ++i) {
        int x, y, d, r;
        ASSERT_TRUE(s.pickRandom(x, y, d, r));
        EXPECT_EQ(x, 7);
        EXPECT_EQ(r, 10);
    }
    EXPECT_EQ(s.count, 1);

    // Beyond 32,767 entries the draws must still reach every part of the stack.
    Stack3 big;
    // Each x equals its depth in the stack, so the value drawn tells which part was reached.
    for (int i = 0; i < 100000; ++i)
        big.push(i, 0, 0, 0);
    // The seed must be set after both stacks exist, because constructing a Stack3 reseeds the
    // generator.
    mazeRandom::seed(12345);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int x, y, d, r;
        big.pickRandom(x, y, d, r);
        sawLow |= x < 1000;
        sawHigh |= x >= 90000;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
    EXPECT_EQ(big.count, 100000);
}

TEST(MazeRandom, DrawsCoverThirtyOneBitsAndRepeatForTheSameSeed)
{
    mazeRandom::seed(99);
    std::vector<int> first;
    int highest = 0;
    bool topBitSeen = false;
    for (int i = 0; i < 10000; ++i) {
        const int r = mazeRandom::next();
        ASSERT_GE(r, 0);
        highest = std::max(highest, r);
        // Bit 30 is the highest a non-negative 32-bit int can have.
        topBitSeen |= (r & 0x40000000) != 0;
        if (i < 50)
            first.push_back(r);
    }
    EXPECT_TRUE(topBitSeen);
    EXPECT_GT(highest, 2000000000);
    mazeRandom::seed(99);
    for (int v : first)
        EXPECT_EQ(mazeRandom::next(), v);
}

// Every place that reseeds the generator (a new stack, a new model, each
// answer search) starts a stream of its own, even twice within one second:
// two reseeds in a row never draw alike.
TEST(MazeRandom, EveryReseedDrawsAFreshStream)
{
    Tavolix solved;
    solved.setSize(6, 6, false);
    // The maze is stepped to its end first, as the last case below runs solve() on it again and
    // again.
    solved.startGeneration();
    while (solved.step()) {
    }
    const struct {
        const char *name;
        std::function<void()> reseed;
    } places[] = {
        {"a new stack", [] { Stack3 s; }},
        {"a new model", [] { Tavolix t; }},
        {"an answer search", [&] { solved.solve(); }},
    };
    for (const auto &place : places) {
        SCOPED_TRACE(place.name);
        // Five draws stand for a stream. The set drops duplicates, so 20 entries remain only if
        // all 20 reseeds differed.
        std::set<std::vector<int>> streams;
        for (int k = 0; k < 20; ++k) {
            place.reseed();
            std::vector<int> draws;
            for (int i = 0; i < 5; ++i)
                draws.push_back(mazeRandom::next());
            streams.insert(draws);
        }
        EXPECT_EQ(streams.size(), 20u) << "a reseed gave a stream already drawn";
    }
}

TEST(Fifo, NewAndClearedQueuesAreEmpty)
{
    Fifo q;
    int x, y, d, r;
    EXPECT_FALSE(q.pop(x, y, d, r));
    for (int i = 0; i < 35; ++i)
        q.push(i, 0, 0, 0);
    // A block holds 10 entries, so 35 fill three blocks and half of a fourth.
    EXPECT_EQ(blocksIn(q), 4);
    q.clear();
    // Clearing keeps one block, with both indices back at its start.
    EXPECT_EQ(blocksIn(q), 1);
    EXPECT_EQ(q.readIndex, 0);
    EXPECT_EQ(q.writeIndex, 0);
    EXPECT_FALSE(q.pop(x, y, d, r));
}

TEST(Fifo, KeepsOrderAcrossBlocksAndReleasesSpentBlockOnNextPop)
{
    Fifo q;
    for (int i = 0; i < 10; ++i)
        q.push(i, i * 2, i * 3, i * 4);
    EXPECT_EQ(blocksIn(q), 1);
    q.push(10, 20, 30, 40);
    EXPECT_EQ(blocksIn(q), 2);
    // The write index counts within the newest block: the eleventh entry took its slot 0.
    EXPECT_EQ(q.writeIndex, 1);
    for (int i = 0; i < 10; ++i) {
        int x, y, d, r;
        ASSERT_TRUE(q.pop(x, y, d, r));
        EXPECT_EQ(x, i);
        EXPECT_EQ(y, i * 2);
        EXPECT_EQ(d, i * 3);
        EXPECT_EQ(r, i * 4);
    }
    EXPECT_EQ(blocksIn(q), 2) << "the spent block goes with the next pop, not this one";
    int x, y, d, r;
    ASSERT_TRUE(q.pop(x, y, d, r));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(blocksIn(q), 1);
    EXPECT_FALSE(q.pop(x, y, d, r));
}

TEST(Fifo, EmptiedQueueWritesOnInItsBlock)
{
    Fifo q;
    int x, y, d, r;
    q.push(1, 0, 0, 0);
    ASSERT_TRUE(q.pop(x, y, d, r));
    EXPECT_FALSE(q.pop(x, y, d, r));
    q.push(2, 0, 0, 0);
    // Running empty does not rewind the indices: the second entry went to slot 1, after the spent
    // slot 0.
    EXPECT_EQ(q.writeIndex, 2);
    EXPECT_EQ(blocksIn(q), 1);

    Fifo full;
    for (int i = 0; i < 10; ++i)
        full.push(i, 0, 0, 0);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(full.pop(x, y, d, r));
    EXPECT_FALSE(full.pop(x, y, d, r));
    // All 10 slots of the only block are used up, so this push needs a second block although
    // nothing is waiting. The pop after it frees the first.
    full.push(42, 0, 0, 0);
    EXPECT_EQ(blocksIn(full), 2);
    ASSERT_TRUE(full.pop(x, y, d, r));
    EXPECT_EQ(x, 42);
    EXPECT_EQ(blocksIn(full), 1);
}

TEST(Fifo, MillionEntriesPassWithMemoryFollowingTheWaitingOnes)
{
    Fifo q;
    int maxBlocks = 0;
    int expected = 0;
    for (int i = 0; i < 1000000; ++i) {
        q.push(i, 0, 0, 0);
        // Two of every three pushes are followed by a pop, so the queue gains one entry per three
        // rounds.
        if (i % 3 != 0) {
            int x, y, d, r;
            ASSERT_TRUE(q.pop(x, y, d, r));
            ASSERT_EQ(x, expected++);
        }
        if (i % 1000 == 0) {
            // Drains the backlog down to the entry just pushed, number i.
            while (expected < i) {
                int x, y, d, r;
                ASSERT_TRUE(q.pop(x, y, d, r));
                ASSERT_EQ(x, expected++);
            }
        }
        // Measured at the peak, just before the next drain: 1 entry left over plus 333 gained
        // makes 334 waiting, about 34 blocks. If spent blocks were kept, the count would climb
        // towards 100,000 and break the limit of 40.
        if (i % 1000 == 999)
            maxBlocks = std::max(maxBlocks, blocksIn(q));
    }
    EXPECT_LE(maxBlocks, 40);
}
