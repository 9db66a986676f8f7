// SPDX-License-Identifier: MIT
#pragma once
#include "bmpheader.h"

#include <QByteArray>

#include <array>
#include <cstdint>

// The pixels of a plain BMP read straight from the file's bytes, without the
// decoder: a 40-byte header, no compression, 1, 4, 8, 24 or 32 bits per pixel,
// either row order; and every bit-field picture (16 or 32 bits, masks of any
// width). The first is the layout our own writer makes, so the usual maze
// file never goes through a whole-picture decode. It tells dark from light
// exactly as a decoded picture does: palette entries beyond the table are
// light, the fourth byte of a 32-bit pixel plays no part; bit fields wider
// than 8 bits, which the decoder reads as black, count by their top 8 bits.
class PlainBmpReader {
public:
    // Whether a file whose header passed BmpHeader::parse is read here.
    static bool takes(const BmpHeader &header);

    // file: the whole file, which holds every row its header declares (the
    // header check made sure). Keeps a shallow copy of the bytes.
    void open(const QByteArray &file, const BmpHeader &header);

    int width() const { return w; }
    int height() const { return h; }

    // Writes 1 (dark) or 0 (light) for every second pixel of row y (0 the top
    // row), from column firstX on: out[k] tells of pixel (firstX + 2k, y).
    void darkEveryOther(int y, int firstX, std::uint8_t *out) const;
    // The same for the cell marks: CellMarks::markOf of every second pixel.
    void marksEveryOther(int y, int firstX, std::uint8_t *out) const;

private:
    const std::uint8_t *rowAt(int y) const;
    // out[k] = the class of pixel (firstX + 2k, y): byIndex[value] for a
    // palette picture, ofColour(red, green, blue) for the others.
    template <class OfColour>
    void everyOther(int y, int firstX, const std::uint8_t *byIndex, OfColour ofColour, std::uint8_t *out) const;

    QByteArray bytes;
    const std::uint8_t *pixels = nullptr; // the first stored row
    std::int64_t stride = 0;
    int w = 0, h = 0, bitsPerPixel = 0;
    bool topDown = false;
    std::uint8_t darkIndex[256] = {}; // 1 for a dark palette entry
    std::uint8_t markIndex[256] = {}; // the cell mark of each palette entry

    // A bit-field channel's 8-bit level: ((pixel & mask) >> down) << up.
    struct Channel {
        std::uint32_t mask = 0;
        int down = 0, up = 0;
    };
    bool bitFields = false;
    std::array<Channel, 3> channels{}; // red, green, blue
};
