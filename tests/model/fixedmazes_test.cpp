// SPDX-License-Identifier: MIT
// Mazes that must never change: for a few sizes, options, road drawings and
// seeds, the finished cell words, the number of steps and the repaint calls
// the views got are pinned as hashes. Any change to the growing or the answer
// search that alters a single maze (or the order in which it is carved) fails
// here, so speed work on the model can prove that it changed nothing.
#include "fnv.h"
#include "mazecheck.h"
#include "mazerandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Folds every repaint request into one hash, in the order it arrives.
class HashingView : public BoardView {
public:
    HashingView(int tag, Fnv &sink) : tag(tag), calls(sink) {}
    void drawCell(int x, int y) override
    {
        calls.add(std::uint64_t(tag), 1);
        calls.add(std::uint32_t(x), 4);
        calls.add(std::uint32_t(y), 4);
    }
    void resetBoard() override { calls.add(0x100 + tag, 2); }
    void drawBoard() override { calls.add(0x200 + tag, 2); }
    void syncState() override { calls.add(0x300 + tag, 2); }

private:
    int tag;
    Fnv &calls;
};

struct Stroke {
    int x0, y0, x1, y1;
};

enum class Roads { None, Corridors, Loops };

// Long corridors every 25 rows and both diagonals: the benchmark's drawing.
std::vector<Stroke> corridors(int w, int h)
{
    std::vector<Stroke> s;
    for (int y = 0; y < h; y += 25)
        s.push_back({0, y, w - 1, y});
    s.push_back({0, 0, w - 1, h - 1});
    s.push_back({w - 1, 0, 0, h - 1});
    return s;
}

// Rings, a frame along the edges and a comb: roads that close loops and
// roads that end, joined to the entrance and apart from it.
std::vector<Stroke> loops(int w, int h)
{
    std::vector<Stroke> s = {{0, 0, w - 1, 0}, {w - 1, 0, w - 1, h - 1}, {w - 1, h - 1, 0, h - 1}, {0, h - 1, 0, 0}};
    s.push_back({3, 3, w / 2, 3});
    s.push_back({w / 2, 3, w / 2, h / 2});
    s.push_back({w / 2, h / 2, 3, h / 2});
    s.push_back({3, h / 2, 3, 3});
    for (int x = w / 2 + 3; x < w - 3; x += 4)
        s.push_back({x, 2, x, h - 3});
    s.push_back({2, h - 3, w - 3, h / 2 + 1});
    return s;
}

struct Case {
    const char *name;
    int width, height;
    Roads roads;
    int straightness, wallStop;
    unsigned seed;
    int steps;
    std::uint64_t words;
    std::uint64_t calls;
};

struct Result {
    int steps;
    std::uint64_t words;
    std::uint64_t calls;
    int grown;
};

Result grow(const Case &c)
{
    Tavolix maze;
    Fnv calls;
    HashingView mainView(1, calls), zoomView(2, calls);
    maze.setSize(c.width, c.height, false);
    const std::vector<Stroke> strokes = c.roads == Roads::Corridors ? corridors(c.width, c.height)
                                        : c.roads == Roads::Loops   ? loops(c.width, c.height)
                                                                    : std::vector<Stroke>{};
    for (const Stroke &s : strokes)
        maze.drawRoadLine(s.x0, s.y0, s.x1, s.y1, true);
    maze.straightness = c.straightness;
    maze.wallStop = c.wallStop;
    maze.attachViews(&mainView, &zoomView);
    const int steps = growWithSeed(maze, c.seed);
    Fnv words;
    const std::size_t total = std::size_t(c.width) * std::size_t(c.height);
    for (std::size_t i = 0; i < total; ++i)
        words.add(maze.cells[i], 2);
    return {steps, words.h, calls.h, maze.grownCount};
}

// The values were taken from the code as it was before any speed work. The
// two stranded cases each leave one cell that back-tracking cannot reach; only
// the repair takes it in.
const Case cases[] = {
    {"plain 100x100", 100, 100, Roads::None, 10, 1, 1, 10195, 0x60f2224f38a441e0ull, 0x5d3f8d506924d49cull},
    {"plain 100x100 other seed", 100, 100, Roads::None, 10, 1, 2, 10181, 0xa9483518b8c91200ull, 0x140c9a2daf4ac4f8ull},
    {"corridors 380x257", 380, 257, Roads::Corridors, 10, 1, 7, 99416, 0xdfa7c131491ae0bcull, 0xa01f2399ce541dacull},
    {"loops 60x40 twisty, always turning", 60, 40, Roads::Loops, 1, 0, 3, 2451,
     0xa61dc9b70b0ac393ull, 0x7b1a3bbadd5a8be0ull},
    {"loops 61x43 straight, always stopping", 61, 43, Roads::Loops, 21, 10, 4, 2726,
     0xfc188fd5a631ec09ull, 0x4052faf85aed955eull},
    {"stranded cell taken in, 30x30", 30, 30, Roads::None, 10, 10, 1793, 944,
     0x0a86720d03012428ull, 0xcf6ad4f7f692f900ull},
    {"stranded cell taken in, 40x25", 40, 25, Roads::None, 21, 10, 1810, 1053,
     0x1415c202eac15584ull, 0xf5e9aa23edf2faf8ull},
    {"corridors 1000x1000", 1000, 1000, Roads::Corridors, 10, 1, 11, 1017558,
     0x2cb24b5c136ff9cbull, 0x7c046f8f0ed2f922ull},
};

}

TEST(FixedMazes, EveryPinnedMazeComesOutTheSame)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = grow(c);
        EXPECT_EQ(r.grown, c.width * c.height);
        EXPECT_EQ(r.steps, c.steps);
        EXPECT_EQ(r.words, c.words);
        EXPECT_EQ(r.calls, c.calls);
    }
}
