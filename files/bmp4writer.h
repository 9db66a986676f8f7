// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QImage>

#include <array>
#include <string>

// Writes a picture as an uncompressed BMP of 4 bits per pixel: the 14-byte
// file header, the 40-byte information header, the standard 16-colour table
// (together 118 bytes), then the rows bottom row first, two pixels a byte
// with the left one in the high four bits, each row padded with zero bits to
// a multiple of 4 bytes. Every pixel becomes its nearest table entry.
class Bmp4Writer {
public:
    static constexpr int headerBytes = 118;

    // The 16 entries in file order: 0 black, 9 red, 15 white, ...
    static const std::array<QRgb, 16> &palette();
    // The entry nearest to c (least squared distance; the lower index on a tie).
    static int nearestEntry(QRgb c);
    static qint64 stride(int pixelWidth) { return ((qint64(pixelWidth) * 4 + 31) / 32) * 4; }

    // The whole file. An Format_Indexed8 picture is converted through its colour
    // table; any other format pixel by pixel. Empty when the picture is too
    // large for the format's 32-bit sizes.
    static QByteArray encode(const QImage &picture);

    // Encodes and writes to the UTF-8 path through a temporary file that
    // replaces the old one only once it is complete. False with a reason.
    static bool write(const QImage &picture, const std::string &path, std::string &error);
};
