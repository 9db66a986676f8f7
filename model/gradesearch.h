// SPDX-License-Identifier: MIT
#pragma once
#include "mazemeasures.h"

#include <chrono>
#include <cstdint>
#include <functional>

// Grows a maze again and again, each time from a new seed, until one of the
// wanted grade comes out; past the bound it settles for the closest grade
// seen (the first of them) and grows that one again, so that the maze left
// grown is always the one reported.
class GradeSearch {
public:
    // Grows the maze from seed, to the end of its answer search, and measures it.
    using Attempt = std::function<MazeMeasures(std::uint32_t seed)>;

    struct Result {
        std::uint32_t seed = 0;
        int grade = 0;
        MazeMeasures measures;
        // The seeds tried, and the growings in all: one more when the
        // closest maze had to be grown again at the end.
        int tries = 0;
        int growings = 0;
        bool found = false;
    };

    // How often a grid of this many cells is grown at most: 200 times for
    // the largest, more for smaller grids, where a rare grade needs more
    // tries and each costs little: 20 million cells grown in all, from 200
    // to 5,000 growings. A bound by count alone, so that a seed always
    // leads to the same maze.
    static int growingsFor(std::int64_t cells);
    static constexpr std::chrono::milliseconds budget{2000};

    // The seed of growing k (from 0) of a search that starts at first: a
    // step of the golden ratio in 32 bits, so that no two of one search meet.
    static std::uint32_t seedOf(std::uint32_t first, int k) { return first + std::uint32_t(k) * 0x9E3779B9u; }

    // wanted from 1 to 5. Stops after `growings` growings or once `within`
    // has passed, whichever comes first, but always grows at least once.
    static Result run(int wanted, std::uint32_t first, const Attempt &attempt, int growings,
                      std::chrono::steady_clock::duration within = budget);
};
