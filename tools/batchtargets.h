// SPDX-License-Identifier: MIT
#pragma once
#include "batchoptions.h"

#include <string>

// The files a batch run reads and writes, looked at before anything is
// written. No output may replace the roads the run starts from or the
// picture of its shape, and no two outputs may be one file (the answer would
// be left where the puzzle was meant to be). Names are compared as the files they reach: "a.bmp",
// "./a.bmp", a full path, and a hard or symbolic link to it are one file, and
// so are the numbered names of --count with any other name.
class BatchTargets {
public:
    // False with a message naming both when two of them are one file.
    // --save-roads may be the --roads file: it writes the same roads back.
    static bool check(const BatchOptions &options, std::string &error);
};
