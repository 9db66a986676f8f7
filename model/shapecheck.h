// SPDX-License-Identifier: MIT
#pragma once

// Whether a shape can be grown as one maze, and why not. parts is the number
// of parts the inside cells fall into (cells that reach each other through
// inside cells, side by side), 0 when there is no inside cell.
struct ShapeCheck {
    enum Problem { Ok, NoInside, ExitOnEntrance, Parts } problem;
    int parts;

    // The check of a shape with an inside cell, its ends found: problems are
    // told in the order NoInside (before this is asked), ExitOnEntrance, Parts.
    static ShapeCheck of(bool exitOnEntrance, int parts)
    {
        if (exitOnEntrance)
            return {ExitOnEntrance, parts};
        return {parts > 1 ? Parts : Ok, parts};
    }
};
