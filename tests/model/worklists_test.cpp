// SPDX-License-Identifier: MIT
// The growing's compact work lists and its division by a fixed divisor.
#include "cellindexstack.h"
#include "cellqueue.h"
#include "divisor.h"
#include "reservedblock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

TEST(Divisor, QuotientAndRemainderMatchTheHardwareDivision)
{
    const std::uint32_t divisors[] = {2, 3, 6, 7, 10, 21, 1000, 1001, 65535, 65536, 1000003, 0x7FFFFFFFu, 0xFFFFFFFFu};
    std::mt19937 random(7);
    for (std::uint32_t d : divisors) {
        const Divisor by(d);
        std::vector<std::uint32_t> numerators = {0, 1, d - 1, d, d + 1, 2 * d - 1, 0x7FFFFFFFu, 0xFFFFFFFFu};
        for (int i = 0; i < 2000; ++i)
            numerators.push_back(random());
        for (std::uint32_t n : numerators) {
            ASSERT_EQ(by.quotient(n), n / d) << n << " / " << d;
            ASSERT_EQ(by.remainder(n), n % d) << n << " % " << d;
        }
    }
    EXPECT_EQ(Divisor(1).remainder(12345), 0u);
}

TEST(CellIndexStack, KeepsItsEntriesThroughReserveAndGrowth)
{
    CellIndexStack stack;
    std::uint32_t cell = 77;
    EXPECT_FALSE(stack.pop(cell));
    EXPECT_EQ(cell, 77u) << "an empty stack leaves the caller's variable";
    stack.reserve(10);
    for (std::uint32_t i = 0; i < 10; ++i)
        stack.push(i * 3);
    stack.reserve(3000000); // moves the block
    // Past any reserve: the stack grows by itself.
    for (std::uint32_t i = 10; i < 3100000; ++i)
        stack.push(i * 3);
    ASSERT_EQ(stack.size(), 3100000u);
    EXPECT_EQ(stack.at(0), 0u);
    EXPECT_EQ(stack.at(9), 27u);
    EXPECT_EQ(stack.at(3099999), 9299997u);
    ASSERT_TRUE(stack.pop(cell));
    EXPECT_EQ(cell, 9299997u);
    stack.reset();
    EXPECT_TRUE(stack.empty());
    EXPECT_FALSE(stack.pop(cell));
}

namespace {
// The VmFlags of the mapping of this process that holds the address, as
// /proc/self/smaps gives them ("rd wr mr mw me ac hg ..."); empty when none does.
std::string mappingFlags(const void *address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream head(line);
        if (line.find(':') > line.find(' ') && head >> std::hex >> from >> dash >> to && dash == '-')
            inside = at >= from && at < to;
        else if (inside && line.rfind("VmFlags:", 0) == 0)
            return line.substr(8) + ' ';
    }
    return std::string();
}
}

// Huge pages only for the lists of a large grid: for a small one the fault of
// a huge page may wait for the kernel to gather 2 MiB of free memory.
TEST(ReservedBlock, AsksForHugePagesOnlyFromOneHugePageOn)
{
    struct Case {
        std::size_t bytes, size;
        bool huge;
    };
    const Case cases[] = {
        {1, 4096, false},
        {40000, 40960, false},       // a 100 x 100 grid's list
        {390640, 393216, false},     // the A3 preset's
        {(2u << 20) - 1, 2u << 20, false},
        {2u << 20, 2u << 20, true},
        {4000000, 4u << 20, true},   // a 1000 x 1000 grid's
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes);
        ReservedBlock block;
        ASSERT_TRUE(block.reserve(c.bytes, 0));
        EXPECT_EQ(block.size(), c.size);
        const std::string flags = mappingFlags(block.data());
        ASSERT_NE(flags, "") << "no mapping holds the block";
        EXPECT_EQ(flags.find(" hg ") != std::string::npos, c.huge) << flags;
        if (c.huge) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.data()) % (2u << 20), 0u);
        }
        // Every byte is there to write.
        std::memset(block.data(), 0x5a, block.size());
    }
    // Growing from small pages into huge ones keeps what is asked to be kept.
    ReservedBlock block;
    ASSERT_TRUE(block.reserve(100, 0));
    std::memcpy(block.data(), "kept", 4);
    ASSERT_TRUE(block.reserve(3u << 20, 4));
    EXPECT_EQ(std::memcmp(block.data(), "kept", 4), 0);
    EXPECT_NE(mappingFlags(block.data()).find(" hg "), std::string::npos);
}

TEST(CellQueue, KeepsOrderWhileTheRingWrapsAndGrows)
{
    CellQueue queue;
    CellEntry e{-1, -1, -1, -1};
    EXPECT_FALSE(queue.pop(e));
    EXPECT_EQ(e.x, -1);
    // Two in, one out, so that the ring wraps before every doubling.
    int pushed = 0, popped = 0;
    for (int round = 0; round < 5000; ++round) {
        for (int k = 0; k < 2; ++k, ++pushed)
            queue.push(CellEntry{pushed, -pushed, pushed % 16, pushed % 21});
        ASSERT_TRUE(queue.pop(e));
        ASSERT_EQ(e.x, popped);
        ASSERT_EQ(e.y, -popped);
        ASSERT_EQ(e.dir, popped % 16);
        ASSERT_EQ(e.run, popped % 21);
        ++popped;
    }
    EXPECT_EQ(queue.size(), 5000u);
    while (queue.pop(e))
        ASSERT_EQ(e.x, popped++);
    EXPECT_EQ(popped, pushed);
    queue.push(CellEntry{1, 2, 3, 4});
    queue.clear();
    EXPECT_TRUE(queue.empty());
    EXPECT_FALSE(queue.pop(e));
}
