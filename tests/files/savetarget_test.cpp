// SPDX-License-Identifier: MIT
// Saving over whatever is at the path already: a regular file is replaced,
// anything else is left alone, and a link to a regular file is written through.
#include "fileerror.h"
#include "savefixture.h"
#include "savetarget.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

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

TEST_F(SaveTargets, OnlyARegularFileIsWrittenOver)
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
        {"fifo", "is a FIFO, not a regular file", S_IFIFO},
        {"folder", "is a folder, not a regular file", S_IFDIR},
        {"socket", "is a socket, not a regular file", S_IFSOCK},
        {"to-fifo", "is a FIFO, not a regular file", S_IFLNK},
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

    // A device is never written to, here only asked about.
    std::string error;
    EXPECT_FALSE(SaveTarget::check("/dev/null", error));
    EXPECT_EQ(error, "is a device, not a regular file");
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
