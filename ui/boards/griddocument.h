// SPDX-License-Identifier: MIT
#pragma once
#include "gridrecord.h"
#include "modelgrid.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The maze of the main window when its grid is not the square one: the grid
// maze, its geometry, the seed it was last grown with and the generation
// options. Both the painting and the mouse tools ask this one object; the
// square grid stays with the square model and has no document here.
class GridDocument {
public:
    // True while the window's grid is hex, triangle or circle.
    bool active() const { return gridMaze != nullptr; }
    // A new empty grid of that kind and size (valid, not square); the maze is dropped.
    void setGrid(const GridSpec &spec);
    // Back to the square grid: no document.
    void clear();

    GridMaze &maze() { return *gridMaze; }
    const GridMaze &maze() const { return *gridMaze; }
    const GridGeometry &geometry() const { return *gridGeometry; }
    const GridSpec &spec() const { return gridMaze->topology().spec(); }
    std::optional<std::uint32_t> seed() const { return grownSeed; }
    // No edit since the document was made, opened or saved.
    bool saved = true;

    // The cells a pointer moving from a to b (cell units) passes, starting
    // at the cell `from` (the stroke's current cell), each next to the one
    // before: where two cells met along the path are not neighbours (a
    // corner crossed, or the path left the grid and came back), a shortest
    // neighbour walk between them is put in. Points off the grid are passed over.
    std::vector<std::uint32_t> cellsAlong(std::uint32_t from, GridPoint a, GridPoint b) const;
    // A shortest walk from one cell to another through neighbours, both ends
    // included; empty when it is longer than maxSteps.
    std::vector<std::uint32_t> neighbourWalk(std::uint32_t from, std::uint32_t to, int maxSteps = 64) const;

    // Grows the maze whole from a new seed, calling progress with the cells
    // taken in after each step. False, changing nothing, when it cannot grow.
    template <class Progress>
    bool grow(std::uint32_t seed, Progress &&progress)
    {
        if (!beginGrowing(seed))
            return false;
        while (gridMaze->step())
            progress(gridMaze->grownCount());
        return true;
    }
    // Back to editing: the grown maze and its seed dropped.
    void dropMaze();

    GridRecord record() const;
    // The maze document: false with a reason, nothing changed, when the
    // file cannot be read or written or does not hold a maze.
    bool save(const std::string &path, std::string &error) const;
    bool open(const std::string &path, std::string &error);

private:
    bool beginGrowing(std::uint32_t seed);

    // The geometry holds the maze's topology: it goes first and comes last.
    std::unique_ptr<GridMaze> gridMaze;
    std::unique_ptr<GridGeometry> gridGeometry;
    std::optional<std::uint32_t> grownSeed;
};
