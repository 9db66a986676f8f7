#include "tavolix.h"

#include "mazerandom.h"

void Tavolix::startGeneration()
{
    confirmDiscard();
    if (state != msEdit)
        return;
    cellStack.reset();
    roadQueue.clear();
    plainQueue.clear();
    maskAllWords(KEEP_ROADS);
    strandScan = 0;
    visitCell(0, 0, 0, 0);
    grownCount = 1;
    state = msGrow;
    viewsSyncState();
}

bool Tavolix::step()
{
    switch (state) {
    case msGrow:
        growStep();
        return true;
    case msSolve:
        solve();
        return true;
    default:
        return false;
    }
}

void Tavolix::growStep()
{
    std::int32_t x, y, dir, run;

    // Road cells first: carve every road whose far cell is still outside.
    if (roadQueue.pop(x, y, dir, run)) {
        bool carved = false;
        for (int bit = DIR_LEFT; bit <= DIR_DOWN; bit <<= 1) {
            if ((word(x, y) & bit) && !(word(x + dirDx(bit), y + dirDy(bit)) & MARK)) {
                carve(x, y, bit, 0);
                carved = true;
            }
        }
        if (carved)
            return;
        const int m = freeDirections(x, y);
        if (m != 0)
            carve(x, y, pickDirection(m), -1);
        return;
    }

    // Plain cells: go on straight while the run lasts.
    if (plainQueue.pop(x, y, dir, run)) {
        const int m = freeDirections(x, y);
        if (m == 0)
            return;
        if (run > 0) {
            if (m & dir) {
                carve(x, y, dir, run - 1);
                return;
            }
            if (mazeRandom::next() % 10 < wallStop)
                return;
        }
        carve(x, y, pickDirection(m), -1);
        return;
    }

    // Both queues dry: thirty tries at random cells of the maze.
    bool carved = false;
    for (int i = 0; i < 30; ++i) {
        cellStack.pickRandom(x, y, dir, run);
        const int m = freeDirections(x, y);
        if (m != 0) {
            carve(x, y, pickDirection(m), -1);
            carved = true;
        }
    }
    if (carved)
        return;

    // Back-track over the newest cells.
    for (;;) {
        if (!cellStack.pop(x, y, dir, run)) {
            if (takeInStranded())
                return;
            state = msSolve;
            viewsSyncState();
            return;
        }
        const int m = freeDirections(x, y);
        if (m != 0) {
            carve(x, y, pickDirection(m), -1);
            return;
        }
    }
}

// Back-tracking drops a cell with its other free neighbours, so now and then
// a cell is left that no cell of the maze can reach any more. Carve into the
// first such cell (row-major) from a neighbour in the maze, so that every
// maze takes in the whole grid. Returns false when every cell is in.
bool Tavolix::takeInStranded()
{
    if (std::int64_t(grownCount) >= std::int64_t(width) * height)
        return false;
    const std::size_t total = std::size_t(width) * std::size_t(height);
    while (strandScan < total && (cells[strandScan] & MARK))
        ++strandScan;
    if (strandScan >= total)
        return false;
    const int x = int(strandScan % std::size_t(width));
    const int y = int(strandScan / std::size_t(width));
    // The first cell outside has its left or upper neighbour inside (or is
    // reached from the right or below when those are inside).
    for (int bit = DIR_LEFT; bit <= DIR_DOWN; bit <<= 1) {
        const int nx = x + dirDx(bit), ny = y + dirDy(bit);
        if (cellAt(nx, ny) & MARK) {
            carve(nx, ny, oppositeDir(bit), -1);
            return true;
        }
    }
    return false;
}

void Tavolix::visitCell(std::int32_t x, std::int32_t y, std::int32_t dir, std::int32_t run)
{
    CellWord &w = word(x, y);
    if (w & MARK)
        return;
    if (w & ROAD_MASK)
        roadQueue.push(x, y, dir, run);
    else
        plainQueue.push(x, y, dir, run);
    cellStack.push(x, y, dir, run);
    w |= MARK;
    ++grownCount;
}

int Tavolix::freeDirections(int x, int y) const
{
    const CellWord *here = cells + std::size_t(y) * std::size_t(width) + std::size_t(x);
    int m = 0;
    if (x > 0 && !(here[-1] & MARK))
        m |= DIR_LEFT;
    if (x < width - 1 && !(here[1] & MARK))
        m |= DIR_RIGHT;
    if (y > 0 && !(here[-width] & MARK))
        m |= DIR_UP;
    if (y < height - 1 && !(here[width] & MARK))
        m |= DIR_DOWN;
    return m;
}

int Tavolix::pickDirection(int mask) const
{
    if ((mask & 0xF) == 0)
        return 0;
    for (;;) {
        const int candidate = 1 << (mazeRandom::next() % 4);
        if (mask & candidate)
            return candidate;
    }
}

void Tavolix::carve(std::int32_t x, std::int32_t y, std::int32_t dir, std::int32_t run)
{
    const int nx = x + dirDx(dir), ny = y + dirDy(dir);
    word(x, y) |= CellWord(dir << 4);
    word(nx, ny) |= CellWord(oppositeDir(dir) << 4);
    if (run < 0)
        run = mazeRandom::next() % straightness;
    viewsDrawCell(x, y);
    viewsDrawCell(nx, ny);
    visitCell(nx, ny, dir, run);
}
