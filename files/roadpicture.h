// SPDX-License-Identifier: MIT
#pragma once
#include "bmpheader.h"
#include "plainbmpreader.h"

#include <QImage>

#include <cstdint>
#include <string>

// A road picture read from a BMP file: any BMP that the decoder reads, with
// its pixels told apart as dark (red + green + blue below 384) or light.
// The same file always gives the same pixels: data cut short is refused, and
// pixels that a run-length picture skips count as light. A plain uncompressed
// file (PlainBmpReader::takes) is read straight from its bytes, with the same
// result as the decoder gives.
class RoadPicture {
public:
    enum class Reading {
        fastest,     // plain files straight from their bytes, the rest decoded
        decoderOnly, // every file through the decoder (to compare the two)
    };

    // The whole content of the file at the UTF-8 path, read with the checks
    // that every picture file passes (a regular file, a size the decoder can
    // take). False with the reason in error.
    static bool readFile(const std::string &path, QByteArray &bytes, std::string &error);
    // Reads the file at the UTF-8 path. Returns false with a reason in error().
    bool load(const std::string &path);
    // The same from bytes already read (the file's whole content).
    bool decode(const QByteArray &bytes, Reading how = Reading::fastest);

    int width() const { return isPlain ? plain.width() : picture.width(); }
    int height() const { return isPlain ? plain.height() : picture.height(); }
    const std::string &error() const { return reason; }
    // Whether the pixels come straight from the file's bytes.
    bool readPlain() const { return isPlain; }

    // Writes 1 (dark) or 0 (light) for every second pixel of row y, from
    // column firstX on: out[k] tells of pixel (firstX + 2k, y).
    void darkEveryOther(int y, int firstX, std::uint8_t *out) const;
    // The same for the cell marks: CellMarks::markOf of every second pixel,
    // none for a pixel that a run-length picture skips.
    void marksEveryOther(int y, int firstX, std::uint8_t *out) const;

private:
    template <class OfColour>
    void everyOther(int y, int firstX, const std::uint8_t *byIndex, OfColour ofColour, std::uint8_t *out) const;

    bool refuse(const std::string &why);
    bool read(const QByteArray &bytes, QImage &into, bool &overran);

    QImage picture;  // Format_Indexed8, Format_RGB32 or Format_ARGB32
    QImage shadow;   // run-length pictures only: decoded again over other fill
    PlainBmpReader plain;
    bool isPlain = false;
    std::uint8_t darkIndex[256] = {};
    std::uint8_t markIndex[256] = {};
    std::string reason;
};
