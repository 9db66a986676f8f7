// SPDX-License-Identifier: MIT
#include "bmpheader.h"

#include <bit>
#include <cstdio>

namespace {
constexpr std::int64_t fileHeaderSize = 14;

std::uint32_t u16(const unsigned char *p) { return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8; }
// Assembled from single bytes, so neither the alignment of p nor the machine's byte order matters.
std::uint32_t u32(const unsigned char *p) { return u16(p) | u16(p + 2) << 16; }
// Reads the same four bytes as two's complement: FF FF FF FF gives -1. This is how a negative
// height, meaning top row first, comes through.
std::int32_t i32(const unsigned char *p) { return std::int32_t(u32(p)); }

std::string hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}
}

// Always returns false, so that a check can record its reason and leave in one statement. Fields
// that parse has already set keep their values, so they mean something only after parse returns
// true.
bool BmpHeader::refuse(const std::string &why)
{
    reason = why;
    return false;
}

int BmpHeader::maskWidth(int channel) const
{
    return std::popcount(masks[std::size_t(channel)]);
}

int BmpHeader::maskShift(int channel) const
{
    const std::uint32_t m = masks[std::size_t(channel)];
    // countr_zero of 0 is 32, and checkMasks shifts a 32-bit value by this result, which would be
    // undefined. An empty mask therefore reports shift 0.
    return m ? std::countr_zero(m) : 0;
}

bool BmpHeader::checkMasks()
{
    static const char *const names[] = {"red", "green", "blue"};
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t m = masks[std::size_t(i)];
        const std::string said = std::string("BMP ") + names[i] + " mask " + hex(m);
        if (bitsPerPixel == 16 && m > 0xFFFF)
            return refuse(said + " reaches past the 16 bits of a pixel");
        // With its low zeros shifted out, a single run is all ones, and adding 1 clears every one
        // of them: 0x7C00 gives 0x1F, and 0x1F & 0x20 is 0. A mask of 5 gives 5 & 6 = 4 and is
        // refused. An empty mask passes, and so does a full one, where the sum wraps to 0.
        const std::uint32_t run = m >> maskShift(i);
        if (run & (run + 1))
            return refuse(said + " is not one run of bits");
    }
    if ((masks[0] & masks[1]) || (masks[0] & masks[2]) || (masks[1] & masks[2]))
        return refuse("BMP colour masks overlap: red " + hex(masks[0]) + ", green " + hex(masks[1]) + ", blue " +
                      hex(masks[2]));
    return true;
}

bool BmpHeader::parse(const unsigned char *data, std::int64_t fileSize)
{
    reason.clear();
    // The size is tested first, so that no byte is read from a shorter file. 26 bytes cover the
    // file header and the smallest information header.
    if (fileSize < fileHeaderSize + 12 || data[0] != 'B' || data[1] != 'M')
        return refuse("not a BMP picture");
    dataOffset = u32(data + 10);
    const unsigned char *info = data + fileHeaderSize;
    infoSize = u32(info);
    // 52 and 56 are the bit-field headers of one old program; the decoder
    // does not read them.
    if (infoSize == 52 || infoSize == 56)
        return refuse("unsupported BMP header size " + std::to_string(infoSize));
    if (infoSize != 12 && infoSize != 40 && infoSize != 64 && infoSize != 108 && infoSize != 124)
        return refuse("unknown BMP header size " + std::to_string(infoSize));
    // From here on the whole declared header is known to lie within the file, which the field
    // reads below rely on.
    if (fileSize < fileHeaderSize + std::int64_t(infoSize))
        return refuse("BMP header cut short");

    std::int64_t w, h;
    // The 12-byte header has no compression or colour-count field, so these defaults stand for it.
    std::uint32_t planes, clrUsed = 0, comp = none;
    int paletteEntrySize = 4;
    if (infoSize == 12) {
        w = u16(info + 4);
        h = std::int16_t(u16(info + 6));
        planes = u16(info + 8);
        bitsPerPixel = int(u16(info + 10));
        paletteEntrySize = 3;
    } else {
        w = i32(info + 4);
        h = i32(info + 8);
        planes = u16(info + 12);
        bitsPerPixel = int(u16(info + 14));
        comp = u32(info + 16);
        clrUsed = u32(info + 32);
    }
    if (w <= 0 || h == 0)
        return refuse("picture size " + std::to_string(w) + " x " + std::to_string(h) + " is not a size");
    topDown = h < 0;
    // Held in 64 bits, so that even the lowest 32-bit height can be negated.
    if (h < 0)
        h = -h;
    // 16384 x 4096 is exactly maxPixels and passes; one row more is refused.
    if (w > maxSide || h > maxSide || w * h > maxPixels)
        return refuse("picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is too large");
    width = std::int32_t(w);
    height = std::int32_t(h);
    if (planes != 1)
        return refuse("BMP plane count " + std::to_string(planes) + " (only 1 is valid)");

    const int b = bitsPerPixel;
    if (b != 1 && b != 4 && b != 8 && b != 16 && b != 24 && b != 32)
        return refuse("unsupported BMP bit depth " + std::to_string(b));
    // In the 64-byte OS/2 header, compression 3 means Huffman coding, not bit fields.
    const bool fits = (comp == none) || (comp == rle8 && b == 8) || (comp == rle4 && b == 4) ||
                      (comp == bitfields && (b == 16 || b == 32) && infoSize != 64);
    if (!fits)
        return refuse("unsupported BMP compression " + std::to_string(comp) + " at " + std::to_string(b) +
                      " bits per pixel");
    // Cast only after the check above, so the value is one of the enumerators.
    compression = Compression(comp);
    if (topDown && runLength())
        return refuse("a compressed BMP cannot be stored top row first");

    // The colour table (or the three masks of a 40-byte header) follow the headers.
    std::int64_t tableEnd = fileHeaderSize + infoSize;
    colours = 0;
    if (b <= 8) {
        if (clrUsed > 256)
            return refuse("BMP colour table of " + std::to_string(clrUsed) + " entries (at most 256)");
        // A count of 0 means the full table for the depth. At 4 bits that is 16 entries of 4
        // bytes, which end at 14 + 40 + 64 = 118.
        colours = clrUsed ? int(clrUsed) : 1 << b;
        tableEnd += std::int64_t(colours) * paletteEntrySize;
    } else if (comp == bitfields && infoSize == 40) {
        tableEnd += 12;
    }
    // A gap between the table and the pixels is accepted; only an overlap is refused.
    if (dataOffset < tableEnd)
        return refuse("BMP pixel data offset " + std::to_string(dataOffset) + " lies inside the headers");
    if (dataOffset >= fileSize)
        return refuse("BMP pixel data offset " + std::to_string(dataOffset) + " lies past the end of the file");

    // The masks follow a 40-byte header and sit inside the longer ones, at the same place.
    masks = {};
    // Has to come after the offset checks: with a 40-byte header the masks lie outside infoSize,
    // and only tableEnd <= dataOffset < fileSize proves that they are in the file.
    if (comp == bitfields) {
        for (int i = 0; i < 3; ++i)
            masks[std::size_t(i)] = u32(info + 40 + 4 * i);
        if (!checkMasks())
            return false;
    }

    // Rounds the row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, stored in 16
    // bytes.
    stride = ((w * b + 31) / 32) * 4;
    // Run-length data has no size that follows from the dimensions, so it cannot be measured here.
    if (!runLength() && dataOffset + stride * h > fileSize)
        return refuse("BMP pixel data cut short: " + std::to_string(fileSize - dataOffset) + " of " +
                      std::to_string(stride * h) + " bytes");
    return true;
}
