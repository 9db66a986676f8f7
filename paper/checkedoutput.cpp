// SPDX-License-Identifier: MIT
#include "checkedoutput.h"

CheckedOutput::CheckedOutput(QFileDevice &file) : file(file)
{
    // Unbuffered: each write reaches the file at once, so that a failure is
    // seen while the writer still runs.
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 CheckedOutput::writeData(const char *data, qint64 length)
{
    if (failed())
        return -1;
    // A write that stops short (a full disk, a file size limit) reports no
    // error; the write of the rest fails with the system's reason.
    for (qint64 done = 0; done < length;) {
        const qint64 written = file.write(data + done, length - done);
        if (written <= 0 || file.error() != QFileDevice::NoError) {
            reason = "cannot write: " + (file.error() != QFileDevice::NoError ? file.errorString().toStdString()
                                                                              : std::string("the file took no more data"));
            return -1;
        }
        done += written;
    }
    return length;
}
