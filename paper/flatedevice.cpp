// SPDX-License-Identifier: MIT
#include "flatedevice.h"

#include <zlib.h>

#include <array>

// Keeps zlib's types out of the header. open is set only when deflateInit succeeded, and the
// destructor calls deflateEnd on that condition alone.
struct FlateDevice::Stream {
    z_stream z{};
    bool open = false;
    // zlib's output before it is passed on.
    std::array<char, 1 << 16> piece;
};

FlateDevice::FlateDevice(QIODevice &out, int level) : out(out), z(std::make_unique<Stream>())
{
    z->open = deflateInit(&z->z, level) == Z_OK;
    broken = !z->open;
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

FlateDevice::~FlateDevice()
{
    if (z->open)
        deflateEnd(&z->z);
}

bool FlateDevice::deflateInto(int flush)
{
    int status = Z_OK;
    // A full piece may mean that zlib has more to give, so the loop goes on until a piece is left
    // part empty; when finishing it also waits for Z_STREAM_END. A last round that yields nothing
    // is no error, only Z_STREAM_ERROR is.
    do {
        z->z.next_out = reinterpret_cast<Bytef *>(z->piece.data());
        z->z.avail_out = uInt(z->piece.size());
        status = deflate(&z->z, flush);
        const qint64 length = qint64(z->piece.size() - z->z.avail_out);
        if (status == Z_STREAM_ERROR || (length > 0 && out.write(z->piece.data(), length) != length))
            return false;
        passedOn += length;
        const auto *bytes = reinterpret_cast<const Bytef *>(z->piece.data());
        // Both sums run over the compressed bytes, not the plain ones.
        crc = quint32(crc32_z(crc, bytes, std::size_t(length)));
        adler = quint32(adler32_z(adler, bytes, std::size_t(length)));
    } while (z->z.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    return true;
}

qint64 FlateDevice::writeData(const char *data, qint64 length)
{
    if (broken)
        return -1;
    // zlib's input pointer is not const here, but deflate only reads through it.
    z->z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
    z->z.avail_in = uInt(length);
    broken = !deflateInto(Z_NO_FLUSH);
    return broken ? -1 : length;
}

qint64 FlateDevice::finish()
{
    if (broken)
        return -1;
    // No new input: Z_FINISH drives out what zlib still holds and the stream's end.
    z->z.next_in = nullptr;
    z->z.avail_in = 0;
    broken = !deflateInto(Z_FINISH);
    return broken ? -1 : passedOn;
}
