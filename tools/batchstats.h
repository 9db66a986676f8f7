// SPDX-License-Identifier: MIT
#pragma once
#include "mazemeasures.h"

#include <cstdint>
#include <string>

// The measures of the mazes of a batch run: the words on each maze's line,
// and the rows of --stats, kept until the run ends and written whole.
class BatchStats {
public:
    // "grade 3, answer 169 cells (1.8× the shortest), 12 decisions, 41 dead ends"
    static std::string lineText(const MazeMeasures &m, int grade);
    // " (no grade 5 in 200 growings: the closest)" when a grade was wanted
    // and not found, else nothing.
    static std::string missText(int wanted, int grade, int tries);

    // wanted is 0 when any grade would do; growings how often the maze was grown.
    void add(int maze, std::uint32_t seed, int grade, int wanted, int growings, const MazeMeasures &m);
    // Writes the header and every row added to the UTF-8 path. False with a reason.
    bool write(const std::string &path, std::string &error) const;

    static const char *header();

private:
    std::string rows;
};
