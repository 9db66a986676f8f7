// SPDX-License-Identifier: MIT
#include "savetarget.h"

#include "filename.h"

#include <sys/stat.h>

bool SaveTarget::check(const std::string &path, std::string &error)
{
    error = FileName::problem(path);
    if (!error.empty())
        return false;
    struct stat st {};
    // Nothing there yet (or nothing reachable): the save itself finds out.
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode))
        return true;
    const char *what = S_ISDIR(st.st_mode)                          ? "a folder"
                       : S_ISFIFO(st.st_mode)                       ? "a FIFO"
                       : S_ISSOCK(st.st_mode)                       ? "a socket"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                                                                    : "something else";
    error = std::string("is ") + what + ", not a regular file";
    return false;
}
