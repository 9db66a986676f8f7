// SPDX-License-Identifier: MIT
#pragma once
#include <QFile>
#include <QSaveFile>

#include <memory>
#include <string>

// Where every save writes (the maze file, the maze pictures, the pages): the
// one place that decides how a path is written.
//   A regular file, or nothing yet: a new file replaces it once complete
//   (QSaveFile), so a failed save leaves the old one whole. A symbolic link
//   is followed, and one that points nowhere yet is written through.
//   A descriptor of this process by name (/dev/stdout, /dev/fd/N,
//   /proc/self/fd/N, or a link to one): written into that descriptor itself,
//   at its own offset and flags, so that a shell's ">> log" is appended to
//   and never replaced by a file of its own.
//   A FIFO or a character device: written straight into it; a FIFO that no
//   one reads is refused rather than waited on.
//   A folder, a socket, a block device: refused with the reason.
class SaveTarget {
public:
    explicit SaveTarget(const std::string &path);
    ~SaveTarget();
    SaveTarget(const SaveTarget &) = delete;
    SaveTarget &operator=(const SaveTarget &) = delete;

    // Checks the UTF-8 path and opens it for writing, unbuffered (a write
    // that failed only in a buffer would not be seen). False with a reason.
    bool open(std::string &error);
    // The open output; valid after open succeeded.
    QFileDevice &device();
    // Completes the output: a replacing file put in place. False with a reason.
    bool commit(std::string &error);
    // Gives up: a replacing file is thrown away, the old one stays.
    void cancel();
    // Written straight into what is there, with no file replaced.
    bool straight() const { return direct != nullptr; }
    const std::string &path() const { return given; }

    // The check of open alone, opening nothing: false with a reason when the
    // path must not be written.
    static bool check(const std::string &path, std::string &error);

private:
    enum class Way { replace, descriptor, device, refuse };
    // How the path is written; the descriptor's number for Way::descriptor.
    static Way wayOf(const std::string &path, int &fd, std::string &error);

    std::string given;
    std::unique_ptr<QSaveFile> replacing;
    std::unique_ptr<QFile> direct;
};
