// SPDX-License-Identifier: MIT
// The grid maze's edits: roads and the shape.
#include "gridmaze.h"

// A road is kept twice, as a slot bit in each of the two cells it joins, so both bytes change
// together. True means the pair was valid, even if the road already was as asked.
bool GridMaze::setRoad(std::uint32_t cell, int slot, bool on)
{
    if (state != Phase::Edit || !inGrid(cell) || slot < 0 || slot >= topo.slotCount())
        return false;
    const std::uint32_t other = topo.neighbour(cell, slot);
    if (other == GridTopology::none || isOutside(cell) || isOutside(other))
        return false;
    // Each cell numbers its sides itself, so the other cell's bit comes from backSlot: slot 2 here
    // with back slot 0 there sets bit 4 in one and bit 1 in the other.
    const std::uint8_t bit = std::uint8_t(1u << slot), back = std::uint8_t(1u << topo.backSlot(cell, slot));
    if (on) {
        roadBits[cell] |= bit;
        roadBits[other] |= back;
    } else {
        roadBits[cell] &= std::uint8_t(~bit);
        roadBits[other] &= std::uint8_t(~back);
    }
    return true;
}

void GridMaze::drawRoadPath(const std::vector<std::uint32_t> &path, bool on)
{
    // Starts at the second cell, so an empty or one-cell path draws nothing; a pair that are not
    // neighbours is skipped and leaves a gap.
    for (std::size_t k = 1; k < path.size(); ++k) {
        const int slot = topo.slotTowards(path[k - 1], path[k]);
        if (slot >= 0)
            setRoad(path[k - 1], slot, on);
    }
}

void GridMaze::setOutside(std::uint32_t cell, bool outside)
{
    if (state != Phase::Edit || !inGrid(cell))
        return;
    // Only the Outside bit goes; roads and ends lost earlier do not come back.
    if (!outside) {
        flags[cell] &= std::uint8_t(~Outside);
        return;
    }
    // An outside cell keeps no road and is no end.
    for (int s = 0; s < topo.slotCount(); ++s)
        if (roadBits[cell] >> s & 1)
            setRoad(cell, s, false);
    // Set after the roads are cleared, since setRoad refuses an outside cell. A plain assignment,
    // so the cell's other flags go too.
    flags[cell] = Outside;
    if (entranceAt == cell)
        entranceAt = GridTopology::none;
    if (exitAt == cell)
        exitAt = GridTopology::none;
}

// False means either refused or nothing changed.
bool GridMaze::applyShape(const std::vector<std::uint8_t> &insideCells)
{
    if (state != Phase::Edit || insideCells.size() != cellCount())
        return false;
    bool changed = false;
    for (std::uint32_t c = 0; c < cellCount(); ++c) {
        const bool out = !insideCells[c];
        if (isOutside(c) == out)
            continue;
        setOutside(c, out);
        changed = true;
    }
    return changed;
}
