// SPDX-License-Identifier: MIT
#include "regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
// Keeps reads to regular files: problem judges by the path alone, while open takes a descriptor
// first, judges that and hands it to the QFile.
const char *const notAFile = "not a file";
}

std::string RegularFile::problem(const std::string &path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode))
        return {};
    return notAFile;
}

bool RegularFile::open(const std::string &path, QFile &file, std::string &reason)
{
    // Without O_NONBLOCK the open itself would wait on a FIFO.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    struct stat st {};
    // Asked of the descriptor, not the path, so the file judged is the one that gets read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        reason = notAFile;
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Once this succeeds the QFile closes fd; until then it is ours.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        reason = "cannot open: " + file.errorString().toStdString();
        return false;
    }
    return true;
}
