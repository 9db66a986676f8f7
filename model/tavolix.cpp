// SPDX-License-Identifier: MIT
#include "tavolix.h"

#include "allocationfailure.h"
#include "mazerandom.h"

#include <algorithm>
#include <limits>
#include <new>

Tavolix theMaze;

Tavolix::Tavolix()
    : width(0), height(0), state(msEdit), cells(nullptr), grownCount(0), saved(true), straightness(10), wallStop(1)
{
    // The program's one model is built before main runs: this gives the
    // generator its seed at start.
    mazeRandom::seedAfresh();
}

Tavolix::~Tavolix()
{
    delete[] cells;
}

void Tavolix::attachViews(BoardView *main, BoardView *zoom)
{
    mainView = main;
    zoomView = zoom;
}

void Tavolix::setSize(int newWidth, int newHeight, bool clear)
{
    if (state != msEdit || newWidth < 6 || newHeight < 6)
        return;
    // Both the cell count and the byte count must fit a 32-bit signed integer.
    const std::int64_t count = std::int64_t(newWidth) * newHeight;
    if (count * std::int64_t(sizeof(CellWord)) > std::numeric_limits<std::int32_t>::max())
        throw AllocationFailure();
    // An array of the same cell count is kept (it is zeroed below): a fresh
    // one would cost its page faults again. Otherwise the old array stays
    // until the new one is obtained, so a failure leaves the grid as it was.
    if (!cells || count != std::int64_t(width) * height) {
        CellWord *fresh = new (std::nothrow) CellWord[std::size_t(count)];
        if (!fresh)
            throw AllocationFailure();
        delete[] cells;
        cells = fresh;
    }
    recorder.cancel();
    width = newWidth;
    height = newHeight;
    measureGrid();
    if (clear) {
        clearRoads();
    } else {
        std::fill_n(cells, std::size_t(count), CellWord(0));
        saved = true;
    }
}

void Tavolix::clearRoads()
{
    if (state != msEdit)
        return;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    if (recorder.active())
        for (std::size_t i = 0; i < count; ++i)
            if (cells[i])
                recorder.note(i, cells[i]);
    std::fill_n(cells, count, CellWord(0));
    saved = true;
    viewsResetBoard();
}

void Tavolix::confirmDiscard()
{
    if (state == msDone && askDiscard())
        dropMaze();
}

bool Tavolix::askDiscard() const
{
    if (state != msDone)
        return true;
    return ask("生成した迷路を消していいですか？");
}

void Tavolix::dropMaze()
{
    if (state != msDone)
        return;
    state = msEdit;
    maskAllWords(KEEP_ROADS);
    viewsSyncState();
}

void Tavolix::maskAllWords(CellWord keep)
{
    CellWord *end = cells + std::size_t(width) * std::size_t(height);
    for (CellWord *w = cells; w != end; ++w)
        *w &= keep;
}

void Tavolix::viewsResetBoard()
{
    if (mainView)
        mainView->resetBoard();
    if (zoomView)
        zoomView->resetBoard();
}

void Tavolix::viewsDrawBoard()
{
    if (mainView)
        mainView->drawBoard();
    if (zoomView)
        zoomView->drawBoard();
}

void Tavolix::viewsSyncState()
{
    if (mainView)
        mainView->syncState();
    if (zoomView)
        zoomView->syncState();
}
