// SPDX-License-Identifier: MIT
#include "app/recoveryplace.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <sys/stat.h>

// Ties one numbered place on disk to a lock file, with the roads and notes stored under the same
// base name. The methods that remove or rename files do not test the lock themselves, so a caller
// gets Taking::taken from take() before using them. Releasing or destroying the object gives up
// the lock but leaves the files, which is how a later run still finds the roads.
RecoveryPlace::RecoveryPlace(const QString &folder, int number)
    : folder(folder), n(number),
      base(folder + (number == 1 ? QStringLiteral("/recovery") : QStringLiteral("/recovery-%1").arg(number)))
{
}

RecoveryPlace::~RecoveryPlace()
{
    release();
}

RecoveryPlace::Taking RecoveryPlace::take()
{
    if (lock && lock->isLocked())
        return Taking::taken;
    lock = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
    // 0: no lock is stale for its age, only for its program being gone.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return Taking::taken;
    // The error is read before reset() destroys the lock object that holds it.
    const QLockFile::LockError error = lock->error();
    lock.reset();
    // Only a lock held elsewhere counts as busy, so a caller may go on to the next number; other
    // errors, such as missing permission, become refused.
    return error == QLockFile::LockFailedError ? Taking::busy : Taking::refused;
}

void RecoveryPlace::release()
{
    if (lock)
        lock->unlock();
    lock.reset();
}

bool RecoveryPlace::hasRoads() const
{
    struct stat st {};
    return ::lstat(QFile::encodeName(roadsPath()).constData(), &st) == 0;
}

void RecoveryPlace::removeFiles() const
{
    QFile::remove(roadsPath());
    QFile::remove(notesPath());
}

QString RecoveryPlace::setAside() const
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString stem = QFileInfo(base).fileName();
    const auto there = [](const QString &path) {
        struct stat st {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
    };
    // The folder is the user's own and private: a name found free stays free.
    // rename(2) moves a link itself, not what it points to.
    for (int k = 0; k < 100; ++k) {
        // For place 2 the first try is unreadable-recovery-2- plus the stamp, and the second adds
        // -1 at the end.
        const QString aside = folder + QStringLiteral("/unreadable-%1-%2%3").arg(
                                           stem, stamp, k ? QStringLiteral("-%1").arg(k) : QString());
        const QString roads = aside + QStringLiteral(".bmp"), notes = aside + QStringLiteral(".ini");
        // Both names must be free, as rename() would silently replace a file already there and the
        // pair has to share one stem.
        if (there(roads) || there(notes))
            continue;
        if (::rename(QFile::encodeName(roadsPath()).constData(), QFile::encodeName(roads).constData()) != 0)
            return QString();
        if (there(notesPath()))
            ::rename(QFile::encodeName(notesPath()).constData(), QFile::encodeName(notes).constData());
        return roads;
    }
    return QString();
}
