// SPDX-License-Identifier: MIT
// Shared by the tests that run a program as a process, as a script would:
// its exit status and both outputs, optionally under a file-size limit.
#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

#include <sys/resource.h>

#include <string>

struct ProcessResult {
    int status = -1; // -1: it did not end of itself within two minutes
    std::string out, err;
};

// Runs `program` in `folder`. A fileSizeLimit in bytes is set on the child
// as `ulimit -f` would, so that a write past it fails with "File too large".
inline ProcessResult runProcess(const QString &program, const QStringList &args, const QString &folder,
                                rlim_t fileSizeLimit = RLIM_INFINITY)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    if (fileSizeLimit != RLIM_INFINITY)
        p.setChildProcessModifier([fileSizeLimit] {
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    p.start(program, args);
    ProcessResult r;
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.status = p.exitCode();
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
}
