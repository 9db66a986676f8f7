// SPDX-License-Identifier: MIT
#include "mazecheck.h"

#include "mazerandom.h"

#include <algorithm>
#include <queue>

// Turns text pictures into grids and back, grows mazes from a seed and checks the result. In a
// link picture cells sit on even rows and columns, so halving a link's position gives its left or
// upper cell. Each link is a bit in both cells it joins, with roads in the low four bits, passages
// four higher and answers eight higher. The checks return the first fault as text; treeFaults and
// answerFaults follow bits to neighbouring cells, so they need the pairing and border rules that
// wordFaults tests.
void drawRoads(Tavolix &maze, const std::vector<std::string> &picture)
{
    std::size_t longest = 0;
    for (const auto &line : picture)
        longest = std::max(longest, line.size());
    // A line of n cells has 2n - 1 characters, so (length + 1) / 2 gives n: 11 gives 6, while 3
    // gives 2 and is raised to 6. An empty picture also ends up at 6.
    const int w = std::max<int>(6, int(longest + 1) / 2);
    const int h = std::max<int>(6, int(picture.size() + 1) / 2);
    maze.setSize(w, h, true);
    for (std::size_t row = 0; row < picture.size(); ++row) {
        const std::string &line = picture[row];
        for (std::size_t col = 0; col < line.size(); ++col) {
            const int x = int(col / 2), y = int(row / 2);
            // Only a link sign in a link position counts. The 'o' signs and anything else are
            // passed over.
            if (row % 2 == 0 && col % 2 == 1 && line[col] == '-')
                maze.setRoad(x, y, 2, true);
            else if (row % 2 == 1 && col % 2 == 0 && line[col] == '|')
                maze.setRoad(x, y, 4, true);
        }
    }
}

void cutShape(Tavolix &maze, const std::vector<std::string> &picture)
{
    // The first line alone sets the width, so the other lines must be as long. An empty picture
    // has no first line to ask.
    const int w = std::max<int>(6, picture.empty() ? 0 : int(picture[0].size()));
    const int h = std::max<int>(6, int(picture.size()));
    maze.setSize(w, h, true);
    for (int y = 0; y < int(picture.size()); ++y)
        for (int x = 0; x < int(picture[std::size_t(y)].size()); ++x)
            if (picture[std::size_t(y)][std::size_t(x)] == '.')
                maze.setOutside(x, y, true);
    // A second pass, so the entrance and exit are set on the finished shape, after every outside
    // cell is cut.
    for (int y = 0; y < int(picture.size()); ++y)
        for (int x = 0; x < int(picture[std::size_t(y)].size()); ++x) {
            const char c = picture[std::size_t(y)][std::size_t(x)];
            if (c == 'E')
                maze.setEntrance(x, y);
            else if (c == 'X')
                maze.setExit(x, y);
        }
}

// Entrance and exit come out as plain '#', so a cutShape picture with 'E' or 'X' does not come
// back unchanged.
std::vector<std::string> shapePicture(const Tavolix &maze)
{
    std::vector<std::string> out;
    for (int y = 0; y < maze.height; ++y) {
        std::string line;
        for (int x = 0; x < maze.width; ++x)
            line += maze.isOutside(x, y) ? '.' : '#';
        out.push_back(line);
    }
    return out;
}

// Gives 2 * height - 1 lines of 2 * width - 1 characters, trailing spaces kept: 6 x 6 makes 11
// lines of 11. Only right and down bits are read, so a stray left or up bit does not show here;
// wordFaults finds those.
std::vector<std::string> linkPicture(const Tavolix &maze, CellWord family)
{
    // Any family other than roads and passages is read as the answer.
    const int shift = family == ROAD_MASK ? 0 : family == OPEN_MASK ? 4 : 8;
    std::vector<std::string> out;
    for (int y = 0; y < maze.height; ++y) {
        std::string cellsLine, belowLine;
        for (int x = 0; x < maze.width; ++x) {
            const CellWord w = maze.cellAt(x, y);
            cellsLine += 'o';
            if (x + 1 < maze.width)
                cellsLine += (w & (DIR_RIGHT << shift)) ? '-' : ' ';
            belowLine += (w & (DIR_DOWN << shift)) ? '|' : ' ';
            if (x + 1 < maze.width)
                belowLine += ' ';
        }
        out.push_back(cellsLine);
        if (y + 1 < maze.height)
            out.push_back(belowLine);
    }
    return out;
}

namespace {
std::string at(int x, int y)
{
    // Appended piece by piece: "(" + std::to_string(x) trips a false
    // -Wrestrict inside std::string in GCC 12.
    std::string text(1, '(');
    text += std::to_string(x);
    text += ", ";
    text += std::to_string(y);
    text += ')';
    return text;
}
}

std::string wordFaults(const Tavolix &maze)
{
    int entrances = 0, exits = 0;
    for (int y = 0; y < maze.height; ++y) {
        for (int x = 0; x < maze.width; ++x) {
            const CellWord w = maze.cellAt(x, y);
            // The word must equal OUTSIDE exactly, so an entrance or exit on an outside cell is
            // caught here too.
            if ((w & OUTSIDE) && w != OUTSIDE)
                return "outside cell with other bits at " + at(x, y);
            entrances += (w & ENTRANCE) ? 1 : 0;
            exits += (w & EXIT) ? 1 : 0;
            for (int shift : {0, 4, 8}) {
                // Doubling goes through the four single-bit directions, from DIR_LEFT to DIR_DOWN.
                for (int dir = DIR_LEFT; dir <= DIR_DOWN; dir <<= 1) {
                    if (!(w & (dir << shift)))
                        continue;
                    const int nx = x + dirDx(dir), ny = y + dirDy(dir);
                    // Must come before the pairing test, which reads the neighbour's word.
                    if (nx < 0 || ny < 0 || nx >= maze.width || ny >= maze.height)
                        return "bit points out of the grid at " + at(x, y);
                    if (!(maze.cellAt(nx, ny) & (oppositeDir(dir) << shift)))
                        return "unpaired bit at " + at(x, y);
                }
            }
        }
    }
    // None at all passes; only a second one is a fault.
    if (entrances > 1 || exits > 1)
        return std::to_string(entrances) + " entrances and " + std::to_string(exits) + " exits";
    return "";
}

// Each link is counted once, from its left or upper cell, so the total is right only when bits are
// paired.
int countLinks(const Tavolix &maze, CellWord family)
{
    const int shift = family == ROAD_MASK ? 0 : family == OPEN_MASK ? 4 : 8;
    int n = 0;
    for (int y = 0; y < maze.height; ++y)
        for (int x = 0; x < maze.width; ++x) {
            const CellWord w = maze.cellAt(x, y);
            n += (w & (DIR_RIGHT << shift)) ? 1 : 0;
            n += (w & (DIR_DOWN << shift)) ? 1 : 0;
        }
    return n;
}

std::string treeFaults(const Tavolix &maze)
{
    // A tree over n cells has n - 1 links, so 108 cells need 107. The count alone would accept a
    // loop beside a cut-off cell, and the walk below alone would accept loops; together they leave
    // only a tree.
    const int passages = countLinks(maze, OPEN_MASK);
    if (passages != maze.grownCount - 1)
        return "passages " + std::to_string(passages) + " but grownCount " + std::to_string(maze.grownCount);
    // Breadth-first over the passages; a tree reaches every cell of it once.
    std::vector<char> seen(std::size_t(maze.width) * maze.height, 0);
    std::queue<std::pair<int, int>> todo;
    int ex = 0, ey = 0;
    maze.entranceCell(ex, ey);
    todo.push({ex, ey});
    seen[std::size_t(ey) * maze.width + ex] = 1;
    int reached = 0;
    while (!todo.empty()) {
        auto [x, y] = todo.front();
        todo.pop();
        ++reached;
        const CellWord w = maze.cellAt(x, y);
        for (int dir = DIR_LEFT; dir <= DIR_DOWN; dir <<= 1) {
            if (!(w & (dir << 4)))
                continue;
            const int nx = x + dirDx(dir), ny = y + dirDy(dir);
            char &s = seen[std::size_t(ny) * maze.width + nx];
            if (!s) {
                // Marked when queued, not when taken out, so a cell next to two waiting cells is
                // not counted twice.
                s = 1;
                todo.push({nx, ny});
            }
        }
    }
    if (reached != maze.grownCount)
        return "reached " + std::to_string(reached) + " cells of " + std::to_string(maze.grownCount);
    return "";
}

std::string answerFaults(const Tavolix &maze)
{
    // Walk from the entrance along answer bits, never back; every step must be a passage.
    int x = 0, y = 0, fromDir = 0, length = 0, exitX = 0, exitY = 0;
    maze.entranceCell(x, y);
    maze.exitCell(exitX, exitY);
    const int total = maze.width * maze.height;
    while (!(x == exitX && y == exitY)) {
        const CellWord w = maze.cellAt(x, y);
        // Drops the bit that points back, or each cell on the way would seem to branch. A cell
        // with left and right, entered from the left, leaves only right. At the entrance fromDir
        // is 0 and nothing is dropped.
        const int ans = (w >> 8) & 0xF & ~fromDir;
        int count = 0, dir = 0;
        for (int d = DIR_LEFT; d <= DIR_DOWN; d <<= 1)
            if (ans & d)
                ++count, dir = d;
        // Zero means the path stops short of the exit, two or more that it branches.
        if (count != 1)
            return "answer branches or stops at " + at(x, y);
        if (!(w & (dir << 4)))
            return "answer leaves the passages at " + at(x, y);
        x += dirDx(dir);
        y += dirDy(dir);
        fromDir = oppositeDir(dir);
        // A simple path has fewer steps than the grid has cells, so passing the total proves a
        // loop and ends the walk.
        if (++length > total)
            return "answer runs in a loop";
    }
    // Every answer bit must lie on that walk.
    if (countLinks(maze, ANS_MASK) != length)
        return "answer bits off the path";
    return "";
}

const std::vector<std::string> &combMaze()
{
    // Built on the first call and shared by later ones.
    static const std::vector<std::string> comb = {
        "o-o-o-o-o-o",
        "| | | | | |",
        "o o o o o o",
        "| | | | | |",
        "o o o o o o",
        "| | | | | |",
        "o o o o o o",
        "| | | | | |",
        "o o o o o o",
        "| | | | | |",
        "o o o o o o",
    };
    return comb;
}

// Both ends of each passage are written by hand, as no model call pairs them here. The picture
// must fit the w x h grid, because the indexes come straight from it. MARK and grownCount are not
// set.
void carvePicture(Tavolix &maze, int w, int h, const std::vector<std::string> &picture)
{
    maze.setSize(w, h, false);
    for (std::size_t row = 0; row < picture.size(); ++row)
        for (std::size_t col = 0; col < picture[row].size(); ++col) {
            const int x = int(col / 2), y = int(row / 2);
            if (row % 2 == 0 && col % 2 == 1 && picture[row][col] == '-') {
                maze.cells[y * w + x] |= OPEN_RIGHT;
                maze.cells[y * w + x + 1] |= OPEN_LEFT;
            } else if (row % 2 == 1 && col % 2 == 0 && picture[row][col] == '|') {
                maze.cells[y * w + x] |= OPEN_DOWN;
                maze.cells[(y + 1) * w + x] |= OPEN_UP;
            }
        }
    maze.state = msSolve;
}

// Seeds after startGeneration, so the steps begin at the same draw whatever happened before. The
// count includes the step that finds the answer. If a finished maze is kept, the first step
// returns false and the result is 0.
int growWithSeed(Tavolix &maze, unsigned seed)
{
    maze.startGeneration();
    mazeRandom::seed(seed);
    int steps = 0;
    while (maze.step())
        ++steps;
    return steps;
}
