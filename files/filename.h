// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <string_view>

// File names cross the program as UTF-8, and Qt reads bytes that are not
// UTF-8 as U+FFFD: two such names would become one, and the file opened or
// written would be neither of them. A name that cannot be carried exactly is
// refused instead.
class FileName {
public:
    // Well-formed UTF-8: no stray or missing continuation bytes, no overlong
    // forms, no surrogates, nothing past U+10FFFF.
    static bool isUtf8(std::string_view bytes);
    // The bytes for a message: UTF-8 as it is, every other byte as \xNN.
    static std::string shown(std::string_view bytes);
    // Why the path cannot name its file exactly, or empty when it can: its
    // bytes are not UTF-8, or it does not exist and its folder holds an entry
    // whose own name is not UTF-8 but reads as this one once decoded (the way
    // a file dialog shows such a name, and hands it back).
    static std::string problem(const std::string &path);
};
