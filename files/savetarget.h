// SPDX-License-Identifier: MIT
#pragma once
#include <string>

// The check every save path makes before it writes a file (the maze file, the
// maze pictures, and any other output): a save replaces the file at its path
// with a new regular file once the new one is complete, which is right for a
// regular file and wrong for anything else found there.
class SaveTarget {
public:
    // False with a reason when the UTF-8 path must not be written: its name
    // cannot be carried exactly (FileName::problem), or it names a folder, a
    // FIFO, a device or a socket (a save would put a regular file in its
    // place). A symbolic link is followed: a link to a regular file, or one
    // that points nowhere yet, is written through.
    static bool check(const std::string &path, std::string &error);
};
