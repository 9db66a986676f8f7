// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QRgb>

#include <cstdint>
#include <string>
#include <vector>

// Builds BMP files byte by byte for the reader's tests, in variants that Qt's
// own writer does not make (top-down, 32 bits, bit fields, run-length, old
// and new header sizes). Pictures are given as rows of characters:
// '#' black, '.' white, 'r' red, 'y' yellow, '7' (127,127,127), '8' (128,128,128).
class BmpBytes {
public:
    using Rows = std::vector<std::string>;

    static QRgb colourOf(char c);

    // Uncompressed 1, 4, 8, 16, 24 or 32 bits per pixel. infoSize 12, 40, 64 (OS/2), 108 or 124.
    static QByteArray uncompressed(const Rows &rows, int bitsPerPixel, bool topDown = false, int infoSize = 40);
    // Bit fields: 16 bits as 5-6-5, 32 bits with red, green and blue in the top three bytes.
    static QByteArray bitfields(const Rows &rows, int bitsPerPixel);
    // Bit fields with the given red, green and blue masks (each one run of bits
    // or none): every 8-bit level is scaled to its mask's width, rounded.
    // infoSize 40, 108 or 124.
    static QByteArray bitfields(const Rows &rows, int bitsPerPixel, const std::vector<std::uint32_t> &masks,
                                int infoSize = 40);
    // Run-length (8 or 4 bits per pixel), every row fully covered by runs.
    static QByteArray runLength(const Rows &rows, int bitsPerPixel);
    // Run-length over a given palette and a hand-made stream.
    static QByteArray runLengthStream(int width, int height, int bitsPerPixel, const std::vector<QRgb> &palette,
                                      const QByteArray &stream);

    // Overwrites a little-endian number of 2 or 4 bytes at offset.
    static void patch(QByteArray &file, int offset, int bytes, std::int64_t value);

private:
    static QByteArray assemble(int width, int height, int bitsPerPixel, std::uint32_t compression, int infoSize,
                               const std::vector<QRgb> &palette, const std::vector<std::uint32_t> &masks,
                               const QByteArray &pixels);
    static std::vector<QRgb> paletteOf(const Rows &rows);
};
