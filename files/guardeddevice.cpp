// SPDX-License-Identifier: MIT
#include "guardeddevice.h"

#include <algorithm>
#include <cstring>

// Serves reads from bytes in memory, cuts each one off at the end of the data and notes when more
// was asked for than was left.
GuardedDevice::GuardedDevice(const QByteArray &bytes) : data(bytes)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 GuardedDevice::readData(char *out, qint64 maxSize)
{
    const qint64 at = pos();
    // Zero when the position is past the end. With 10 bytes and the position at 8, a read of 4
    // returns 2 and sets the flag.
    const qint64 left = std::max<qint64>(0, data.size() - at);
    if (maxSize > left)
        overrun = true;
    const qint64 n = std::min(maxSize, left);
    if (n > 0)
        std::memcpy(out, data.constData() + at, std::size_t(n));
    return n;
}
