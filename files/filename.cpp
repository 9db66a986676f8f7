// SPDX-License-Identifier: MIT
#include "filename.h"

#include <QByteArray>
#include <QFile>

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

namespace {
// How many bytes the UTF-8 sequence starting at s[i] takes, or 0 when it is
// not a well-formed one.
std::size_t sequenceLength(std::string_view s, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    const unsigned lead = byte(i);
    if (lead < 0x80)
        return 1;
    std::size_t length;
    unsigned low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // overlong below U+0800
        if (lead == 0xED)
            high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90; // overlong below U+10000
        if (lead == 0xF4)
            high = 0x8F; // past U+10FFFF
    } else {
        return 0;
    }
    if (byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    }
    return length;
}

bool exists(const std::string &path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Whether the folder holds an entry whose name is not UTF-8 and decodes to name.
bool holdsLookalike(const std::string &folder, const std::string &name)
{
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return false;
    while (const dirent *entry = ::readdir(dir.get())) {
        const std::string_view real(entry->d_name);
        if (!FileName::isUtf8(real) &&
            QFile::decodeName(QByteArray(real.data(), qsizetype(real.size()))).toStdString() == name)
            return true;
    }
    return false;
}
}

bool FileName::isUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = sequenceLength(bytes, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::string FileName::shown(std::string_view bytes)
{
    std::string text;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = sequenceLength(bytes, i);
        if (n > 0) {
            text.append(bytes.substr(i, n));
            i += n;
            continue;
        }
        static const char hex[] = "0123456789ABCDEF";
        const unsigned b = static_cast<unsigned char>(bytes[i++]);
        text += "\\x";
        text += hex[b >> 4];
        text += hex[b & 15];
    }
    return text;
}

std::string FileName::problem(const std::string &path)
{
    if (!isUtf8(path))
        return "the name " + shown(path) + " is not UTF-8";
    // Only a name with U+FFFD in it can have come from a name that is not UTF-8.
    const std::string replacement = "\xEF\xBF\xBD";
    if (path.find(replacement) == std::string::npos || exists(path))
        return {};
    // The first part of the path that does not exist is the one to look for.
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > start && !exists(path.substr(0, end))) {
            const std::string part = path.substr(start, end - start);
            if (part.find(replacement) != std::string::npos &&
                holdsLookalike(start == 0 ? "." : path.substr(0, start), part))
                return "the real name of " + part + " is not UTF-8; rename it to use it here";
            return {};
        }
        if (slash == std::string::npos)
            return {};
        start = slash + 1;
    }
}
