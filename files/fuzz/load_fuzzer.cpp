// Fuzzes loadFile: the bytes are written to a file and loaded twice. Beyond
// the sanitizers' findings it stops on a broken rule of the load:
//  - a refused file leaves the grid as it was;
//  - a loaded grid keeps every road paired and inside the grid;
//  - the same bytes load the same roads both times.
#include "tavolix.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
std::string scratchPath()
{
    return "/tmp/tavolix-fuzz-" + std::to_string(getpid()) + ".bmp";
}

std::vector<CellWord> snapshot(const Tavolix &maze)
{
    return std::vector<CellWord>(maze.cells, maze.cells + std::size_t(maze.width) * std::size_t(maze.height));
}

void checkRoads(const Tavolix &maze)
{
    for (int y = 0; y < maze.height; ++y) {
        for (int x = 0; x < maze.width; ++x) {
            const CellWord w = maze.cellAt(x, y);
            const bool paired = !!(w & ROAD_RIGHT) == !!(maze.cellAt(x + 1, y) & ROAD_LEFT) &&
                                !!(w & ROAD_DOWN) == !!(maze.cellAt(x, y + 1) & ROAD_UP) &&
                                !!(w & ROAD_LEFT) == !!(maze.cellAt(x - 1, y) & ROAD_RIGHT) &&
                                !!(w & ROAD_UP) == !!(maze.cellAt(x, y - 1) & ROAD_DOWN);
            if (!paired || (w & ~ROAD_MASK))
                std::abort();
        }
    }
}

bool loadInto(Tavolix &maze, const std::string &path)
{
    maze.setSize(6, 7, false);
    maze.drawRoadLine(0, 0, 5, 6, true);
    const std::vector<CellWord> before = snapshot(maze);
    const bool ok = maze.loadFile(path);
    if (!ok && (maze.width != 6 || maze.height != 7 || snapshot(maze) != before))
        std::abort();
    if (ok)
        checkRoads(maze);
    return ok;
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const std::string path = scratchPath();
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    if (size > 0 && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);

    Tavolix first, second;
    const bool a = loadInto(first, path);
    const bool b = loadInto(second, path);
    if (a != b || (a && (first.width != second.width || first.height != second.height ||
                         snapshot(first) != snapshot(second))))
        std::abort();
    return 0;
}
