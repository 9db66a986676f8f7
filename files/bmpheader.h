// SPDX-License-Identifier: MIT
#pragma once
#include <array>
#include <cstdint>
#include <string>

// The headers of a BMP file, checked before any pixel is decoded: a file that
// passes can be handed to the decoder without a huge allocation, and an
// uncompressed one holds every pixel row that its header declares.
class BmpHeader {
public:
    enum Compression : std::uint32_t { none = 0, rle8 = 1, rle4 = 2, bitfields = 3 };

    // Largest picture side and pixel count accepted: a 4000 x 4000 road
    // picture (a 2000 x 2000 grid) loads, 100000 x 100000 is refused at once.
    static constexpr std::int32_t maxSide = 16384;
    static constexpr std::int64_t maxPixels = std::int64_t(8192) * 8192;

    // Reads the headers from the first bytes of a file of fileSize bytes.
    // Returns false with a reason in error() when the file is refused.
    bool parse(const unsigned char *data, std::int64_t fileSize);

    const std::string &error() const { return reason; }

    std::uint32_t infoSize = 0; // 12, 40, 64 (OS/2), 108 or 124
    std::int32_t width = 0;
    std::int32_t height = 0; // always positive; topDown tells the row order
    bool topDown = false;
    int bitsPerPixel = 0;
    Compression compression = none;
    int colours = 0;           // colour-table entries (0 above 8 bits per pixel)
    std::int64_t dataOffset = 0; // where the pixel data starts
    std::int64_t stride = 0;     // bytes per stored row of an uncompressed picture

    // Red, green and blue of a bit-field picture, each one run of bits (or
    // none), no two sharing a bit, within the pixel; zero otherwise.
    std::array<std::uint32_t, 3> masks{};

    bool runLength() const { return compression == rle8 || compression == rle4; }
    // The number of bits of a mask (0 red, 1 green, 2 blue) and the place of its lowest.
    int maskWidth(int channel) const;
    int maskShift(int channel) const;

private:
    bool refuse(const std::string &why);
    bool checkMasks();
    std::string reason;
};
