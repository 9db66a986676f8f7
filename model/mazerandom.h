// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

// The pseudo-random generator of the growing, one for each thread, so that
// mazes grown side by side in several threads each draw from their own seed.
// Draws are non-negative integers from 0 to 2^31 - 1.
namespace mazeRandom {

// splitmix64: one add and three mixes a draw, every 64-bit state distinct.
inline thread_local std::uint64_t state = 0;
// What a draw adds to the state.
constexpr std::uint64_t increment = 0x9E3779B97F4A7C15ull;

inline void seed(std::uint32_t value)
{
    state = value;
}

// Seeds with a stream no earlier reseed of this process started: each one
// begins 2^32 draws further along the state's one cycle from a start drawn
// afresh for every process (the system's random source and the clocks), so
// reseeds in the same second, in one process or in two, draw differently.
void seedAfresh();

// A seed for seed() that a run given none takes: new for every call and
// every process, even many in one second.
std::uint32_t freshSeed();

// The draw that follows `from`, which is advanced past it: next() on a copy
// of the state tells the draws to come without taking them.
inline std::int32_t nextOf(std::uint64_t &from)
{
    std::uint64_t z = (from += increment);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<std::int32_t>(z >> 33);
}

inline std::int32_t next()
{
    return nextOf(state);
}

// Takes a draw without working it out: for draws already foreseen with nextOf.
inline void skip()
{
    state += increment;
}

}
