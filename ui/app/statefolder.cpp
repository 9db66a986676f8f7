// SPDX-License-Identifier: MIT
#include "app/statefolder.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The environment variable's text when it is set, absolute and UTF-8.
// `invalid` is set when it is set but not UTF-8.
QString absoluteUtf8(const char *name, bool &invalid)
{
    const QByteArray bytes = qgetenv(name);
    invalid = false;
    if (bytes.isEmpty())
        return QString();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (utf8.hasError()) {
        invalid = true;
        return QString();
    }
    return text.startsWith(QLatin1Char('/')) ? text : QString();
}

QByteArray bytesOf(const QString &path)
{
    return QFile::encodeName(path);
}

}

QString StateFolder::path(QString &why)
{
    bool invalid = false;
    // A relative XDG_STATE_HOME is to be ignored; one that is not UTF-8 is
    // refused rather than ignored: the user meant a folder we cannot name.
    const QString state = absoluteUtf8("XDG_STATE_HOME", invalid);
    if (invalid) {
        why = QStringLiteral("the name in XDG_STATE_HOME is not UTF-8");
        return QString();
    }
    if (!state.isEmpty())
        return state + QStringLiteral("/tavolix");
    const QString home = absoluteUtf8("HOME", invalid);
    if (invalid) {
        why = QStringLiteral("the name in HOME is not UTF-8");
        return QString();
    }
    if (home.isEmpty() || home == QStringLiteral("/")) {
        why = QStringLiteral("HOME is not set to a folder");
        return QString();
    }
    return home + QStringLiteral("/.local/state/tavolix");
}

bool StateFolder::make(const QString &folder, QString &why)
{
    const QByteArray bytes = bytesOf(folder);
    // Each missing part of the path from the root down, as XDG asks: 0700.
    for (qsizetype slash = bytes.indexOf('/', 1); ; slash = bytes.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? bytes : bytes.left(slash);
        if (!part.isEmpty() && ::mkdir(part.constData(), 0700) != 0 && errno != EEXIST) {
            why = QStringLiteral("cannot create %1: %2").arg(QFile::decodeName(part), systemReason(errno));
            return false;
        }
        if (slash < 0)
            break;
    }
    // The folder itself is looked at, not what a link there points to.
    struct stat st {};
    if (::lstat(bytes.constData(), &st) != 0) {
        why = QStringLiteral("cannot read %1: %2").arg(folder, systemReason(errno));
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        why = QStringLiteral("%1 is a link, not a folder").arg(folder);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        why = QStringLiteral("%1 is not a folder").arg(folder);
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        why = QStringLiteral("%1 belongs to another user").arg(folder);
        return false;
    }
    // A folder made by an earlier version, or by hand, becomes private too.
    if ((st.st_mode & 07777) != 0700 && ::chmod(bytes.constData(), 0700) != 0) {
        why = QStringLiteral("cannot make %1 private: %2").arg(folder, systemReason(errno));
        return false;
    }
    return true;
}

bool StateFolder::isRegularFile(const QString &path)
{
    struct stat st {};
    return ::lstat(bytesOf(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool StateFolder::clearForWriting(const QString &path, QString &why)
{
    const QByteArray bytes = bytesOf(path);
    struct stat st {};
    if (::lstat(bytes.constData(), &st) != 0 || S_ISREG(st.st_mode))
        return true;
    // unlink removes a link itself, never what it points to.
    if (::unlink(bytes.constData()) != 0 && errno != ENOENT) {
        why = QStringLiteral("cannot remove %1: %2").arg(path, systemReason(errno));
        return false;
    }
    return true;
}

bool StateFolder::canCreateIn(const QString &folder, QString &why)
{
    const QByteArray probe =
        bytesOf(folder + QStringLiteral("/.probe-%1").arg(QCoreApplication::applicationPid()));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = QStringLiteral("cannot create a file in %1: %2").arg(folder, systemReason(errno));
        return false;
    }
    ::close(fd);
    ::unlink(probe.constData());
    return true;
}
