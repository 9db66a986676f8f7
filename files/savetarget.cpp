// SPDX-License-Identifier: MIT
#include "savetarget.h"

#include "filename.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
// The descriptor that dir/name stands for, when dir is this process's folder
// of descriptors (/proc/<pid>/fd, or a thread's under /proc/<pid>/task);
// else -1.
int descriptorOf(const std::string &dir, const std::string &name)
{
    if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(dir.c_str(), nullptr), &std::free);
    if (!real)
        return -1;
    const std::string folder = real.get();
    const std::string own = "/proc/" + std::to_string(::getpid());
    const bool ofThis = folder == own + "/fd" ||
                        (folder.rfind(own + "/task/", 0) == 0 && folder.size() > 3 &&
                         folder.compare(folder.size() - 3, 3, "/fd") == 0);
    return ofThis ? std::atoi(name.c_str()) : -1;
}

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string nameOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}

SaveTarget::Way SaveTarget::wayOf(const std::string &path, int &fd, std::string &error)
{
    error = FileName::problem(path);
    if (!error.empty())
        return Way::refuse;
    // The links are followed one at a time: a descriptor's own name in
    // /proc is itself a link, to the file it has open, and following it
    // would open that file afresh, at its start and without its flags.
    std::string at = path;
    for (int depth = 0; depth < 40; ++depth) {
        fd = descriptorOf(folderOf(at), nameOf(at));
        if (fd >= 0)
            return Way::descriptor;
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            break;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(at.c_str(), target, sizeof target - 1);
        if (n <= 0)
            break;
        target[n] = '\0';
        at = target[0] == '/' ? std::string(target) : folderOf(at) + "/" + target;
    }
    struct stat st {};
    // Nothing there yet (or nothing reachable): the save itself finds out.
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode))
        return Way::replace;
    if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))
        return Way::device;
    const char *what = S_ISDIR(st.st_mode)    ? "a folder"
                       : S_ISSOCK(st.st_mode) ? "a socket"
                       : S_ISBLK(st.st_mode)  ? "a block device"
                                              : "something else";
    error = std::string("is ") + what + ", not a regular file";
    return Way::refuse;
}

bool SaveTarget::check(const std::string &path, std::string &error)
{
    int fd = -1;
    return wayOf(path, fd, error) != Way::refuse;
}

SaveTarget::SaveTarget(const std::string &path) : given(path) {}

SaveTarget::~SaveTarget() = default;

bool SaveTarget::open(std::string &error)
{
    int fd = -1;
    const Way way = wayOf(given, fd, error);
    if (way == Way::refuse)
        return false;
    if (way == Way::replace) {
        replacing = std::make_unique<QSaveFile>(QString::fromStdString(given));
        if (replacing->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return true;
        error = "cannot create: " + replacing->errorString().toStdString();
        replacing.reset();
        return false;
    }
    int own = -1;
    if (way == Way::descriptor) {
        // A copy of the descriptor: the same open file, its offset and its append flag.
        own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (own < 0) {
            error = "cannot write to descriptor " + std::to_string(fd) + ": " + std::strerror(errno);
            return false;
        }
    } else {
        // Opened without waiting: a FIFO that no one reads would hold the save for ever.
        own = ::open(given.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (own < 0) {
            error = errno == ENXIO ? std::string("is a FIFO that no one reads")
                                   : "cannot open: " + std::string(std::strerror(errno));
            return false;
        }
        const int flags = ::fcntl(own, F_GETFL);
        if (flags >= 0)
            ::fcntl(own, F_SETFL, flags & ~O_NONBLOCK);
    }
    direct = std::make_unique<QFile>();
    if (!direct->open(own, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        error = "cannot write: " + direct->errorString().toStdString();
        ::close(own);
        direct.reset();
        return false;
    }
    return true;
}

QFileDevice &SaveTarget::device()
{
    if (replacing)
        return *replacing;
    return *direct;
}

bool SaveTarget::commit(std::string &error)
{
    if (replacing) {
        if (replacing->commit())
            return true;
        error = "cannot write: " + replacing->errorString().toStdString();
        return false;
    }
    if (!direct)
        return false;
    const bool ok = direct->error() == QFileDevice::NoError;
    if (!ok)
        error = "cannot write: " + direct->errorString().toStdString();
    direct->close();
    return ok;
}

void SaveTarget::cancel()
{
    if (replacing)
        replacing->cancelWriting();
    if (direct)
        direct->close();
}
