// SPDX-License-Identifier: MIT
// File names that are not UTF-8: refused by name, never written under another.
#include "filename.h"
#include "fileerror.h"
#include "savefixture.h"

#include <QDir>

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

TEST(FileName, Utf8IsToldFromOtherBytes)
{
    struct Case {
        const char *bytes;
        bool utf8;
        const char *shown;
    };
    const Case cases[] = {
        {"", true, ""},
        {"maze.bmp", true, "maze.bmp"},
        {"迷路.bmp", true, "迷路.bmp"},
        {"\xF0\x9F\x98\x80", true, "\xF0\x9F\x98\x80"},       // U+1F600
        {"\xEF\xBF\xBD.bmp", true, "\xEF\xBF\xBD.bmp"},       // U+FFFD itself
        {"\x95.bmp", false, "\\x95.bmp"},                     // Shift_JIS lead byte
        {"a\x82\xA0z", false, "a\\x82\\xA0z"},                // Shift_JIS "あ"
        {"\xC0\xAF", false, "\\xC0\\xAF"},                    // overlong "/"
        {"\xE0\x80\xAF", false, "\\xE0\\x80\\xAF"},           // overlong "/"
        {"\xED\xA0\x80", false, "\\xED\\xA0\\x80"},           // a surrogate
        {"\xF4\x90\x80\x80", false, "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
        {"\xE8\xBF", false, "\\xE8\\xBF"},                    // cut short at the end
        {"\xE8\xBF.bmp", false, "\\xE8\\xBF.bmp"},            // cut short inside
        {"\xFF", false, "\\xFF"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(FileName::isUtf8(c.bytes), c.utf8);
        EXPECT_EQ(FileName::shown(c.bytes), c.shown);
    }
}

class FileNames : public EverySave {
protected:
    // The temporary folder cannot remove names that are not UTF-8 itself.
    void TearDown() override
    {
        for (const char *name : {"\x95.bmp", "\x96"})
            ::remove(path(name).c_str());
    }
    std::string path(const std::string &name) const { return dir.path().toStdString() + "/" + name; }
    // The folder's names as the bytes they are.
    std::vector<std::string> rawNames(const std::string &folder = {}) const
    {
        std::vector<std::string> names;
        if (DIR *d = ::opendir(folder.empty() ? dir.path().toUtf8().constData() : folder.c_str())) {
            while (const dirent *e = ::readdir(d)) {
                const std::string name = e->d_name;
                if (name != "." && name != "..")
                    names.push_back(name);
            }
            ::closedir(d);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(FileNames, TwoNamesThatAreNotUtf8NeverBecomeOne)
{
    for (const auto &[what, save] : saves()) {
        for (const char *name : {"\x95.bmp", "\x96.bmp"}) {
            SCOPED_TRACE(std::string(what) + " " + FileName::shown(name));
            EXPECT_FALSE(save(path(name)));
            EXPECT_EQ(FileError::text(), "the name " + FileName::shown(path(name)) + " is not UTF-8");
        }
    }
    EXPECT_FALSE(roads.saved);
    EXPECT_EQ(rawNames(), std::vector<std::string>());
}

TEST_F(FileNames, AFileWhoseNameIsNotUtf8IsRefusedByEitherName)
{
    // A maze file and a folder named in Shift_JIS, as another program left them.
    ASSERT_TRUE(roads.saveFile(path("plain.bmp")));
    ASSERT_EQ(::rename(path("plain.bmp").c_str(), path("\x95.bmp").c_str()), 0);
    ASSERT_EQ(::mkdir(path("\x96").c_str(), 0700), 0);
    const std::vector<std::string> before = rawNames();

    Tavolix loader;
    // By its own bytes: the path is not UTF-8.
    EXPECT_FALSE(loader.loadFile(path("\x95.bmp")));
    EXPECT_EQ(FileError::text(), "the name " + FileName::shown(path("\x95.bmp")) + " is not UTF-8");
    // By the name a file dialog shows for it, with U+FFFD: not "No such file".
    const std::string shownName = "\xEF\xBF\xBD.bmp";
    const std::string refusal = "the real name of " + shownName + " is not UTF-8; rename it to use it here";
    EXPECT_FALSE(loader.loadFile(path(shownName)));
    EXPECT_EQ(FileError::text(), refusal);
    for (const auto &[what, save] : saves()) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(save(path(shownName)));
        EXPECT_EQ(FileError::text(), refusal);
        EXPECT_FALSE(save(path("\xEF\xBF\xBD/x.bmp")));
        EXPECT_EQ(FileError::text(), "the real name of \xEF\xBF\xBD is not UTF-8; rename it to use it here");
    }
    EXPECT_EQ(rawNames(), before);
    EXPECT_EQ(rawNames(path("\x96")), std::vector<std::string>());

    // A missing name with U+FFFD and no such neighbour is only missing; and a
    // file really named with U+FFFD is written and read like any other.
    EXPECT_FALSE(loader.loadFile(path("\xEF\xBF\xBD-other.bmp")));
    EXPECT_EQ(FileError::text(), "cannot open: No such file or directory");
    ASSERT_TRUE(roads.saveFile(path("\xEF\xBF\xBD-other.bmp"))) << FileError::text();
    ASSERT_TRUE(loader.loadFile(path("\xEF\xBF\xBD-other.bmp"))) << FileError::text();
    EXPECT_EQ(roadsOf(loader), roadsOf(roads));
}

} // namespace
