// SPDX-License-Identifier: MIT
#include "bmp4writer.h"

#include "savetarget.h"

#include <QString>

#include <cstdint>
#include <limits>
#include <new>
#include <vector>

namespace {
// Stores the low 16 bits of v, low byte first as BMP fields need, whatever the machine's byte
// order: 0x1234 becomes 34 12. Writing byte by byte also lets p be unaligned, as the fields after
// the two-byte signature are.
void put16(char *p, std::uint32_t v)
{
    p[0] = char(v & 0xFF);
    p[1] = char((v >> 8) & 0xFF);
}
void put32(char *p, std::uint32_t v)
{
    put16(p, v & 0xFFFF);
    put16(p + 2, v >> 16);
}

// Packs one row of colour-table entries (one byte each) into nibbles.
void packRow(const std::uint8_t *entries, int w, char *out, qint64 stride)
{
    int x = 0;
    char *o = out;
    for (; x + 1 < w; x += 2)
        *o++ = char(entries[x] << 4 | entries[x + 1]);
    // An odd width leaves one pixel over. It takes the high four bits and the low four stay zero:
    // entries 9, 15, 3 become 9F 30, and two zero bytes then fill a stride of 4.
    if (x < w)
        *o++ = char(entries[x] << 4);
    while (o < out + stride)
        *o++ = 0;
}
}

const std::array<QRgb, 16> &Bmp4Writer::palette()
{
    // The order is part of the file format, since pixels store these indices. Yellow (11), magenta
    // (13) and cyan (14) are exactly the colours that CellMarks matches, so marks in them survive
    // saving unchanged.
    static const std::array<QRgb, 16> table = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
        qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    return table;
}

int Bmp4Writer::nearestEntry(QRgb c)
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < 16; ++i) {
        const QRgb e = palette()[std::size_t(i)];
        const int dr = qRed(c) - qRed(e), dg = qGreen(c) - qGreen(e), db = qBlue(c) - qBlue(e);
        const int d = dr * dr + dg * dg + db * db;
        // Strictly less, so that the first of two equal entries stays: (64, 0, 0) is 4096 away
        // from both entry 0 and entry 1, and gets 0.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

QByteArray Bmp4Writer::encode(const QImage &picture)
{
    const int w = picture.width(), h = picture.height();
    const qint64 rowBytes = stride(w);
    // Worked out in 64 bits, so that the limit below sees the true size before it is narrowed into
    // the header fields. A 1000 x 1000 picture has rows of 500 bytes and a total of 500118.
    const qint64 total = headerBytes + rowBytes * h;
    if (picture.isNull() || total > std::numeric_limits<std::uint32_t>::max())
        return QByteArray();

    // Left uninitialized because the header fields, the table and the padded rows below together
    // write every byte. A field dropped from the list would leave garbage in the file.
    QByteArray file(total, Qt::Uninitialized);
    char *p = file.data();
    p[0] = 'B';
    p[1] = 'M';
    put32(p + 2, std::uint32_t(total));
    put32(p + 6, 0);
    put32(p + 10, headerBytes);
    put32(p + 14, 40);
    put32(p + 18, std::uint32_t(w));
    // A positive height declares the bottom row first, so it has to agree with the h - 1 - y
    // placement of the rows below.
    put32(p + 22, std::uint32_t(h));
    put16(p + 26, 1);
    put16(p + 28, 4);
    put32(p + 30, 0);
    put32(p + 34, std::uint32_t(rowBytes * h));
    put32(p + 38, 0);
    put32(p + 42, 0);
    put32(p + 46, 16);
    put32(p + 50, 0);
    for (int i = 0; i < 16; ++i) {
        const QRgb c = palette()[std::size_t(i)];
        // Table entries are stored blue, green, red and a zero byte, the reverse of the qRgb
        // argument order.
        char *e = p + 54 + 4 * i;
        e[0] = char(qBlue(c));
        e[1] = char(qGreen(c));
        e[2] = char(qRed(c));
        e[3] = 0;
    }

    std::vector<std::uint8_t> entries(std::size_t(w) + 1);
    char *rows = p + headerBytes;
    if (picture.format() == QImage::Format_Indexed8) {
        // Zero-filled, so a pixel whose index lies past the end of the colour table comes out as
        // entry 0, black.
        std::uint8_t lookup[256] = {};
        const QList<QRgb> table = picture.colorTable();
        for (int i = 0; i < table.size() && i < 256; ++i)
            lookup[i] = std::uint8_t(nearestEntry(table[i]));
        for (int y = 0; y < h; ++y) {
            const uchar *src = picture.constScanLine(y);
            for (int x = 0; x < w; ++x)
                entries[std::size_t(x)] = lookup[src[x]];
            packRow(entries.data(), w, rows + rowBytes * (h - 1 - y), rowBytes);
        }
        return file;
    }

    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull())
        return QByteArray();
    // Remembers the last colour, so that a run of equal pixels searches the table once. The
    // starting pair must match: black really is entry 0.
    QRgb last = qRgb(0, 0, 0);
    std::uint8_t lastEntry = 0;
    for (int y = 0; y < h; ++y) {
        const QRgb *src = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // The top byte of an RGB32 pixel is forced to 0xFF to compare equal with colours made
            // by qRgb.
            const QRgb c = src[x] | 0xFF000000u;
            if (c != last) {
                last = c;
                lastEntry = std::uint8_t(nearestEntry(c));
            }
            entries[std::size_t(x)] = lastEntry;
        }
        packRow(entries.data(), w, rows + rowBytes * (h - 1 - y), rowBytes);
    }
    return file;
}

bool Bmp4Writer::write(const QImage &picture, const std::string &path, std::string &error)
{
    // Checked before encoding, so that a refused path costs no conversion.
    if (!SaveTarget::check(path, error))
        return false;
    QByteArray bytes;
    try {
        bytes = encode(picture);
    } catch (const std::bad_alloc &) {
        error = "not enough memory for the BMP data";
        return false;
    }
    if (bytes.isEmpty()) {
        error = "picture too large for a BMP file";
        return false;
    }
    // Unbuffered: a write that fails only when a buffer is flushed at commit
    // is not counted as a failure there, and a cut-short file would replace
    // the old one.
    SaveTarget file(path);
    if (!file.open(error))
        return false;
    // A write that stops short (the disk full, a file size limit) reports no
    // error; the next one for the rest fails with the system's reason.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = file.device().write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            error = "cannot write: " + file.device().errorString().toStdString();
            file.cancel();
            return false;
        }
        done += n;
    }
    return file.commit(error);
}
