// SPDX-License-Identifier: MIT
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

// A shape picture has one character a cell: '.' outside, any other inside;
// 'E' and 'X' are the entrance and the exit. Sizes the grid to the picture
// (every line as long, at least 6 x 6), clearing it, and cuts the shape with
// setOutside, setEntrance and setExit.
void cutShape(Tavolix &maze, const std::vector<std::string> &picture);
// The shape as a picture of '.' (outside) and '#' (inside).
std::vector<std::string> shapePicture(const Tavolix &maze);

// A 6 x 6 maze whose columns all hang from the top row, as a link picture:
// the answer from the top left to the bottom right runs along the top and
// down the right side.
const std::vector<std::string> &combMaze();

// Sets passages from a picture ('-' and '|' as in drawRoads) of a w x h
// grid straight into the cell words and puts the model where growing leaves
// it: the next step searches the answer.
void carvePicture(Tavolix &maze, int w, int h, const std::vector<std::string> &picture);

// The links of the given bit family (ROAD_MASK, OPEN_MASK or ANS_MASK) as a
// picture of the same kind, for the whole grid.
std::vector<std::string> linkPicture(const Tavolix &maze, CellWord family);

// Empty when the grid keeps the pairing rule, points no bit out of the grid,
// has no bit but OUTSIDE on an outside cell and ENTRANCE and EXIT on one
// inside cell at most each; otherwise the first fault found.
std::string wordFaults(const Tavolix &maze);

// Empty when the passages form one tree over exactly the cells taken in,
// reached from the entrance: passages = grownCount - 1 and every marked cell reachable.
std::string treeFaults(const Tavolix &maze);

// Empty when the answer bits form one simple path from the entrance to the
// exit that runs only along passages.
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
