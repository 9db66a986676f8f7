// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QImage>

#include <cstdint>

// The drawing of a checked SVG document, done in a process of its own
// (tavolix-svgrender) so that a drawing past its time or memory can be
// stopped: the checks bound what a document asks for, not what Qt takes to
// draw it (a crossing stroked path of 200 KB takes tens of seconds).
//
// The renderer is started as `tavolix-svgrender WIDTH HEIGHT`, reads the
// document on its standard input to the end, and writes one reply on its
// standard output: the 8 bytes of `magic`, then the status, the width and
// the height as 32-bit numbers in the machine's order, then, when drawn,
// width x height premultiplied ARGB32 pixels row by row. The picture
// is the document drawn as large as fits in the box asked for, keeping its
// aspect ratio, on a clear ground. NoMemory: a part of it could not be
// drawn for want of memory (of the renderer's budget); PictureLeftOut: Qt
// could not make a picture embedded in it (damaged, or past that memory).
class SvgDrawing {
public:
    enum class Status : std::uint32_t { Drawn = 0, NotSvg = 1, NoSize = 2, NoMemory = 3, PictureLeftOut = 4 };
    static constexpr char magic[8] = {'T', 'V', 'X', 'S', 'V', 'G', '1', '\n'};
    static constexpr int headerBytes = 8 + 3 * 4;
    // The largest box asked for, each side.
    static constexpr int maxSide = 1 << 14;

    // The document drawn into the box: the status, with the picture when drawn.
    static Status draw(const QByteArray &document, int width, int height, QImage &picture);
    // The reply for the status and the picture (drawn or null).
    static QByteArray reply(Status status, const QImage &picture);
    // The renderer's whole work: the box from the arguments, the document
    // from standard input, the reply to standard output. Its exit status.
    static int serve(int argc, char **argv);
};
