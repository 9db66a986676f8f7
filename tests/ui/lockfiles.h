// SPDX-License-Identifier: MIT
// Lock files as other programs leave them: one whose program has ended, and
// one written on another machine.
#pragma once
#include <QByteArray>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// The process id of a program that has ended.
inline qint64 endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// What QLockFile writes for this process on this machine, with the process id replaced.
inline QByteArray lockOf(qint64 pid)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.lock"));
    QLockFile lock(path);
    QByteArray contents;
    if (lock.tryLock(0)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            contents = file.readAll();
    }
    return QByteArray::number(pid) + contents.mid(contents.indexOf('\n'));
}

// A lock of a program that may well run, on a machine that is not this one.
inline QByteArray foreignLock()
{
    return "4242\ntavolix\nsomewhere-else\n0123456789abcdef0123456789abcdef\nnot-this-boot\n";
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}
