// SPDX-License-Identifier: MIT
#pragma once
#include "boardview.h"
#include "cellchange.h"
#include "cellindexstack.h"
#include "cellqueue.h"
#include "cellword.h"
#include "changerecorder.h"
#include "divisor.h"
#include "insideruns.h"
#include "mazestate.h"
#include "shapecheck.h"
#include "takenmap.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The maze model: the grid of cell words, its state, the generation options
// and the work containers of the growing. The program uses the one instance
// theMaze; tests may construct more.
class Tavolix {
public:
    // Answers a Yes/No question put to the user; true means Yes.
    using Question = std::function<bool(const std::string &text)>;

    Tavolix();
    ~Tavolix();
    Tavolix(const Tavolix &) = delete;
    Tavolix &operator=(const Tavolix &) = delete;

    // The views are told of changes main first, then zoom; a null view is skipped.
    void attachViews(BoardView *main, BoardView *zoom);
    // With no question set, every question is answered No.
    void setQuestion(Question ask) { question = std::move(ask); }
    // Puts a question to the user through the question set; false without one.
    bool ask(const std::string &text) const { return question && question(text); }

    // The grid (tavolix.cpp)
    void setSize(int newWidth, int newHeight, bool clear);
    void clearRoads();
    // In msDone asks whether the finished maze may go and, on Yes, goes back
    // to editing its roads: askDiscard then dropMaze.
    void confirmDiscard();
    // The finished-maze question alone, changing nothing: true outside msDone
    // and after Yes, so that a command can ask all its questions first.
    bool askDiscard() const;
    // From msDone back to editing the roads, asking nothing.
    void dropMaze();
    CellWord cellAt(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return 0;
        return cells[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }

    // Road drawing (roads.cpp). dir: ROAD_TO_LEFT, ROAD_TO_RIGHT, ROAD_TO_UP or ROAD_TO_DOWN.
    void setRoad(int x, int y, int dir, bool on);
    void drawRoadLine(int x0, int y0, int x1, int y1, bool on);

    // The shape, the entrance and the exit (shape.cpp). The edits work only in
    // msEdit, are recorded like road drawing and repaint the cells they change.
    // isOutside is false off the grid.
    bool isOutside(int x, int y) const { return cellAt(x, y) & OUTSIDE; }
    // Turning a cell outside removes its roads with the facing bits of its
    // neighbours, and its ENTRANCE and EXIT bits.
    void setOutside(int x, int y, bool outside);
    // Along the same cell path as drawRoadLine, both end cells included.
    void drawShapeLine(int x0, int y0, int x1, int y1, bool outside);
    // Every cell inside again; the entrance and exit stay.
    void clearShape();
    // Makes the shape the given one: inside[y * width + x] nonzero for an
    // inside cell, one entry a cell (else nothing changes). Cells turned
    // outside lose their roads as with setOutside. True when a word changed.
    bool applyShape(const std::vector<std::uint8_t> &inside);
    // Move the ENTRANCE or EXIT bit to (x, y). False, with nothing changed,
    // off the grid, on an outside cell, outside msEdit, and where the other
    // end is now (the effective cells below).
    bool setEntrance(int x, int y);
    bool setExit(int x, int y);
    // Both ends moved at once, each to the cell of index y * width + x or,
    // given keepEnd, left where it is: the two may trade cells. False, with
    // nothing changed, as for setEntrance and setExit, and when the two would
    // end on one cell.
    static constexpr std::int64_t keepEnd = -1;
    bool setEnds(std::int64_t entrance, std::int64_t exit);
    // The effective ends, the one rule every output follows: the first inside
    // cell in reading order that carries ENTRANCE, else the first inside cell
    // (entrance); the last inside cell that carries EXIT, else the last inside
    // cell (exit); (-1, -1) when no cell is inside. Each is a read of the
    // words, stopping early where it can.
    void entranceCell(int &x, int &y) const;
    void exitCell(int &x, int &y) const;
    // The number of cells not outside; read once per growing while one runs.
    std::int64_t insideCount() const;
    // Parts, and what keeps a shape from growing (shapeparts.cpp). Problems
    // are told in the order NoInside, ExitOnEntrance, Parts.
    ShapeCheck checkShape() const;
    // The inside cells (y * width + x, ascending) that the entrance cannot
    // reach through inside cells.
    std::vector<std::uint32_t> unreachableCells() const;
    // Joins all parts into one by turning outside cells inside, along the
    // shortest bridges between the parts (straight where a straight one is as
    // short), chosen so that few cells are added. A recorded edit; false when
    // there was nothing to join or not in msEdit.
    bool joinParts();
    // A text's shape: applyShape, then the letters joined in reading order
    // (letters[y * width + x] is the cell's letter, numbered in reading
    // order, or -1), any part still apart joined as by joinParts, and the
    // entrance put on the left of the first letter and the exit on the right
    // of the last, so that the answer runs through every letter. One
    // recorded edit; true when a word changed.
    bool shapeAsLetters(const std::vector<std::uint8_t> &inside, const std::vector<std::int32_t> &letters);

    // Recorded edits (edits.cpp). Between beginChanges and takeChanges every
    // word that road drawing and clearRoads write is recorded; takeChanges
    // ends the recording and gives the words that changed (none when nothing
    // was recorded). setSize drops a recording: its indexes belong to the old grid.
    void beginChanges();
    bool recordingChanges() const { return recorder.active(); }
    CellChanges takeChanges();
    // Writes the words after (forward) or before an edit and repaints their
    // cells, main view first. Only in msEdit and only when every index lies
    // in the grid; false, with nothing written, otherwise. Leaves `saved` to
    // the caller, who knows which state of the roads was saved.
    bool applyChanges(const CellChanges &changes, bool forward);

    // Growing (growing.cpp) and the answer search (solve.cpp)
    void startGeneration();
    bool step();
    void growStep();
    void visitCell(std::int32_t x, std::int32_t y, std::int32_t dir, std::int32_t run);
    int freeDirections(int x, int y) const;
    int pickDirection(int mask) const;
    // dir: one direction bit; a run below 0 is drawn afresh.
    void carve(std::int32_t x, std::int32_t y, std::int32_t dir, std::int32_t run);
    void solve();
    // The column and row of entry k of the list of cells taken in.
    void listedCell(std::size_t k, int &x, int &y) const { taken.cellAt(cellStack.at(k), x, y); }

    // The maze file and picture (defined in the files library). Paths are UTF-8.
    // Each returns false when it was asked to do its work and could not.
    bool loadFile(const std::string &path);
    bool saveFile(const std::string &path);
    bool exportPicture(const std::string &path, bool withAnswer);

    // The growing's work lists: every cell taken in, by its position in the
    // taken map (see listedCell), in the order taken; and the cells waiting
    // to be grown from, those with a road and the plain ones.
    CellIndexStack cellStack;
    CellQueue roadQueue;
    CellQueue plainQueue;

    std::int32_t width;
    std::int32_t height;
    MazeState state;
    CellWord *cells; // width * height words, row-major; owned
    std::int32_t grownCount;
    bool saved;
    std::int32_t straightness;
    std::int32_t wallStop;

    // Repaint requests to both views, main first.
    void viewsDrawCell(int x, int y)
    {
        if (mainView && mainView->cellsWanted)
            mainView->drawCell(x, y);
        if (zoomView && zoomView->cellsWanted)
            zoomView->drawCell(x, y);
    }
    void viewsResetBoard();
    void viewsDrawBoard();
    void viewsSyncState();

private:
    CellWord &word(int x, int y) { return cells[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    // The word of (x, y), noted first when an edit is being recorded.
    CellWord &editedWord(int x, int y)
    {
        const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
        if (recorder.active())
            recorder.note(i, cells[i]);
        return cells[i];
    }
    void maskAllWords(CellWord keep);
    // The effective entrance and exit by index; false when no cell is inside.
    bool endCells(std::size_t &entrance, std::size_t &exit) const;
    // Each alone, by index; width * height when no cell is inside.
    std::size_t entranceAt() const;
    std::size_t exitAt() const;
    // Puts the bit on cell `here` and takes it off every other word; true
    // when a word changed.
    bool moveEnd(std::size_t here, CellWord bit);
    // The shape check on the shape's runs; `entrance` is set when there is one.
    ShapeCheck checkRuns(const InsideRuns &runs, std::size_t &entrance) const;
    // Takes the outside cells out of the growing's reach; the number of inside cells.
    std::int64_t keepOutsideOut(const InsideRuns &runs);
    void measureGrid();
    // The growing (mazegrowing.h) on the cell words (growing.cpp).
    class GrowingBoard;

    BoardView *mainView = nullptr;
    BoardView *zoomView = nullptr;
    Question question;
    ChangeRecorder recorder;
    // Every cell before this index (row-major) is known to be in the maze or outside.
    std::size_t strandScan = 0;
    // The inside cells of the grid being grown: growing ends when all are in.
    std::int64_t growInside = 0;
    // The answer search's path, by cell index * 4 + direction code - 1, and
    // the words as the search walks them (solve.cpp).
    CellIndexStack answerPath;
    class AnswerBoard;
    // Index steps for the direction bits 1 left, 2 right, 4 up, 8 down, set
    // for the grid's width.
    std::int32_t dirStep[9] = {};
    // The cells taken in while growing; the same as the MARK bits of the words.
    TakenMap taken;
    // The division by straightness of every new run's length.
    Divisor runLength{1};
};

extern Tavolix theMaze;
