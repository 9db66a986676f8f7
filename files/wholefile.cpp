// SPDX-License-Identifier: MIT
#include "wholefile.h"

#include "filename.h"
#include "savetarget.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool WholeFile::write(const std::string &path, const QByteArray &bytes, std::string &error)
{
    if (!SaveTarget::check(path, error))
        return false;
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        error = "cannot create: " + file.errorString().toStdString();
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        error = "cannot write: " + file.errorString().toStdString();
        file.cancelWriting();
        return false;
    }
    return true;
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
