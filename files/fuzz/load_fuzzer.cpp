// SPDX-License-Identifier: MIT
// Fuzzes loadFile: the bytes are written to a file and loaded twice. Beyond
// the sanitizers' findings it stops on a broken rule of the load:
//  - a refused file leaves the grid as it was;
//  - a loaded grid keeps every road paired and inside the grid;
//  - the same bytes load the same roads both times;
//  - a plain file read straight from its bytes is taken or refused as the
//    decoder takes or refuses it, and every pixel is as dark as decoded
//    (bit fields up to 8 bits wide; wider ones the decoder reads as black).
#include "roadpicture.h"
#include "tavolix.h"

#include <algorithm>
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

void checkPlainReading(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    RoadPicture plain, decoded;
    const bool taken = plain.decode(bytes);
    if (!taken || !plain.readPlain())
        return;
    BmpHeader header;
    if (!header.parse(data, std::int64_t(size)))
        std::abort();
    for (int channel = 0; channel < 3; ++channel) {
        if (header.maskWidth(channel) > 8)
            return;
    }
    if (!decoded.decode(bytes, RoadPicture::Reading::decoderOnly) || plain.width() != decoded.width() ||
        plain.height() != decoded.height())
        std::abort();
    const std::size_t n = std::size_t(plain.width()) / 2 + 2;
    std::vector<std::uint8_t> a(n), b(n);
    for (int y = 0; y < plain.height(); ++y) {
        for (int firstX = 0; firstX < 2; ++firstX) {
            std::fill(a.begin(), a.end(), 7);
            std::fill(b.begin(), b.end(), 7);
            plain.darkEveryOther(y, firstX, a.data());
            decoded.darkEveryOther(y, firstX, b.data());
            if (a != b)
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
    checkPlainReading(data, size);
    return 0;
}
