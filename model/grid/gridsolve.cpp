// SPDX-License-Identifier: MIT
// The answer search over any grid's passages.
#include "gridmaze.h"

#include "../answersearch.h"
#include "../mazerandom.h"

void GridMaze::solve()
{
    // Every answer search reseeds the generator, as the square one does, so
    // the growing after it draws from a stream of its own.
    mazeRandom::seedAfresh();
    state = Phase::Done;
    findAnswer();
}

bool GridMaze::findAnswer()
{
    switch (topo.kind()) {
    case GridKind::Square:
        return searchAnswer<GridKind::Square>();
    case GridKind::Hex:
        return searchAnswer<GridKind::Hex>();
    case GridKind::Triangle:
        return searchAnswer<GridKind::Triangle>();
    case GridKind::Circle:
        return searchAnswer<GridKind::Circle>();
    }
    return false;
}

// The grid's board for the answer search (answersearch.h): the passages
// walked slot by slot, in slot order. A path entry is the cell * 64 + the
// slot it came in by * 8 + the slot it left by; slot 7 is none.
//
// The walk uses the taken map, in which every inside cell is taken once the
// maze is grown: a cell's bit is cleared as the walk enters it. Passages
// join inside cells only, so the walk never reaches an outside one. Where a
// cell lies is worked out only when it has a slot to try there (most cells
// the walk enters are dead ends), and then only the slots tried.
template <GridKind K>
class GridMaze::AnswerBoard {
public:
    static constexpr unsigned noWay = 7;

    explicit AnswerBoard(GridMaze &maze) : m(maze) {}
    unsigned ways(std::uint32_t cell, unsigned came)
    {
        known = false;
        return m.openBits[cell] & ~(1u << came);
    }
    bool through(std::uint32_t cell, unsigned slot, std::uint32_t &next, unsigned &back)
    {
        if (!known) {
            m.steps.locate<K>(cell, near);
            known = true;
        }
        const GridSteps::Step to = m.steps.step<K>(near, int(slot));
        next = to.to;
        back = unsigned(to.back);
        return m.taken(next);
    }
    void enter(std::uint32_t cell) { m.untake(cell); }
    static std::uint32_t leave(std::uint32_t cell, unsigned came, unsigned slot) { return cell << 6 | came << 3 | slot; }
    static void resume(const CellIndexStack &, std::uint32_t top, std::uint32_t &cell, unsigned &came, unsigned &slot)
    {
        cell = top >> 6;
        came = top >> 3 & 7;
        slot = top & 7;
    }
    void markAnswer(std::uint32_t entry)
    {
        const std::uint32_t c = entry >> 6;
        const int s = int(entry & 7);
        m.answerBits[c] |= std::uint8_t(1u << s);
        m.answerBits[m.topo.neighbour(c, s)] |= std::uint8_t(1u << m.topo.backSlot(c, s));
        m.answerCells.push_back(c);
    }

private:
    GridMaze &m;
    GridSteps::Near near;
    bool known = false;
};

// The answer search on the grid of kind K; it clears the taken map.
template <GridKind K>
bool GridMaze::searchAnswer()
{
    answerCells.clear();
    const std::uint32_t from = entranceCell(), to = exitCell();
    if (from == GridTopology::none || to == GridTopology::none)
        return false;
    searchPath.reserve(cellCount());
    AnswerBoard<K> board(*this);
    if (from != to && !searchAnswerPath(board, searchPath, from, to))
        return false;
    answerCells.push_back(to);
    return true;
}
