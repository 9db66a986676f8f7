// SPDX-License-Identifier: MIT
#pragma once
#include "batchoptions.h"

#include <ostream>
#include <string>

class Tavolix;

// Makes the mazes that the options ask for on a model with no views attached,
// writes the requested files and prints one line per maze.
class BatchRun {
public:
    // Returns the exit status: 0 done; 1 a file could not be read or written
    // (the standard output included), or the shape falls into parts without
    // --join; 2 an output is a file the run reads or another output, the
    // shape or an end is wrong (see BatchShape), or the maze does not fit the
    // paper at true size; then nothing was written.
    static int run(Tavolix &maze, const BatchOptions &options, std::ostream &out, std::ostream &err);
    // Writes the text to the standard output at once. False, with the
    // system's reason told on err, when it did not go through.
    static bool print(std::ostream &out, const std::string &text, std::ostream &err);
};
