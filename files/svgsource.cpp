// SPDX-License-Identifier: MIT
#include "svgsource.h"

#include "regularfile.h"
#include "shapemask.h"
#include "svgcheck.h"

#include <QCoreApplication>
#include <QFile>

#include <zlib.h>

namespace {
// Takes an SVG from a file or from bytes, unpacks it if it is gzipped, and keeps it only once
// SvgCheck has passed it. load reads the file and hands its bytes to take, which unpacks and
// checks; fitted then has the kept document drawn by the renderer process. A refusal while loading
// is left in reason, while one from drawing goes to the caller's PictureRefusal.
QString said(const char *source)
{
    return QCoreApplication::translate("SvgSource", source);
}
}

// Returns false so that a caller can refuse and leave in one statement. Clearing the document
// keeps a half-accepted one from being drawn later.
bool SvgSource::refuse(const QString &why)
{
    reason = why.toStdString();
    document.clear();
    return false;
}

bool SvgSource::load(const std::string &path)
{
    QFile file;
    if (!RegularFile::open(path, file, reason))
        return false;
    if (file.size() > maxFileBytes)
        return refuse(said(QT_TRANSLATE_NOOP("SvgSource", "SVG のファイルが %1 MB を超えます")).arg(maxFileBytes >> 20));
    // Asks for one byte past the limit, so that a file which grew after its size was taken is
    // still noticed below.
    const QByteArray bytes = file.read(maxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return refuse(QStringLiteral("cannot read: ") + file.errorString());
    if (bytes.size() > maxFileBytes)
        return refuse(said(QT_TRANSLATE_NOOP("SvgSource", "SVG のファイルが %1 MB を超えます")).arg(maxFileBytes >> 20));
    return take(bytes);
}

bool SvgSource::take(const QByteArray &fileBytes)
{
    reason.clear();
    // The two bytes that begin every gzip stream; the content decides, not the file's name.
    if (fileBytes.startsWith("\x1f\x8b")) {
        if (!unpack(fileBytes))
            return false;
    } else {
        document = fileBytes;
    }
    // The check sees the unpacked text, the same bytes that fitted later sends to the renderer.
    if (!SvgCheck::check(document, reason)) {
        document.clear();
        return false;
    }
    return true;
}

// Gunzips the packed bytes into the document, stopping at the limit.
bool SvgSource::unpack(const QByteArray &packed)
{
    z_stream z{};
    // 15 is the largest window, and adding 16 makes zlib accept a gzip wrapper only.
    if (inflateInit2(&z, 15 + 16) != Z_OK)
        return refuse(QStringLiteral("not enough memory to unpack the picture"));
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.constData()));
    z.avail_in = uInt(packed.size());
    QByteArray out;
    char chunk[1 << 16];
    int status;
    do {
        z.next_out = reinterpret_cast<Bytef *>(chunk);
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_NO_FLUSH);
        // avail_out is what inflate left unused, so the difference is what it wrote this round.
        out.append(chunk, qsizetype(sizeof chunk - z.avail_out));
        // Tested after each chunk, so a small file that unpacks to a huge one is stopped at most
        // 64 KB past the limit.
        if (out.size() > maxUnpackedBytes) {
            inflateEnd(&z);
            return refuse(said(QT_TRANSLATE_NOOP("SvgSource", "SVGZ のファイルは展開すると %1 MB を超えます"))
                              .arg(maxUnpackedBytes >> 20));
        }
    } while (status == Z_OK); // Z_BUF_ERROR: the input ended before the stream did
    inflateEnd(&z);
    // A packed file ends where its stream does; a second stream after it is not read.
    if (status != Z_STREAM_END || out.startsWith("\x1f\x8b"))
        return refuse(said(QT_TRANSLATE_NOOP("SvgSource", "SVGZ のファイルが途中で切れているか壊れています")));
    document = out;
    return true;
}

QImage SvgSource::fitted(int width, int height, PictureRefusal &refusal)
{
    // The default budget: 3 seconds by the clock, 4 of processor time and 1 GB of address space.
    return fitted(width, height, refusal, SvgRenderChild::Budget());
}

QImage SvgSource::fitted(int width, int height, PictureRefusal &refusal, const SvgRenderChild::Budget &budget)
{
    SvgRenderChild::Result drawn = SvgRenderChild::draw(document, width, height, budget);
    // NotSvg and NoSize arrive without a refusal, so the cases below supply one; otherwise the
    // caller would get a null image and no reason.
    refusal = drawn.refusal;
    switch (drawn.status) {
    case SvgDrawing::Status::Drawn:
        break;
    case SvgDrawing::Status::NotSvg:
        refusal = PictureRefusal(PictureRefusal::Other,
                                 said(QT_TRANSLATE_NOOP("SvgSource", "SVG の画像として読めません")).toStdString());
        break;
    case SvgDrawing::Status::NoSize:
        refusal = PictureRefusal(PictureRefusal::Other,
                                 said(QT_TRANSLATE_NOOP("SvgSource", "SVG の画像の大きさが 0 です")).toStdString());
        break;
    case SvgDrawing::Status::NoMemory: // told as the budget's refusals
    case SvgDrawing::Status::PictureLeftOut:
        break;
    }
    return refusal ? QImage() : drawn.picture;
}
