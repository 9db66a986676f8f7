#pragma once
#include "batchoptions.h"

#include <ostream>

class Tavolix;

// Makes the mazes that the options ask for on a model with no views attached,
// writes the requested files and prints one line per maze.
class BatchRun {
public:
    // Returns the exit status: 0 done, 1 a file could not be read or written,
    // 2 the maze does not fit the paper at true size.
    static int run(Tavolix &maze, const BatchOptions &options, std::ostream &out, std::ostream &err);
};
