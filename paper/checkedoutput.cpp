// SPDX-License-Identifier: MIT
#include "checkedoutput.h"

CheckedOutput::CheckedOutput(QFileDevice &file, qsizetype held) : file(file), held(held)
{
    // Unbuffered by Qt: what is passed on reaches the file at once, so that
    // a failure is seen while the writer still runs.
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    holding.reserve(held);
}

CheckedOutput::~CheckedOutput()
{
    flush();
}

bool CheckedOutput::flush()
{
    if (!holding.isEmpty() && !failed())
        passOn(holding.constData(), holding.size());
    holding.resize(0);
    return !failed();
}

qint64 CheckedOutput::writeData(const char *data, qint64 length)
{
    if (failed())
        return -1;
    if (length < held) {
        if (holding.size() + length > held && !flush())
            return -1;
        holding.append(data, length);
        return length;
    }
    // What comes after the bytes held goes after them.
    return flush() && passOn(data, length) ? length : -1;
}

bool CheckedOutput::passOn(const char *data, qint64 length)
{
    // A write that stops short (a full disk, a file size limit) reports no
    // error; the write of the rest fails with the system's reason.
    for (qint64 done = 0; done < length;) {
        const qint64 written = file.write(data + done, length - done);
        if (written <= 0 || file.error() != QFileDevice::NoError) {
            reason = "cannot write: " + (file.error() != QFileDevice::NoError ? file.errorString().toStdString()
                                                                              : std::string("the file took no more data"));
            return false;
        }
        done += written;
    }
    return true;
}
