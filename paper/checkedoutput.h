// SPDX-License-Identifier: MIT
#pragma once
#include <QFileDevice>
#include <QIODevice>

#include <string>

// Passes every write on to a file and remembers the first that did not go
// through whole, with the system's reason. The PDF and SVG writers ignore what
// a write returns, and a file cut short must never be put in place of the old one.
class CheckedOutput : public QIODevice {
public:
    explicit CheckedOutput(QFileDevice &file);

    bool failed() const { return !reason.empty(); }
    // Why, as "cannot write: ..."; empty while all went through.
    const std::string &error() const { return reason; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override;

private:
    QFileDevice &file;
    std::string reason;
};
