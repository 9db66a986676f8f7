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
    const qint64 written = file.write(data, length);
    if (written == length && file.error() == QFileDevice::NoError)
        return written;
    reason = written < 0 || file.error() != QFileDevice::NoError
                 ? "cannot write: " + file.errorString().toStdString()
                 : std::string("cannot write: only part of the data went to the file (is the disk full?)");
    return -1;
}
