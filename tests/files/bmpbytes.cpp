// SPDX-License-Identifier: MIT
#include "bmpbytes.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace {
// Builds BMP files byte by byte from rows of characters, one character a pixel. The encoders turn
// the characters into colours, pack them into pixel data and pass that to assemble, which puts the
// headers and tables in front; patch can then change bytes of the finished file. Pixel data holds
// indexes into the very palette handed to assemble, so the two must stay in step. The width is
// taken from the first row, so there must be one and the others must be as long.
void put(QByteArray &out, std::uint32_t value, int bytes)
{
    // The lowest byte goes first, as BMP wants it: 2835 is 0x0B13 and is written in four bytes as
    // 13 0B 00 00.
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// A colour that is not in the palette gives the palette's size, which paletteOf uses to spot a new
// one.
int indexOf(const std::vector<QRgb> &palette, QRgb c)
{
    return int(std::find(palette.begin(), palette.end(), c) - palette.begin());
}
}

// An unlisted character throws, so a slip in a test's rows does not pass as some colour.
QRgb BmpBytes::colourOf(char c)
{
    switch (c) {
    case '#': return qRgb(0, 0, 0);
    case '.': return qRgb(255, 255, 255);
    case 'r': return qRgb(255, 0, 0);
    case 'y': return qRgb(255, 255, 0);
    case '7': return qRgb(127, 127, 127);
    case '8': return qRgb(128, 128, 128);
    }
    throw std::invalid_argument(std::string("no colour for ") + c);
}

// Colours are numbered as they first appear, from the top row down: "#.#" gives black 0 and white
// 1. The count is not limited here; the rows must not use more colours than the chosen depth can
// index.
std::vector<QRgb> BmpBytes::paletteOf(const Rows &rows)
{
    std::vector<QRgb> palette;
    for (const std::string &row : rows)
        for (char c : row)
            if (indexOf(palette, colourOf(c)) == int(palette.size()))
                palette.push_back(colourOf(c));
    return palette;
}

// Overwrites in place and adjusts nothing else, so the range must lie within the file. Negative
// values come out in two's complement: -1 over four bytes is FF FF FF FF.
void BmpBytes::patch(QByteArray &file, int offset, int bytes, std::int64_t value)
{
    for (int i = 0; i < bytes; ++i)
        file[offset + i] = char((std::uint64_t(value) >> (8 * i)) & 0xFF);
}

// Values are written as given, without checking that they fit each other.
QByteArray BmpBytes::assemble(int width, int height, int bitsPerPixel, std::uint32_t compression, int infoSize,
                              const std::vector<QRgb> &palette, const std::vector<std::uint32_t> &masks,
                              const QByteArray &pixels)
{
    const int entry = infoSize == 12 ? 3 : 4;
    // Masks follow the header only when it has 40 bytes; longer headers carry them inside. With 40
    // bytes and two colours the pixels start at 14 + 40 + 8 = 62.
    const int tableBytes = int(palette.size()) * entry + (infoSize == 40 ? int(masks.size()) * 4 : 0);
    const std::uint32_t offset = std::uint32_t(14 + infoSize + tableBytes);
    QByteArray out;
    out.append("BM");
    put(out, offset + std::uint32_t(pixels.size()), 4);
    put(out, 0, 4);
    put(out, offset, 4);
    put(out, std::uint32_t(infoSize), 4);
    if (infoSize == 12) {
        put(out, std::uint32_t(width), 2);
        put(out, std::uint32_t(height), 2);
        put(out, 1, 2);
        put(out, std::uint32_t(bitsPerPixel), 2);
    } else {
        put(out, std::uint32_t(width), 4);
        // A negative height, the mark of a picture stored top row first, keeps its bits: -2
        // becomes FE FF FF FF.
        put(out, std::uint32_t(height), 4);
        put(out, 1, 2);
        put(out, std::uint32_t(bitsPerPixel), 2);
        put(out, compression, 4);
        put(out, std::uint32_t(pixels.size()), 4);
        put(out, 2835, 4);
        put(out, 2835, 4);
        put(out, std::uint32_t(palette.size()), 4);
        put(out, 0, 4);
        // The rest of an OS/2 2.x header: units, recording and rendering fields, all 0.
        if (infoSize == 64)
            out.append(24, '\0');
        // The rest of a version 4 or 5 header: masks (when bit fields), colour space "sRGB", zeros.
        if (infoSize > 64) {
            const bool fields = masks.size() == 3;
            for (int i = 0; i < 3; ++i)
                put(out, fields ? masks[std::size_t(i)] : 0, 4);
            put(out, 0, 4);                 // alpha mask
            put(out, 0x73524742, 4);        // 'sRGB'
            // Past the first 40 bytes, 20 are written by now: three masks, alpha and colour space.
            // A header of 108 bytes thus gets 48 zeros.
            out.append(infoSize - 40 - 20, '\0');
        }
    }
    for (QRgb c : palette) {
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        if (entry == 4)
            out.append('\0');
    }
    if (infoSize == 40)
        for (std::uint32_t m : masks)
            put(out, m, 4);
    out.append(pixels);
    return out;
}

QByteArray BmpBytes::uncompressed(const Rows &rows, int bpp, bool topDown, int infoSize)
{
    const int w = int(rows.front().size()), h = int(rows.size());
    // Rows are padded to whole groups of 32 bits: 3 pixels of 24 bits need 9 bytes and take 12.
    const int stride = ((w * bpp + 31) / 32) * 4;
    std::vector<QRgb> palette;
    if (bpp <= 8)
        palette = paletteOf(rows);
    if (bpp <= 8 && infoSize == 12)
        palette.resize(std::size_t(1) << bpp, qRgb(0, 0, 255)); // this header has no entry count: the table is full
    QByteArray pixels;
    for (int i = 0; i < h; ++i) {
        const std::string &row = rows[std::size_t(topDown ? i : h - 1 - i)];
        QByteArray line(stride, '\0');
        for (int x = 0; x < w; ++x) {
            const QRgb c = colourOf(row[std::size_t(x)]);
            if (bpp <= 8) {
                const int v = indexOf(palette, c);
                const int bit = x * bpp;
                // The leftmost pixel sits in the highest bits. At 4 bits, pixel 0 is shifted by 4
                // and pixel 1 by 0.
                line[bit / 8] = char(line[bit / 8] | (v << (8 - bpp - bit % 8)));
            } else if (bpp == 16) {
                // Five bits a colour with the top bit unused: pure red is 0x7C00.
                const int v = (qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | (qBlue(c) >> 3);
                line[2 * x] = char(v & 0xFF);
                line[2 * x + 1] = char(v >> 8);
            } else {
                // At 32 bits the fourth byte of each pixel keeps the zero it was filled with.
                const int n = bpp / 8;
                line[n * x] = char(qBlue(c));
                line[n * x + 1] = char(qGreen(c));
                line[n * x + 2] = char(qRed(c));
            }
        }
        pixels.append(line);
    }
    return assemble(w, topDown ? -h : h, bpp, 0, infoSize, palette, {}, pixels);
}

QByteArray BmpBytes::bitfields(const Rows &rows, int bpp)
{
    return bpp == 16 ? bitfields(rows, bpp, {0xF800, 0x07E0, 0x001F})
                     : bitfields(rows, bpp, {0xFF000000u, 0x00FF0000u, 0x0000FF00u});
}

// Needs three masks, in the order red, green, blue, each a single unbroken group of bits.
QByteArray BmpBytes::bitfields(const Rows &rows, int bpp, const std::vector<std::uint32_t> &masks, int infoSize)
{
    const int w = int(rows.front().size()), h = int(rows.size());
    const int stride = ((w * bpp + 31) / 32) * 4;
    const auto field = [](int level, std::uint32_t mask) {
        // An empty mask has no lowest bit; countr_zero would give 32, and shifting a 32-bit value
        // that far is undefined.
        if (mask == 0)
            return std::uint32_t(0);
        const int shift = std::countr_zero(mask);
        const std::uint64_t top = std::uint64_t(mask >> shift);
        // Scales 0 to 255 onto the mask's range, rounding to nearest. Level 128 in five bits: (128
        // * 31 + 127) / 255 = 16.
        return std::uint32_t((std::uint64_t(level) * top + 127) / 255) << shift;
    };
    QByteArray pixels;
    for (int i = h - 1; i >= 0; --i) {
        QByteArray line(stride, '\0');
        for (int x = 0; x < w; ++x) {
            const QRgb c = colourOf(rows[std::size_t(i)][std::size_t(x)]);
            const std::uint32_t v = field(qRed(c), masks[0]) | field(qGreen(c), masks[1]) | field(qBlue(c), masks[2]);
            for (int k = 0; k < bpp / 8; ++k)
                line[bpp / 8 * x + k] = char((v >> (8 * k)) & 0xFF);
        }
        pixels.append(line);
    }
    return assemble(w, h, bpp, 3, infoSize, {}, masks, pixels);
}

QByteArray BmpBytes::runLength(const Rows &rows, int bpp)
{
    const int w = int(rows.front().size()), h = int(rows.size());
    const std::vector<QRgb> palette = paletteOf(rows);
    QByteArray stream;
    for (int i = h - 1; i >= 0; --i) {
        const std::string &row = rows[std::size_t(i)];
        for (int x = 0; x < w;) {
            int run = 1;
            // The count has to fit one byte, so 300 equal pixels become runs of 255 and 45.
            while (x + run < w && run < 255 && row[std::size_t(x + run)] == row[std::size_t(x)])
                ++run;
            const int v = indexOf(palette, colourOf(row[std::size_t(x)]));
            stream.append(char(run));
            // At 4 bits a run alternates between the two halves of this byte, so both hold the
            // same index.
            stream.append(char(bpp == 4 ? (v << 4 | v) : v));
            x += run;
        }
        stream.append('\0');
        stream.append(char(i == 0 ? 1 : 0)); // end of line, or end of picture after the top row
    }
    return runLengthStream(w, h, bpp, palette, stream);
}

// The stream goes in untouched, so a test can supply codes that runLength does not produce.
// Compression 1 is the 8-bit run-length form, 2 the 4-bit one.
QByteArray BmpBytes::runLengthStream(int width, int height, int bpp, const std::vector<QRgb> &palette,
                                     const QByteArray &stream)
{
    return assemble(width, height, bpp, bpp == 8 ? 1 : 2, 40, palette, {}, stream);
}
