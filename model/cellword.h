// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

// The cell word: one 16-bit set of bits per grid cell. Road, passage and
// answer bits are always set and cleared in pairs on both facing cells.
using CellWord = std::uint16_t;

constexpr CellWord ROAD_LEFT = 0x0001;
constexpr CellWord ROAD_RIGHT = 0x0002;
constexpr CellWord ROAD_UP = 0x0004;
constexpr CellWord ROAD_DOWN = 0x0008;
constexpr CellWord OPEN_LEFT = 0x0010;
constexpr CellWord OPEN_RIGHT = 0x0020;
constexpr CellWord OPEN_UP = 0x0040;
constexpr CellWord OPEN_DOWN = 0x0080;
constexpr CellWord ANS_LEFT = 0x0100;
constexpr CellWord ANS_RIGHT = 0x0200;
constexpr CellWord ANS_UP = 0x0400;
constexpr CellWord ANS_DOWN = 0x0800;
constexpr CellWord MARK = 0x1000;
// The shape: an outside cell is not part of the maze and never carries roads,
// passages, answer bits, MARK, ENTRANCE or EXIT. At most one cell carries
// ENTRANCE and at most one EXIT; without them the maze is entered at the
// first inside cell in reading order and left at the last. Words written from
// outside that carry one more than once are read by Tavolix::entranceCell and
// exitCell: the first ENTRANCE, the last EXIT.
constexpr CellWord OUTSIDE = 0x2000;
constexpr CellWord ENTRANCE = 0x4000;
constexpr CellWord EXIT = 0x8000;

constexpr CellWord ROAD_MASK = 0x000F;
constexpr CellWord OPEN_MASK = 0x00F0;
constexpr CellWord ANS_MASK = 0x0F00;
constexpr CellWord SHAPE_MASK = OUTSIDE | ENTRANCE | EXIT;
// Keeps the roads and the shape; clears passages, answer and mark.
constexpr CellWord KEEP_ROADS = 0xE00F;
static_assert(KEEP_ROADS == (ROAD_MASK | SHAPE_MASK));

// The generation's direction bits share their values with the road bits:
// 1 left, 2 right, 4 up, 8 down. A road, passage or answer bit of a direction
// is that direction bit shifted by 0, 4 or 8.
constexpr int DIR_LEFT = 1;
constexpr int DIR_RIGHT = 2;
constexpr int DIR_UP = 4;
constexpr int DIR_DOWN = 8;

// setRoad's direction codes.
constexpr int ROAD_TO_LEFT = 1;
constexpr int ROAD_TO_RIGHT = 2;
constexpr int ROAD_TO_UP = 3;
constexpr int ROAD_TO_DOWN = 4;

// The answer search's direction codes, in the order it tries them. A code and
// the code two further on are opposite ways.
constexpr int SEARCH_RIGHT = 1;
constexpr int SEARCH_DOWN = 2;
constexpr int SEARCH_LEFT = 3;
constexpr int SEARCH_UP = 4;

constexpr int oppositeDir(int dirBit)
{
    // left <-> right, up <-> down
    return (dirBit & 0x5) ? dirBit << 1 : dirBit >> 1;
}
constexpr int dirDx(int dirBit) { return dirBit == DIR_LEFT ? -1 : dirBit == DIR_RIGHT ? 1 : 0; }
constexpr int dirDy(int dirBit) { return dirBit == DIR_UP ? -1 : dirBit == DIR_DOWN ? 1 : 0; }
