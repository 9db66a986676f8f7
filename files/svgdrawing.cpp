// SPDX-License-Identifier: MIT
#include "svgdrawing.h"

#include "shapemask.h"
#include "svgsource.h"

#include <QPainter>
#include <QSvgRenderer>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {
// Qt does not throw when pixels cannot be had: the part is left out of the
// drawing with a warning. Such a drawing is not the document's (under the
// renderer's memory limit, a few embedded pictures are enough), and is not
// given as one.
std::atomic<bool> outOfMemory = false, pictureLeftOut = false;

void noteMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    if (text.contains(QLatin1String("out of memory"), Qt::CaseInsensitive))
        outOfMemory = true;
    if (text.startsWith(QLatin1String("Could not create image")))
        pictureLeftOut = true;
}

bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, std::size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// Standard input to its end, or false past `limit` bytes or on an error.
bool readAll(int fd, qsizetype limit, QByteArray &bytes)
{
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (bytes.size() + n > limit)
            return false;
        bytes.append(chunk, qsizetype(n));
    }
}

// A side of the box from its argument: a whole number from 1 to maxSide.
int side(const char *text)
{
    char *end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 1 || value > SvgDrawing::maxSide)
        return 0;
    return int(value);
}
}

SvgDrawing::Status SvgDrawing::draw(const QByteArray &document, int width, int height, QImage &picture)
{
    picture = QImage();
    outOfMemory = false;
    pictureLeftOut = false;
    QSvgRenderer renderer(document);
    if (outOfMemory)
        return Status::NoMemory;
    if (pictureLeftOut)
        return Status::PictureLeftOut;
    if (!renderer.isValid())
        return Status::NotSvg;
    const QSize natural = renderer.defaultSize();
    if (natural.isEmpty())
        return Status::NoSize;
    const QRectF place = shapeMask::fitInto(QSizeF(natural), width, height);
    outOfMemory = false;
    QImage drawn(place.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    if (drawn.isNull())
        return Status::NoMemory;
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(drawn.size())));
    }
    if (outOfMemory)
        return Status::NoMemory;
    picture = drawn;
    return Status::Drawn;
}

QByteArray SvgDrawing::reply(Status status, const QImage &picture)
{
    const bool drawn = status == Status::Drawn && !picture.isNull();
    const std::uint32_t numbers[3] = {std::uint32_t(status), drawn ? std::uint32_t(picture.width()) : 0u,
                                      drawn ? std::uint32_t(picture.height()) : 0u};
    QByteArray bytes(magic, sizeof magic);
    bytes.append(reinterpret_cast<const char *>(numbers), sizeof numbers);
    if (drawn)
        for (int y = 0; y < picture.height(); ++y)
            bytes.append(reinterpret_cast<const char *>(picture.constScanLine(y)), qsizetype(picture.width()) * 4);
    return bytes;
}

int SvgDrawing::serve(int argc, char **argv)
{
    const int width = argc == 3 ? side(argv[1]) : 0, height = argc == 3 ? side(argv[2]) : 0;
    if (width == 0 || height == 0) {
        const std::string usage = "usage: tavolix-svgrender WIDTH HEIGHT < checked.svg (started by Tavolix)\n";
        (void)writeAll(STDERR_FILENO, usage.data(), qsizetype(usage.size()));
        return 2;
    }
    // Qt's other notes (a font looked for, a path cut short) are nobody's business.
    qInstallMessageHandler(noteMessage);
    QByteArray document;
    if (!readAll(STDIN_FILENO, SvgSource::maxUnpackedBytes, document))
        return 1;
    QImage picture;
    const Status status = draw(document, width, height, picture);
    const QByteArray bytes = reply(status, picture);
    return writeAll(STDOUT_FILENO, bytes.constData(), bytes.size()) ? 0 : 1;
}
