// SPDX-License-Identifier: MIT
#include "gridrecord.h"

#include "modelgrid.h"
#include "mazeends.h"
#include "tavolix.h"

// Fills a GridRecord from either maze model and turns its slot bits into ordered pairs of cells. A
// GridMaze already keeps slot bits, which are copied as they stand; a Tavolix keeps direction bits
// in one word a cell, which are translated slot by slot, and its answer is walked cell by cell. On
// both ways the seed is stored only together with an answer, so a record that is not grown has
// none. The pairs are taken from the lower-numbered cell of each two, which relies on the bits
// being set on both.
std::vector<std::pair<std::uint32_t, std::uint32_t>> GridRecord::pairs(const GridTopology &topology,
                                                                       const std::vector<std::uint8_t> &bits)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
    for (std::uint32_t i = 0; i < topology.cellCount(); ++i) {
        // Where this cell's pairs begin; the sorting below stops here, so the pairs of earlier
        // cells are never moved.
        const std::size_t first = out.size();
        for (int s = 0; s < topology.slotCount(); ++s) {
            const std::uint32_t j = topology.neighbour(i, s);
            if ((bits[i] >> s & 1) && j != GridTopology::none && j > i) {
                // A few slots a cell: kept in order as they come.
                std::size_t at = out.size();
                out.emplace_back(i, j);
                // An insertion step: for cell 5 with neighbours 9 and then 6, (5, 9) is there
                // first, (5, 6) is appended and then swapped in front of it.
                for (; at > first && out[at - 1].second > j; --at)
                    std::swap(out[at - 1], out[at]);
            }
        }
    }
    return out;
}

GridRecord GridRecord::of(const GridMaze &maze, int straightness, int wallStop, std::optional<std::uint32_t> seed)
{
    GridRecord r;
    r.spec = maze.topology().spec();
    const std::uint32_t n = maze.cellCount();
    r.outside.resize(n);
    r.roads.resize(n);
    r.passages.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        r.outside[i] = maze.isOutside(i) ? 1 : 0;
        r.roads[i] = maze.roads(i);
        r.passages[i] = maze.passages(i);
    }
    r.entrance = maze.entranceCell();
    r.exit = maze.exitCell();
    r.answer = maze.answerPath();
    r.straightness = straightness;
    r.wallStop = wallStop;
    // grown() looks at the answer, so this has to come after the answer is copied.
    if (r.grown())
        r.seed = seed;
    return r;
}

GridRecord GridRecord::ofSquare(const Tavolix &maze, std::optional<std::uint32_t> seed)
{
    // The square topology's slots, and the direction bit of each.
    static constexpr int slotDir[4] = {DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN};
    GridRecord r;
    r.spec = GridSpec::planar(GridKind::Square, maze.width, maze.height);
    const std::size_t n = std::size_t(maze.width) * std::size_t(maze.height);
    r.outside.resize(n);
    r.roads.resize(n);
    r.passages.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const CellWord w = maze.cells[i];
        r.outside[i] = (w & OUTSIDE) ? 1 : 0;
        for (int s = 0; s < 4; ++s) {
            if (w & slotDir[s])
                r.roads[i] |= std::uint8_t(1u << s);
            // A passage bit lies four places above the road bit of the same direction.
            if (w & (slotDir[s] << 4))
                r.passages[i] |= std::uint8_t(1u << s);
        }
    }
    const MazeEnd entrance = MazeEnds::entrance(maze), exit = MazeEnds::exit(maze);
    // Row by row: in a maze 10 wide, x 3 and y 2 give cell 23.
    const auto index = [&](const MazeEnd &e) { return std::uint32_t(std::size_t(e.y) * maze.width + e.x); };
    if (entrance.found()) {
        r.entrance = index(entrance);
        r.exit = index(exit);
    }
    r.straightness = maze.straightness;
    r.wallStop = maze.wallStop;
    // The entrance is tested first because without one r.entrance is still none and no index into
    // the cells. Without answer bits there the record goes back with its roads, ends and options,
    // but with no answer or seed.
    if (!entrance.found() || !(maze.cells[r.entrance] & ANS_MASK))
        return r;
    // The answer bits form one path from the entrance to the exit.
    int x = entrance.x, y = entrance.y, came = 0;
    // A path visits no cell twice, so n steps are enough; the bound ends the walk when the answer
    // bits run in a circle.
    for (std::size_t steps = 0; steps <= n; ++steps) {
        r.answer.push_back(std::uint32_t(std::size_t(y) * maze.width + x));
        if (x == exit.x && y == exit.y) {
            r.seed = seed;
            return r;
        }
        // Shifted down by 8, the answer bits line up with the direction bits; the way back to the
        // cell just left is taken out, or the walk would turn round.
        const int ways = ((maze.cellAt(x, y) & ANS_MASK) >> 8) & ~came;
        // Keeps the lowest set bit, one direction at a time: 6 (binary 110) gives 2. Zero means a
        // dead end before the exit.
        const int next = ways & -ways;
        if (next == 0)
            break;
        x += dirDx(next);
        y += dirDy(next);
        came = oppositeDir(next);
    }
    r.answer.clear(); // a broken answer is none
    return r;
}
