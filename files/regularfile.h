// SPDX-License-Identifier: MIT
#pragma once
#include <QFile>

#include <string>

// The check every read of a file the user chose makes: only a regular file
// (or a link to one) is read. Opening a FIFO waits for a writer, and a device
// may never end, so anything else is refused before it is read.
class RegularFile {
public:
    // Why the UTF-8 path is not read, or empty when it names a regular file
    // or nothing at all (opening it then says why).
    static std::string problem(const std::string &path);
    // Opens the file at the UTF-8 path for reading, never waiting on what is
    // not a regular file: that is refused instead. False with the reason.
    static bool open(const std::string &path, QFile &file, std::string &reason);
};
