// SPDX-License-Identifier: MIT
#pragma once
#include <string>

// Why the last maze file or picture operation failed, for the caller to show.
// loadFile, saveFile and exportPicture only return false; the reason is kept
// here until the next of them starts.
class FileError {
public:
    static void clear() { reason().clear(); }
    static void set(const std::string &text) { reason() = text; }
    // Empty after a success.
    static const std::string &text() { return reason(); }

private:
    static std::string &reason();
};
