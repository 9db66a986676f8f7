// SPDX-License-Identifier: MIT
// Shared by the board benchmarks: the floor under painting a whole picture.
#pragma once
#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>

// One std::fill of every pixel of a side x side picture an iteration, in a
// colour that changes each time so that no fill can be skipped.
inline void fillPictureEachIteration(benchmark::State &state, int side)
{
    QImage picture(side, side, QImage::Format_RGB32);
    QRgb *begin = reinterpret_cast<QRgb *>(picture.bits());
    QRgb *end = begin + std::size_t(side) * std::size_t(side);
    QRgb colour = 0xffffffff;
    // Touched once first, so that no timed fill pays for the picture's page faults.
    std::fill(begin, end, colour);
    for (auto _ : state) {
        std::fill(begin, end, colour);
        benchmark::DoNotOptimize(begin);
        benchmark::ClobberMemory();
        colour ^= 0x00ffffff;
    }
}
