// SPDX-License-Identifier: MIT
#include "wholefile.h"

#include "filename.h"
#include "savetarget.h"

#include <QFile>
#include <QFileInfo>

// Moves whole files between disk and a byte array, returning false with the reason in error.
// Writing opens a SaveTarget, feeds it until all bytes are taken, then commits; a failed write
// cancels it instead. Reading tests the name and the kind of file before opening it.
bool WholeFile::write(const std::string &path, const QByteArray &bytes, std::string &error)
{
    SaveTarget target(path);
    if (!target.open(error))
        return false;
    // The device may take fewer bytes than offered, so the rest is offered again from done on.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = target.device().write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            error = "cannot write: " + target.device().errorString().toStdString();
            target.cancel();
            return false;
        }
        done += n;
    }
    return target.commit(error);
}

bool WholeFile::read(const std::string &path, qint64 cap, QByteArray &bytes, std::string &error)
{
    error = FileName::problem(path);
    if (!error.empty())
        return false;
    QFile file(QString::fromStdString(path));
    if (!QFileInfo(file).isFile()) {
        error = QFileInfo::exists(file.fileName()) ? "is not a regular file" : "no such file";
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot open: " + file.errorString().toStdString();
        return false;
    }
    // One byte past the cap tells a file that grew since it was looked at.
    bytes = file.read(cap + 1);
    // With a cap of 100 up to 101 bytes are read, and holding 101 means refusal.
    if (bytes.size() > cap) {
        error = "is larger than " + std::to_string(cap) + " bytes, more than any maze needs";
        bytes.clear();
        return false;
    }
    if (file.error() != QFileDevice::NoError) {
        error = "cannot read: " + file.errorString().toStdString();
        return false;
    }
    return true;
}
