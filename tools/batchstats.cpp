// SPDX-License-Identifier: MIT
#include "batchstats.h"

#include "wholefile.h"


#include <cstdio>

// Turns a maze's measures into words for its printed line and into comma-separated rows for the
// statistics file. Each add puts one row at the end of a string in memory, so rows stand in the
// order of the calls, and write sends header and rows out together.
std::string BatchStats::lineText(const MazeMeasures &m, int grade)
{
    char detour[32];
    std::snprintf(detour, sizeof detour, "%.1f", m.detour());
    return "grade " + std::to_string(grade) + ", answer " + std::to_string(m.answerCells) + " cells (" + detour +
           "\u00d7 the shortest), " + std::to_string(m.decisions) + " decisions, " + std::to_string(m.deadEnds) +
           " dead ends";
}

std::string BatchStats::missText(int wanted, int grade, int tries)
{
    // Wanted 5 and grade 4 gives the note; wanted 0 or an exact hit gives nothing.
    if (wanted == 0 || grade == wanted)
        return {};
    return " (no grade " + std::to_string(wanted) + " in " + std::to_string(tries) + " growings: the closest)";
}

const char *BatchStats::header()
{
    return "maze,seed,grade,wanted,growings,answer_cells,shortest_cells,decisions,wrong_turns,dead_ends,"
           "branch_cells,deepest_branch,wall_cells,lured_cells,inside_cells\n";
}

void BatchStats::add(int maze, std::uint32_t seed, int grade, int wanted, int growings, const MazeMeasures &m)
{
    // The order must match the columns in header(). 64 bits hold an unsigned seed such as
    // 4294967295 without turning it negative.
    const std::int64_t fields[] = {maze,          seed,          grade,           wanted,        growings,
                                   m.answerCells, m.shortestCells, m.decisions,   m.wrongTurns,  m.deadEnds,
                                   m.branchCells, m.deepestBranch, m.wallCells,   m.luredCells, m.insideCells};
    bool first = true;
    for (const std::int64_t f : fields) {
        // The comma goes before every field but the first, so no row ends in one.
        if (!first)
            rows += ',';
        rows += std::to_string(f);
        first = false;
    }
    rows += '\n';
}

bool BatchStats::write(const std::string &path, std::string &error) const
{
    const std::string text = header() + rows;
    return WholeFile::write(path, QByteArray(text.data(), qsizetype(text.size())), error);
}
