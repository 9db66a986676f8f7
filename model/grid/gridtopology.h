// SPDX-License-Identifier: MIT
#pragma once
#include "gridkind.h"

#include <cstdint>
#include <vector>

// A grid as a graph: cells numbered in reading order (for the circle, ring
// by ring from the centre out, each ring clockwise from 12 o'clock), each
// with its neighbours in direction slots, and for each slot the slot that
// goes straight on at the neighbour. Everything that grows, solves, edits or
// cuts a maze works on this and on nothing else of the grid.
//
// The slots of each kind, in this order (the graph export's order too):
//   square    0 left, 1 right, 2 up, 3 down
//   hex       0 left, 1 right, 2 up-left, 3 up-right, 4 down-left, 5 down-right
//             (pointy-topped, every odd row shifted right by half a cell)
//   triangle  0 left, 1 right, 2 down for an up-pointing cell (x + y even),
//             up for a down-pointing one
//   circle    0 clockwise, 1 anticlockwise, 2 inward, 3 and 4 outward (one
//             or two); the centre's slots 0-5 are the first ring's cells
// A slot with no cell behind it (the grid's edge) holds `none`.
class GridTopology {
public:
    static constexpr int maxSlots = 6;
    static constexpr std::uint32_t none = 0xFFFFFFFFu;

    // spec must be valid().
    explicit GridTopology(const GridSpec &spec);
    // The square grid of width x height cells, any size from 2 x 2 (the
    // neighbours worked out by GridSteps divide by the width): the square
    // model's grid, which its tests draw smaller than a grid's limits.
    static GridTopology square(int width, int height);

    const GridSpec &spec() const { return gridSpec; }
    GridKind kind() const { return gridSpec.kind; }
    std::uint32_t cellCount() const { return count; }
    // The slots every cell has in the tables: 4, 6, 3 or 6 by kind.
    int slotCount() const { return slots; }

    std::uint32_t neighbour(std::uint32_t cell, int slot) const { return next[std::size_t(cell) * slots + slot]; }
    // The slot of neighbour(cell, slot) that leads back to cell.
    int backSlot(std::uint32_t cell, int slot) const { return back[std::size_t(cell) * slots + slot]; }
    // The slot at neighbour(cell, slot) that goes on in the same direction,
    // -1 where a passage cannot go straight on.
    int straightSlot(std::uint32_t cell, int slot) const { return straight[std::size_t(cell) * slots + slot]; }
    // The tables behind the three above, slotCount() entries a cell, for the
    // loops that run for every cell grown.
    const std::uint32_t *neighbourTable() const { return next.data(); }
    const std::int8_t *backTable() const { return back.data(); }
    const std::int8_t *straightTable() const { return straight.data(); }
    // The slot of cell whose neighbour is other, -1 when they are no neighbours.
    int slotTowards(std::uint32_t cell, std::uint32_t other) const;

    // Planar kinds: column and row; circle: ring and position on the ring.
    void place(std::uint32_t cell, int &a, int &b) const;
    // From the place of a cell to that of the next one in reading order.
    void placeNext(int &a, int &b) const
    {
        if (gridSpec.kind == GridKind::Circle) {
            if (++b == ringCells[std::size_t(a)]) {
                ++a;
                b = 0;
            }
        } else if (++a == gridSpec.width) {
            a = 0;
            ++b;
        }
    }
    // The cell at column a, row b (ring a, position b); none off the grid.
    std::uint32_t cellAt(int a, int b) const;

    // Circle only: the cells of ring r and the index of its first cell.
    int ringSize(int r) const { return ringCells[std::size_t(r)]; }
    std::uint32_t ringStart(int r) const { return ringFirst[std::size_t(r)]; }

    // The default ends of a whole grid: the first and last cell in reading
    // order, but for the circle the outer ring's cell at 12 o'clock and the centre.
    std::uint32_t defaultEntrance() const;
    std::uint32_t defaultExit() const;

private:
    // anySize: a square spec of any positive size, else a valid() one.
    GridTopology(const GridSpec &spec, bool anySize);

    GridSpec gridSpec;
    std::uint32_t count = 0;
    int slots = 0;
    std::vector<std::uint32_t> next;
    std::vector<std::int8_t> back;
    std::vector<std::int8_t> straight;
    std::vector<int> ringCells;
    std::vector<std::uint32_t> ringFirst;
};
