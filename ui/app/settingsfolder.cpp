// SPDX-License-Identifier: MIT
#include "app/settingsfolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString ownerName = QStringLiteral("/owner.lock");
// A folder this young may belong to a run that has not made its lock yet.
constexpr qint64 youngSeconds = 60;
}

SettingsFolder::SettingsFolder()
{
    const QString temp = QDir::tempPath();
    folder = std::make_unique<QTemporaryDir>(temp + QLatin1Char('/') + QLatin1String(prefix) +
                                             QStringLiteral("XXXXXX"));
    if (!folder->isValid()) {
        folder.reset();
    } else {
        owner = std::make_unique<QLockFile>(folder->path() + ownerName);
        owner->setStaleLockTime(0);
        owner->tryLock(0);
    }
    removeLeftOvers(temp, path());
}

QString SettingsFolder::path() const
{
    return folder ? folder->path() : QString();
}

void SettingsFolder::removeLeftOvers(const QString &temp, const QString &keep)
{
    const QDir tempDir(temp);
    const QStringList names = tempDir.entryList({QLatin1String(prefix) + QLatin1Char('*')},
                                                QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString &name : names) {
        const QString path = tempDir.filePath(name);
        if (path == keep)
            continue;
        // Only the user's own folders, never through a link.
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        const bool locked = QFileInfo::exists(path + ownerName);
        if (!locked && QFileInfo(path).lastModified().secsTo(QDateTime::currentDateTime()) < youngSeconds)
            continue;
        // A lock that cannot be checked is left alone, with its folder.
        QLockFile gone(path + ownerName);
        gone.setStaleLockTime(0);
        if (!gone.tryLock(0))
            continue;
        gone.unlock();
        QDir(path).removeRecursively();
    }
}
