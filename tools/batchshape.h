// SPDX-License-Identifier: MIT
#pragma once
#include "batchoptions.h"
#include "picturerefusal.h"
#include "shapemask.h"

#include <functional>
#include <ostream>
#include <string>

class Tavolix;

// The shape a batch run cuts its grid to and the cells it is entered and
// left by, laid on the grid once, after --roads or --size has set it and
// before the first maze grows: every maze of the run has them.
class BatchShape {
public:
    // Returns 0 when the grid can grow, else the exit status with the reason
    // told on err: 1 the --shape picture could not be read, or the shape
    // falls into parts and joining was not asked for; 2 a shape that gives no
    // inside cell, an end off the grid or outside the shape, or the exit on
    // the entrance. Nothing has been written either way.
    static int cut(Tavolix &maze, const BatchOptions &options, std::ostream &err);

    // The shape of --shape (picture(path, invert, refusal)) or --shape-text
    // (text(text, font, reason)) for a grid of any kind, or the exit status
    // with the reason told: 1 the picture could not be read, 2 it or the text
    // gives no inside cell. Only a regular file is read.
    using PictureSource = std::function<ShapeMask(const std::string &, bool, PictureRefusal &)>;
    using TextSource = std::function<ShapeMask(const std::string &, const std::string &, std::string &)>;
    static int readMask(const BatchOptions &options, const PictureSource &picture, const TextSource &text,
                        ShapeMask &mask, std::ostream &err);
};
