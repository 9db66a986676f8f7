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

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override;

private:
    bool deflateInto(int flush);

    struct Stream;
    QIODevice &out;
    std::unique_ptr<Stream> z;
    qint64 passedOn = 0;
    bool broken = false;
};
