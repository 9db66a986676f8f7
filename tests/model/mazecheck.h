#pragma once
// Helpers of the model tests: grids from text pictures, a view that records
// the repaint calls, and the checks every finished maze must pass.
#include "tavolix.h"

#include <string>
#include <vector>

// A picture shows cells as 'o' on even columns of even lines; '-' between two
// cells links them left-right, '|' under a cell links it to the cell below.
//   "o-o o",
//   "|    ",
//   "o o-o"
// Sizes the grid from the picture (at least 6 x 6: smaller pictures sit in the
// top-left corner) and lays the links as roads with setRoad.
void drawRoads(Tavolix &maze, const std::vector<std::string> &picture);

// The links of the given bit family (ROAD_MASK, OPEN_MASK or ANS_MASK) as a
// picture of the same kind, for the whole grid.
std::vector<std::string> linkPicture(const Tavolix &maze, CellWord family);

// Empty when the grid keeps the pairing rule, points no bit out of the grid and
// has no bit above MARK; otherwise the first fault found.
std::string wordFaults(const Tavolix &maze);

// Empty when the passages form one tree over exactly the cells taken in,
// reached from (0, 0): passages = grownCount - 1 and every marked cell reachable.
std::string treeFaults(const Tavolix &maze);

// Empty when the answer bits form one simple path from (0, 0) to the exit that
// runs only along passages.
std::string answerFaults(const Tavolix &maze);

int countLinks(const Tavolix &maze, CellWord family);

// Runs startGeneration with a fixed seed and every step to the end; returns the
// number of steps that returned true.
int growWithSeed(Tavolix &maze, unsigned seed);

class RecordingView : public BoardView {
public:
    RecordingView(const char *name, std::vector<std::string> &log) : name(name), log(log) {}
    void drawCell(int x, int y) override
    {
        log.push_back(name + ".drawCell(" + std::to_string(x) + "," + std::to_string(y) + ")");
    }
    void resetBoard() override { log.push_back(name + ".resetBoard"); }
    void drawBoard() override { log.push_back(name + ".drawBoard"); }
    void syncState() override { log.push_back(name + ".syncState"); }

private:
    std::string name;
    std::vector<std::string> &log;
};
