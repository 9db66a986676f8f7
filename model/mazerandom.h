// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

// The process-wide pseudo-random generator of the growing. Draws are
// non-negative integers from 0 to 2^31 - 1.
namespace mazeRandom {

// splitmix64: one add and three mixes a draw, every 64-bit state distinct.
inline std::uint64_t state = 0;
// What a draw adds to the state.
constexpr std::uint64_t increment = 0x9E3779B97F4A7C15ull;

inline void seed(std::uint32_t value)
{
    state = value;
}

// Seeds with the current calendar time in whole seconds.
void seedWithTime();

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
