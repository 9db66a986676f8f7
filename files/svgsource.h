// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QImage>

#include <string>

// An SVG or SVGZ picture from outside, read so that it reaches no further
// than its own file and costs a bounded time and memory: the file must be a
// regular one, no larger than maxFileBytes; a compressed one is unpacked
// here, to no more than maxUnpackedBytes; the document passes SvgCheck; and
// only then are the checked bytes handed to Qt's SVG renderer.
class SvgSource {
public:
    static constexpr long long maxFileBytes = 16ll << 20;
    static constexpr long long maxUnpackedBytes = 16ll << 20;

    // Reads and checks the file at the UTF-8 path. False with error().
    bool load(const std::string &path);
    // The same from the bytes of a file, packed or not.
    bool take(const QByteArray &fileBytes);
    // The picture drawn as large as fits in width x height, keeping its
    // aspect ratio, on a clear ground. Null with error() when it draws nothing.
    QImage fitted(int width, int height);
    // Why the last step failed (UTF-8, in the application's language).
    const std::string &error() const { return reason; }

private:
    bool refuse(const QString &why);
    bool unpack(const QByteArray &packed);

    QByteArray document;
    std::string reason;
};
