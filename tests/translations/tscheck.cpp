// SPDX-License-Identifier: MIT
// tscheck FILE.ts...: prints every message that would not reach the user as
// translated (see tsFaults) and fails when there is one.
#include "tsreview.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList files = app.arguments().mid(1);
    if (files.isEmpty()) {
        std::fputs("usage: tscheck FILE.ts...\n", stderr);
        return 2;
    }
    int faults = 0;
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(file.errorString()));
            ++faults;
            continue;
        }
        for (const QString &fault : tsFaults(file)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), fault.toUtf8().constData());
            ++faults;
        }
    }
    return faults == 0 ? 0 : 1;
}
