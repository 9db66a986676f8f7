// SPDX-License-Identifier: MIT
#include "changerecorder.h"

#include <algorithm>

void ChangeRecorder::begin(std::size_t cellCount)
{
    seen.assign((cellCount + 63) / 64, 0);
    touched.clear();
    recording = true;
}

CellChanges ChangeRecorder::finish(const CellWord *cells)
{
    recording = false;
    const auto changed = [cells](const CellChange &c) { return cells[c.index] != c.before; };
    // Counted first, so that the vector kept holds no spare room.
    CellChanges changes;
    changes.reserve(std::size_t(std::count_if(touched.begin(), touched.end(), changed)));
    for (const CellChange &c : touched)
        if (changed(c))
            changes.push_back({c.index, c.before, cells[c.index]});
    cancel();
    return changes;
}

void ChangeRecorder::cancel()
{
    recording = false;
    // The scratch of a large stroke is not kept between strokes.
    CellChanges().swap(touched);
    std::vector<std::uint64_t>().swap(seen);
}
