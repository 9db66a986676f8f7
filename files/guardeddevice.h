// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QIODevice>

// A read-only device over bytes already in memory that remembers whether the
// decoder ever asked for bytes past the end. Some decoder paths go on with
// whatever their variables held after such a read, so a picture decoded with
// an overrun is refused rather than trusted. Opened unbuffered, so that every
// read of the decoder reaches readData with its own size.
class GuardedDevice : public QIODevice {
public:
    explicit GuardedDevice(const QByteArray &bytes);

    bool overran() const { return overrun; }

    bool isSequential() const override { return false; }
    qint64 size() const override { return data.size(); }

protected:
    qint64 readData(char *out, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray data;
    bool overrun = false;
};
