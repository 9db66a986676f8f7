// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QFileDevice>
#include <QIODevice>

#include <string>

// Passes every write on to a file and remembers the first that did not go
// through whole, with the system's reason. The PDF and SVG writers ignore what
// a write returns, and a file cut short must never be put in place of the old one.
class CheckedOutput : public QIODevice {
public:
    // held: writes smaller than this are kept back and passed on together
    // once that many bytes are held, or at flush(); 0 passes each write on
    // at once. A writer that writes a few bytes at a time (Qt's PDF writer)
    // then costs the system a write for a page, not one for each number.
    explicit CheckedOutput(QFileDevice &file, qsizetype held = 0);
    // Passes on what is still held.
    ~CheckedOutput() override;

    // Passes on what is held; false when that or an earlier write failed.
    bool flush();
    bool failed() const { return !reason.empty(); }
    // Why, as "cannot write: ..."; empty while all went through.
    const std::string &error() const { return reason; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override;

private:
    bool passOn(const char *data, qint64 length);

    QFileDevice &file;
    qsizetype held;
    QByteArray holding;
    std::string reason;
};
