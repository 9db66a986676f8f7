// SPDX-License-Identifier: MIT
#include "pictureend.h"

#include "bmpheader.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace {

// Reads a device a chunk at a time; every call past the end fails.
class Bytes {
public:
    explicit Bytes(QIODevice &device) : device(device) {}
    bool next(std::uint8_t &byte)
    {
        if (at == chunk.size()) {
            chunk = device.read(1 << 16);
            at = 0;
            if (chunk.isEmpty())
                return false;
        }
        byte = std::uint8_t(chunk[at++]);
        return true;
    }
    bool skip(std::int64_t count)
    {
        while (count > 0) {
            if (at == chunk.size()) {
                chunk = device.read(1 << 16);
                at = 0;
                if (chunk.isEmpty())
                    return false;
            }
            const qsizetype here = qsizetype(std::min<std::int64_t>(count, chunk.size() - at));
            at += here;
            count -= here;
        }
        return true;
    }
    bool number(int bytes, std::uint32_t &value, bool bigEndian)
    {
        value = 0;
        for (int i = 0; i < bytes; ++i) {
            std::uint8_t byte;
            if (!next(byte))
                return false;
            value = bigEndian ? value << 8 | byte : value | std::uint32_t(byte) << (8 * i);
        }
        return true;
    }

private:
    QIODevice &device;
    QByteArray chunk;
    qsizetype at = 0;
};

bool jpegCut(Bytes &in)
{
    std::uint8_t byte;
    if (!in.next(byte) || byte != 0xFF || !in.next(byte) || byte != 0xD8)
        return false; // not a JPEG the reader would take as one
    for (;;) {
        // A marker: 0xFF, any number of fill bytes 0xFF, then its code.
        if (!in.next(byte))
            return true;
        if (byte != 0xFF)
            return false;
        do {
            if (!in.next(byte))
                return true;
        } while (byte == 0xFF);
        for (;;) {
            if (byte == 0xD9)
                return false;
            if (byte == 0x01 || (byte >= 0xD0 && byte <= 0xD7))
                break; // no length follows
            std::uint32_t length;
            if (!in.number(2, length, true))
                return true;
            if (length < 2)
                return false;
            if (!in.skip(length - 2))
                return true;
            if (byte != 0xDA)
                break;
            // The coded data of a scan runs to the next marker other than a
            // stuffed zero or a restart.
            for (;;) {
                if (!in.next(byte))
                    return true;
                if (byte != 0xFF)
                    continue;
                do {
                    if (!in.next(byte))
                        return true;
                } while (byte == 0xFF);
                if (byte != 0x00 && !(byte >= 0xD0 && byte <= 0xD7))
                    break;
            }
            // `byte` is the code of the marker that ended the scan.
        }
    }
}

bool gifBlocksCut(Bytes &in)
{
    for (std::uint8_t size;;) {
        if (!in.next(size))
            return true;
        if (size == 0)
            return false;
        if (!in.skip(size))
            return true;
    }
}

bool gifCut(Bytes &in)
{
    std::array<std::uint8_t, 13> head{};
    for (std::uint8_t &byte : head)
        if (!in.next(byte))
            return true;
    if (head[0] != 'G' || head[1] != 'I' || head[2] != 'F')
        return false;
    const auto table = [](std::uint8_t flags) { return flags & 0x80 ? 3 << ((flags & 7) + 1) : 0; };
    if (!in.skip(table(head[10])))
        return true;
    bool imageRead = false;
    for (std::uint8_t kind;;) {
        if (!in.next(kind))
            return !imageRead; // only the trailer missing: the picture is whole
        if (kind == 0x3B)
            return false;
        if (kind == 0x21) {
            if (!in.skip(1) || gifBlocksCut(in))
                return true;
        } else if (kind == 0x2C) {
            std::array<std::uint8_t, 9> descriptor{};
            for (std::uint8_t &byte : descriptor)
                if (!in.next(byte))
                    return true;
            if (!in.skip(table(descriptor[8])) || !in.skip(1) || gifBlocksCut(in))
                return true;
            imageRead = true;
        } else {
            return false; // damaged, not short: the reader judges it
        }
    }
}

bool pngCut(Bytes &in)
{
    if (!in.skip(8))
        return true;
    for (;;) {
        std::uint32_t length, type;
        if (!in.number(4, length, true) || !in.number(4, type, true))
            return true;
        if (!in.skip(std::int64_t(length) + 4))
            return true;
        if (type == 0x49454E44) // "IEND"
            return false;
    }
}

bool bmpCut(QIODevice &device)
{
    // Headers and masks lie in the first 14 + 124 + 12 bytes.
    std::array<unsigned char, 256> head{};
    device.read(reinterpret_cast<char *>(head.data()), qint64(head.size()));
    const qint64 size = device.size();
    BmpHeader header;
    if (header.parse(head.data(), size))
        return false;
    // Refused only for the file's length: the rows run past its end.
    return header.parse(head.data(), std::numeric_limits<std::int32_t>::max());
}

}

bool PictureEnd::cutShort(QIODevice &device)
{
    if (!device.isOpen() || device.isSequential())
        return false;
    const qint64 was = device.pos();
    if (!device.seek(0))
        return false;
    // Known by its first bytes: a file cut inside its headers is one that
    // the reader cannot even name.
    const QByteArray magic = device.peek(4);
    Bytes in(device);
    bool cut = false;
    if (magic.startsWith("\xFF\xD8"))
        cut = jpegCut(in);
    else if (magic.startsWith("GIF8"))
        cut = gifCut(in);
    else if (magic.startsWith("\x89PNG"))
        cut = pngCut(in);
    else if (magic.startsWith("BM"))
        cut = bmpCut(device);
    device.seek(was);
    return cut;
}
