// SPDX-License-Identifier: MIT
#pragma once
#include "cellchange.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Collects the words that an edit touches, each the first time it is touched
// with the word it had then, so that at the end the edit can be told as the
// set of words it changed. A word touched again and again (the inner cells of
// a stroke are touched twice a step) is kept once.
class ChangeRecorder {
public:
    // Starts a new recording over a grid of cellCount words.
    void begin(std::size_t cellCount);
    bool active() const { return recording; }
    // Word `index` is about to be written; `before` is its value now.
    void note(std::size_t index, CellWord before)
    {
        std::uint64_t &bits = seen[index >> 6];
        const std::uint64_t bit = std::uint64_t(1) << (index & 63);
        if (bits & bit)
            return;
        bits |= bit;
        touched.push_back({std::uint32_t(index), before, before});
    }
    // Ends the recording: the touched words whose value in `cells` differs
    // from the one noted, in the order they were first touched, in a vector
    // of exactly their number.
    CellChanges finish(const CellWord *cells);
    // Ends the recording and forgets what it noted.
    void cancel();

private:
    bool recording = false;
    std::vector<std::uint64_t> seen; // one bit a word of the grid
    CellChanges touched;
};
