// SPDX-License-Identifier: MIT
// Saving over whatever is at the path already: a regular file is replaced, a
// link to a regular file is written through, a descriptor, a FIFO and a
// character device are written straight into, anything else is left alone.
#include "fileerror.h"
#include "savefixture.h"
#include "savetarget.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <thread>

namespace {

class SaveTargets : public EverySave {
protected:
    std::string path(const char *name) const { return dir.filePath(name).toStdString(); }
    // The kind of thing at a path, links not followed (S_IFMT bits), or 0 when nothing is there.
    mode_t kind(const char *name) const
    {
        struct stat st {};
        return ::lstat(path(name).c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
    }
    QStringList entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                                          QDir::Name);
    }
};

TEST_F(SaveTargets, NothingButARegularFileIsReplaced)
{
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path("socket").size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path("socket").c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    ASSERT_EQ(::symlink("fifo", path("to-fifo").c_str()), 0);
    const QStringList before = entries();

    struct Case {
        const char *name;
        const char *reason;
        mode_t kind;
    };
    const Case cases[] = {
        {"fifo", "is a FIFO that no one reads", S_IFIFO},
        {"folder", "is a folder, not a regular file", S_IFDIR},
        {"socket", "is a socket, not a regular file", S_IFSOCK},
        {"to-fifo", "is a FIFO that no one reads", S_IFLNK},
    };
    for (const Case &c : cases) {
        for (const auto &[what, save] : saves()) {
            SCOPED_TRACE(std::string(c.name) + ", " + what);
            EXPECT_FALSE(save(path(c.name)));
            EXPECT_EQ(FileError::text(), c.reason);
            EXPECT_EQ(kind(c.name), c.kind);
        }
    }
    EXPECT_FALSE(roads.saved);
    EXPECT_EQ(entries(), before) << "nothing written beside them either";
    ::close(listener);

    // A character device takes the bytes straight; a disk is never written to.
    for (const auto &[what, save] : saves()) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(save("/dev/null")) << FileError::text();
    }
    struct stat st {};
    if (::stat("/dev/loop0", &st) == 0 && S_ISBLK(st.st_mode)) {
        std::string error;
        EXPECT_FALSE(SaveTarget::check("/dev/loop0", error));
        EXPECT_EQ(error, "is a block device, not a regular file");
    }
}

// A descriptor named in /proc or /dev/fd is written into as it was opened:
// appended to when opened to append, never replaced by a new file.
TEST_F(SaveTargets, ADescriptorByNameIsWrittenIntoItself)
{
    const QByteArray earlier = "an earlier line\n";
    ASSERT_TRUE(writeBytes(dir.filePath("log"), earlier));
    ASSERT_TRUE(writeBytes(dir.filePath("picture.bmp"), QByteArray()));
    ASSERT_TRUE(finished.exportPicture(path("picture.bmp"), true)) << FileError::text();
    const QByteArray picture = readBytes(dir.filePath("picture.bmp"));
    const int fd = ::open(path("log").c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    const std::string number = std::to_string(fd);
    ASSERT_EQ(::symlink(("/proc/self/fd/" + number).c_str(), path("to-log").c_str()), 0);
    const std::string names[] = {"/proc/self/fd/" + number, "/dev/fd/" + number, path("to-log")};
    QByteArray expected = earlier;
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(finished.exportPicture(name, true)) << FileError::text();
        expected += picture;
        EXPECT_EQ(readBytes(dir.filePath("log")), expected);
        EXPECT_EQ(kind("log"), S_IFREG);
    }
    ::close(fd);
    EXPECT_EQ(entries(), QStringList({"log", "picture.bmp", "to-log"}));
}

// A FIFO with a reader gets the bytes as they are written.
TEST_F(SaveTargets, AFifoThatIsReadIsWrittenInto)
{
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    const int reader = ::open(path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    QByteArray got;
    std::thread drain([&] {
        char buffer[4096];
        // Five seconds at most, should the save never come.
        for (int wait = 0; wait < 5000;) {
            const ssize_t n = ::read(reader, buffer, sizeof buffer);
            if (n > 0)
                got.append(buffer, n);
            else if (n == 0 && !got.isEmpty())
                break;
            else {
                ::usleep(1000);
                ++wait;
            }
        }
    });
    ASSERT_TRUE(roads.saveFile(path("fifo"))) << FileError::text();
    drain.join();
    ::close(reader);
    ASSERT_TRUE(roads.saveFile(path("roads.bmp")));
    EXPECT_EQ(got, readBytes(dir.filePath("roads.bmp")));
    EXPECT_EQ(kind("fifo"), S_IFIFO);
}

TEST_F(SaveTargets, ALinkToARegularFileIsWrittenThrough)
{
    ASSERT_TRUE(writeBytes(dir.filePath("real.bmp"), "the user's old roads"));
    ASSERT_EQ(::symlink("real.bmp", path("link.bmp").c_str()), 0);
    ASSERT_EQ(::symlink("made.bmp", path("ahead.bmp").c_str()), 0);
    ASSERT_TRUE(roads.saveFile(path("link.bmp"))) << FileError::text();
    ASSERT_TRUE(roads.saveFile(path("ahead.bmp"))) << FileError::text();
    EXPECT_EQ(kind("link.bmp"), S_IFLNK);
    EXPECT_EQ(kind("ahead.bmp"), S_IFLNK);
    for (const char *name : {"real.bmp", "made.bmp"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(kind(name), S_IFREG);
        Tavolix loaded;
        ASSERT_TRUE(loaded.loadFile(path(name))) << FileError::text();
        EXPECT_EQ(roadsOf(loaded), roadsOf(roads));
    }
    ASSERT_TRUE(finished.exportPicture(path("link.bmp"), true)) << FileError::text();
    EXPECT_EQ(kind("link.bmp"), S_IFLNK);
    EXPECT_EQ(QFileInfo(dir.filePath("real.bmp")).size(), 118 + 28 * 51);
}

} // namespace
