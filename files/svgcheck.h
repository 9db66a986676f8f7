// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>

#include <string>

// The look an SVG document gets before it is drawn, so that drawing it
// reaches no other file and ends soon: Qt's SVG reader loads the file an
// <image> names (itself, a FIFO, any file of the user's), and draws every
// <use> of a <use> again, so that a few kilobytes can ask for 10^10 shapes.
// A document passes when every <image> holds its picture inline (a data: URI
// of a PNG, JPEG, GIF or BMP), no entity comes from outside, and the shapes
// it draws, every <use> repeat counted, stay within the limits below.
class SvgCheck {
public:
    // Elements drawn, each <use> counting the whole of what it repeats.
    static constexpr long long maxShapes = 200000;
    // The markup of those elements (their attributes and text, not the
    // pictures held inline), in characters. The drawing time grows with it:
    // a wildly crossing stroked path of this size takes about 5 s to draw.
    static constexpr long long maxDrawnCharacters = 2ll << 20;
    // Elements inside elements, through <use> too: Qt draws by recursion.
    static constexpr int maxDepth = 256;
    // The larger side of a picture embedded in an <image>.
    static constexpr int maxEmbeddedSide = 8192;

    // True when the document passes; else false with the reason (UTF-8, in
    // the application's language) in `reason`.
    static bool check(const QByteArray &document, std::string &reason);
};
