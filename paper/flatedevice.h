// SPDX-License-Identifier: MIT
#pragma once
#include <QIODevice>

#include <memory>
#include <string>

// Compresses what is written to it as FlateDecode (zlib) data and passes
// that on to another device a piece at a time, so that neither the plain
// text nor the compressed data is ever held whole.
class FlateDevice : public QIODevice {
public:
    FlateDevice(QIODevice &out, int level);
    ~FlateDevice() override;

    // Ends the compressed data; the bytes passed on in all, or -1 when zlib
    // or a write to out failed.
    qint64 finish();
    // A 64-bit hash of the bytes passed on so far (their CRC-32 and Adler-32),
    // the same however the writes were cut into pieces: two streams with
    // different hashes are different, and only those with the same need
    // their bytes compared.
    quint64 contentHash() const { return quint64(crc) << 32 | adler; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override;

private:
    bool deflateInto(int flush);

    struct Stream;
    QIODevice &out;
    std::unique_ptr<Stream> z;
    qint64 passedOn = 0;
    quint32 crc = 0, adler = 1;
    bool broken = false;
};
