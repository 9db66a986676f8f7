// SPDX-License-Identifier: MIT
#pragma once
// Small helpers shared by the file tests: the road bits of a grid as text,
// a view that records the model's repaint requests, and file access.
#include "boardview.h"
#include "mazerandom.h"
#include "tavolix.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

#include <string>
#include <vector>

// The ROAD_* bits of every cell as one hex digit, one string a row
// (1 left, 2 right, 4 up, 8 down).
inline std::vector<std::string> roadsOf(const Tavolix &maze)
{
    std::vector<std::string> rows;
    for (int y = 0; y < maze.height; ++y) {
        std::string row;
        for (int x = 0; x < maze.width; ++x)
            row += "0123456789abcdef"[maze.cellAt(x, y) & ROAD_MASK];
        rows.push_back(row);
    }
    return rows;
}

// The roads of a picture by the reading rule of a roads-only file (a road
// pixel is dark when red + green + blue is below 384), from Qt's own decode.
inline std::vector<std::string> roadsByQt(const QImage &decoded)
{
    const QImage picture = decoded.convertToFormat(QImage::Format_RGB32);
    const auto dark = [&](int x, int y) {
        const QRgb c = picture.pixel(x, y);
        return qRed(c) + qGreen(c) + qBlue(c) < 384;
    };
    const int w = picture.width() / 2, h = picture.height() / 2;
    std::vector<int> bits(std::size_t(w * h), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (x + 1 < w && dark(2 * x + 1, 2 * y)) {
                bits[std::size_t(y * w + x)] |= 2;
                bits[std::size_t(y * w + x + 1)] |= 1;
            }
            if (y + 1 < h && dark(2 * x, 2 * y + 1)) {
                bits[std::size_t(y * w + x)] |= 8;
                bits[std::size_t((y + 1) * w + x)] |= 4;
            }
        }
    }
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x)
            row += "0123456789abcdef"[bits[std::size_t(y * w + x)]];
        rows.push_back(row);
    }
    return rows;
}

inline std::vector<std::string> roadsByQt(const QByteArray &bytes)
{
    return roadsByQt(QImage::fromData(bytes, "BMP"));
}

// An exported maze picture as text, one string a pixel row: '#' black,
// '.' white, 'r' the answer's red, '?' any other colour.
inline std::vector<std::string> pictureRows(const QImage &decoded)
{
    const QImage img = decoded.convertToFormat(QImage::Format_RGB32);
    std::vector<std::string> rows;
    for (int y = 0; y < img.height(); ++y) {
        std::string row;
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y) & 0xffffff;
            row += c == 0x000000 ? '#' : c == 0xffffff ? '.' : c == 0xff0000 ? 'r' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

class RecordingView : public BoardView {
public:
    void drawCell(int, int) override { calls.push_back("drawCell"); }
    void resetBoard() override { calls.push_back("resetBoard"); }
    void drawBoard() override { calls.push_back("drawBoard"); }
    void syncState() override { calls.push_back("syncState"); }
    std::vector<std::string> calls;
};

// For a forked child: lets the process grow by at most `extra` bytes of address
// space beyond what it holds now, so that a large allocation fails.
inline void limitMemoryToCurrentPlus(rlim_t extra)
{
    long pages = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(f);
    }
    const rlim_t room = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + extra;
    const rlimit limit{room, room};
    setrlimit(RLIMIT_AS, &limit);
}

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Grows and solves the grid's maze with a fixed seed; leaves it msDone.
inline void growMaze(Tavolix &maze, std::uint32_t seed)
{
    maze.startGeneration();
    mazeRandom::seed(seed);
    while (maze.step()) {
    }
}
