// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>

#include <string>

// A small file written or read in one piece: the graph export and the maze
// document. A write replaces the file only once the new one is complete; a
// read takes at most a cap of bytes and refuses a larger file before reading it.
class WholeFile {
public:
    // False with a reason; the old file is then as it was.
    static bool write(const std::string &path, const QByteArray &bytes, std::string &error);
    // False with a reason, when the file cannot be read or holds more than cap bytes.
    static bool read(const std::string &path, qint64 cap, QByteArray &bytes, std::string &error);
};
