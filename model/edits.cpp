// SPDX-License-Identifier: MIT
// Recorded edits: the words an edit changed, and writing them back either way.
#include "tavolix.h"

// Opens a recording sized for the current grid, closes it by comparing the notes with the cells,
// and replays a finished list in either direction, redrawing its cells.
void Tavolix::beginChanges()
{
    recorder.begin(std::size_t(width) * std::size_t(height));
}

CellChanges Tavolix::takeChanges()
{
    if (!recorder.active())
        return {};
    return recorder.finish(cells);
}

bool Tavolix::applyChanges(const CellChanges &changes, bool forward)
{
    if (state != msEdit)
        return false;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    // All indexes are tested before the first word is written, so a list that does not fit the
    // grid changes nothing.
    for (const CellChange &c : changes)
        if (c.index >= count)
            return false;
    for (const CellChange &c : changes) {
        cells[c.index] = forward ? c.after : c.before;
        viewsDrawCell(int(c.index % std::uint32_t(width)), int(c.index / std::uint32_t(width)));
    }
    return true;
}
