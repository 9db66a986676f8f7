// SPDX-License-Identifier: MIT
#pragma once
#include "picturerefusal.h"
#include "svgrenderchild.h"

#include <QByteArray>
#include <QImage>

#include <string>

// An SVG or SVGZ picture from outside, read so that it reaches no further
// than its own file and costs a bounded time and memory: the file must be a
// regular one, no larger than maxFileBytes; a compressed one is unpacked
// here, to no more than maxUnpackedBytes; the document passes SvgCheck; and
// only then are the checked bytes handed to Qt's SVG renderer, in a
// process of its own with a time and memory budget (SvgRenderChild).
class SvgSource {
public:
    static constexpr long long maxFileBytes = 16ll << 20;
    static constexpr long long maxUnpackedBytes = 16ll << 20;

    // Reads and checks the file at the UTF-8 path. False with error().
    bool load(const std::string &path);
    // The same from the bytes of a file, packed or not.
    bool take(const QByteArray &fileBytes);
    // The picture drawn as large as fits in width x height, keeping its
    // aspect ratio, on a clear ground (premultiplied ARGB32), within the
    // budget. Null with
    // the refusal when it draws nothing.
    QImage fitted(int width, int height, PictureRefusal &refusal);
    // The same within another budget than the usual one.
    QImage fitted(int width, int height, PictureRefusal &refusal, const SvgRenderChild::Budget &budget);
    // Why load() or take() failed (UTF-8, in the application's language).
    const std::string &error() const { return reason; }

private:
    bool refuse(const QString &why);
    bool unpack(const QByteArray &packed);

    QByteArray document;
    std::string reason;
};
