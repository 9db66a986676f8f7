// SPDX-License-Identifier: MIT
#include "roadpicture.h"

#include "cellmarks.h"
#include "filename.h"
#include "guardeddevice.h"
#include "regularfile.h"

#include <QFile>
#include <QImageReader>
#include <QString>

#include <new>

namespace {
// Loads a BMP and reports every second pixel of a row as dark or light, or as a cell mark. load
// passes the file's bytes to decode, which checks the header and then either hands them to the
// plain reader or runs Qt's decoder. isPlain records which of the two holds the picture, and the
// row methods follow it. For palette pictures decode classifies the colours once, so that a row
// needs only table lookups. A failure in load or decode goes through refuse, which drops any
// earlier picture.
bool isDark(QRgb c) { return qRed(c) + qGreen(c) + qBlue(c) < 384; }

// Qt's decoder warns once per colour-table entry about some harmless
// oddities (a 1-bit picture with a longer table), so one made-up file could
// fill a terminal. While a picture is decoded its first warning is passed on
// and the rest are dropped.
QtMessageHandler passOn = nullptr;
int warningsLeft = 0;

void firstWarningOnly(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // The count starts at 1: the first message finds 1 and passes, the next finds 0 and is
    // dropped. Fatal messages pass without being counted.
    if (type != QtFatalMsg && warningsLeft-- <= 0)
        return;
    if (passOn)
        passOn(type, context, text);
}

// The handler is global to the process and passOn holds just one predecessor, so two of these must
// not overlap: the second would record firstWarningOnly as the handler to pass on to.
struct FirstWarningOnly {
    FirstWarningOnly()
    {
        warningsLeft = 1;
        passOn = qInstallMessageHandler(firstWarningOnly);
    }
    ~FirstWarningOnly() { qInstallMessageHandler(passOn); }
};
}

// Leaves the object without a picture, so width and height are 0, and returns false so that
// callers can return its result directly.
bool RoadPicture::refuse(const std::string &why)
{
    reason = why;
    picture = QImage();
    shadow = QImage();
    plain = PlainBmpReader();
    isPlain = false;
    return false;
}

bool RoadPicture::readFile(const std::string &path, QByteArray &bytes, std::string &error)
{
    error = FileName::problem(path);
    if (!error.empty())
        return false;
    QFile file;
    if (!RegularFile::open(path, file, error))
        return false;
    // Enough for the largest picture the header check accepts.
    const qint64 limit = qint64(BmpHeader::maxPixels) * 4 + (1 << 20);
    // Tested before readAll, so an oversized file is not loaded into memory. The limit is four
    // bytes a pixel plus 1 MiB for what surrounds the pixels.
    if (file.size() > limit) {
        error = "file too large for a road picture";
        return false;
    }
    bytes = file.readAll();
    // readAll has no failure result of its own; a read that broke off shows only in the file's
    // error.
    if (file.error() != QFileDevice::NoError) {
        error = "cannot read: " + file.errorString().toStdString();
        return false;
    }
    return true;
}

bool RoadPicture::load(const std::string &path)
{
    QByteArray bytes;
    std::string why;
    if (!readFile(path, bytes, why))
        return refuse(why);
    return decode(bytes);
}

bool RoadPicture::read(const QByteArray &bytes, QImage &into, bool &overran)
{
    GuardedDevice device(bytes);
    QImageReader reader(&device, "bmp");
    // Keeps the reader to the BMP format named above, whatever the content looks like.
    reader.setDecideFormatFromContent(false);
    const bool ok = reader.read(&into);
    overran = device.overran();
    return ok;
}

bool RoadPicture::decode(const QByteArray &bytes, Reading how)
{
    reason.clear();
    isPlain = false;
    BmpHeader header;
    if (!header.parse(reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size()))
        return refuse(header.error());
    if (how == Reading::fastest && PlainBmpReader::takes(header)) {
        picture = QImage();
        shadow = QImage();
        plain.open(bytes, header);
        isPlain = true;
        return true;
    }
    // Lets go of the file bytes that an earlier plain picture kept.
    plain = PlainBmpReader();
    const FirstWarningOnly quiet;

    // The header check bounds the picture far below this; Qt's own default
    // (128 MB) would refuse the larger pictures that the check lets through.
    if (QImageReader::allocationLimit() < 260)
        QImageReader::setAllocationLimit(260);

    bool overran = false;
    if (header.runLength()) {
        // The decoder leaves the pixels that a run-length picture skips as they
        // were: decode once over index 0 and once over index 1, and every pixel
        // that differs was skipped.
        picture = QImage(header.width, header.height, QImage::Format_Indexed8);
        shadow = QImage(header.width, header.height, QImage::Format_Indexed8);
        // Both images must exist with their fill before decoding, because the fill is what marks a
        // skipped pixel: it stays 0 in picture and 1 in shadow, while a stored 5 is 5 in both.
        if (picture.isNull() || shadow.isNull())
            return refuse("not enough memory for the picture");
        picture.fill(0);
        shadow.fill(1);
        bool shadowOverran = false;
        if (!read(bytes, picture, overran) || !read(bytes, shadow, shadowOverran))
            return refuse("not a readable BMP picture");
        overran = overran || shadowOverran;
        // everyOther compares the two byte by byte at the same positions, which needs one byte a
        // pixel and equal sizes.
        if (picture.format() != QImage::Format_Indexed8 || shadow.format() != QImage::Format_Indexed8 ||
            picture.size() != shadow.size())
            return refuse("not a readable BMP picture");
    } else {
        if (!read(bytes, picture, overran))
            return refuse("not a readable BMP picture");
        // A null shadow tells everyOther that no pixel was skipped.
        shadow = QImage();
    }
    if (overran)
        return refuse("BMP pixel data cut short");
    if (picture.width() != header.width || picture.height() != header.height)
        return refuse("not a readable BMP picture");

    // everyOther knows two row layouts, one byte or one 32-bit value a pixel; other formats are
    // converted to the first.
    switch (picture.format()) {
    case QImage::Format_Indexed8:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        break;
    default:
        // 1 bit per pixel arrives as Format_Mono.
        picture = picture.convertToFormat(QImage::Format_Indexed8);
        if (picture.isNull())
            return refuse("not enough memory for the picture");
    }
    if (picture.format() == QImage::Format_Indexed8) {
        const QList<QRgb> table = picture.colorTable();
        // All 256 entries are filled, since a row byte can hold an index past the end of the
        // colour table; such an index gets 0.
        for (int i = 0; i < 256; ++i) {
            const bool listed = i < table.size();
            darkIndex[i] = listed && isDark(table[i]) ? 1 : 0;
            markIndex[i] = listed ? CellMarks::markOf(qRed(table[i]), qGreen(table[i]), qBlue(table[i])) : 0;
        }
    }
    return true;
}

void RoadPicture::darkEveryOther(int y, int firstX, std::uint8_t *out) const
{
    if (isPlain)
        plain.darkEveryOther(y, firstX, out);
    else
        everyOther(
            y, firstX, darkIndex, [](int r, int g, int b) { return std::uint8_t(r + g + b < 384 ? 1 : 0); }, out);
}

void RoadPicture::marksEveryOther(int y, int firstX, std::uint8_t *out) const
{
    if (isPlain)
        plain.marksEveryOther(y, firstX, out);
    else
        everyOther(y, firstX, markIndex, CellMarks::markOf, out);
}

// Writes (w - firstX + 1) / 2 entries, for which out must have room: width 7 from column 1 gives
// columns 1, 3 and 5.
template <class OfColour>
void RoadPicture::everyOther(int y, int firstX, const std::uint8_t *byIndex, OfColour ofColour,
                             std::uint8_t *out) const
{
    const int w = picture.width();
    if (picture.format() == QImage::Format_Indexed8) {
        const uchar *row = picture.constScanLine(y);
        if (shadow.isNull()) {
            for (int x = firstX; x < w; x += 2)
                *out++ = byIndex[row[x]];
        } else {
            const uchar *other = shadow.constScanLine(y);
            // A pixel that differs between the two decodes was skipped and gets 0 without a
            // lookup, whatever colour index 0 has.
            for (int x = firstX; x < w; x += 2)
                *out++ = row[x] == other[x] ? byIndex[row[x]] : 0;
        }
        return;
    }
    // Format_RGB32 and Format_ARGB32 both store a pixel as a QRgb; the alpha byte is ignored.
    const QRgb *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
    for (int x = firstX; x < w; x += 2)
        *out++ = ofColour(qRed(row[x]), qGreen(row[x]), qBlue(row[x]));
}
