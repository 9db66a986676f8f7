// SPDX-License-Identifier: MIT
#include "mazerandom.h"

#include <atomic>
#include <chrono>
#include <random>

namespace {
// splitmix64's finaliser: every bit of the result depends on every bit given.
std::uint64_t mixed(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Where this process's streams start: 64 bits of the system's random source
// where it has one, and the two clocks to the nanosecond in any case.
std::uint64_t processStart()
{
    std::uint64_t bits = 0;
    try {
        std::random_device device;
        bits = (std::uint64_t(device()) << 32) ^ std::uint64_t(device());
    } catch (const std::exception &) {
        // No random source: the clocks alone still differ between processes.
    }
    const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    bits ^= mixed(std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(sinceBoot).count()));
    bits ^= mixed(std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count()) + 1);
    return mixed(bits);
}

// The state the n-th reseed of this process starts from. The program's model
// reseeds before main runs, so the start is made on first use.
std::uint64_t nthStart(std::uint64_t n)
{
    static const std::uint64_t start = processStart();
    return start + (n << 32) * mazeRandom::increment;
}

std::atomic<std::uint64_t> reseeds{0};
}

void mazeRandom::seedAfresh()
{
    state = nthStart(reseeds++);
}

std::uint32_t mazeRandom::freshSeed()
{
    return std::uint32_t(mixed(nthStart(reseeds++)) >> 32);
}
