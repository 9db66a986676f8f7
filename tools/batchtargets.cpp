// SPDX-License-Identifier: MIT
#include "batchtargets.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

#include <cstdlib>
#include <iterator>
#include <memory>
#include <unordered_map>

namespace {
// What tells one file from another. A file that is there: its device and
// inode. A name with nothing behind it yet: the real path of its folder and
// the name, after the symbolic links that a save writes through.
class FileKeys {
public:
    std::string of(const std::string &path)
    {
        // One call for a name with nothing behind it, the most common output.
        struct stat st {};
        const bool entry = ::lstat(path.c_str(), &st) == 0;
        const bool link = entry && S_ISLNK(st.st_mode);
        const bool there = entry && (!link || ::stat(path.c_str(), &st) == 0);
        // Begun with its kind and then added to: a string literal joined to a
        // std::string draws a false -Wrestrict from GCC 12.
        std::string key(1, there ? 'i' : 'p');
        if (there)
            return key.append(std::to_string(st.st_dev)).append(":").append(std::to_string(st.st_ino));
        std::string target = path;
        if (link) {
            QFileInfo chain(QString::fromStdString(path));
            for (int depth = 0; depth < 40 && chain.isSymLink(); ++depth)
                chain.setFile(chain.symLinkTarget());
            target = chain.filePath().toStdString();
        }
        const std::size_t slash = target.rfind('/');
        if (slash == std::string::npos)
            return key.append(folder(".")).append(target);
        return key.append(folder(slash == 0 ? "/" : target.substr(0, slash))).append(target, slash + 1);
    }

private:
    // A short stand-in for the folder's real path: every numbered name of an
    // output is in the same folder, and --count may make a hundred thousand.
    std::string folder(const std::string &given)
    {
        const auto known = givenFolders.find(given);
        if (known != givenFolders.end())
            return known->second;
        std::string real;
        const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(given.c_str(), nullptr), &std::free);
        if (resolved)
            real = resolved.get();
        else // A folder that is not there: the writes fail before any replaces a file.
            real = QDir::cleanPath(QDir::current().absoluteFilePath(QString::fromStdString(given))).toStdString();
        const std::string &shortName = realFolders.emplace(real, std::to_string(realFolders.size()) + "/").first->second;
        return givenFolders.emplace(given, shortName).first->second;
    }

    std::unordered_map<std::string, std::string> givenFolders, realFolders;
};
}

bool BatchTargets::check(const BatchOptions &options, std::string &error)
{
    struct Target {
        const char *option;
        const std::string &given;
        bool numbered;
    };
    const bool several = options.count > 1;
    // The files read first: what they are found to share a file with would replace them.
    const Target targets[] = {
        {"roads", options.roads, false},          {"shape", options.shape, false},
        {"save-roads", options.saveRoads, several},
        {"maze", options.mazePicture, several},   {"answer", options.answerPicture, several},
        {"pdf", options.pdf, false},              {"svg", options.svg, several},
        {"answer-svg", options.answerSvg, several},
        {"graph", options.graph, several},        {"png", options.png, several},
        {"answer-png", options.answerPng, several},
    };
    constexpr int roads = 0, shape = 1, saveRoads = 2;
    const auto read = [](int target) { return target == roads || target == shape; };
    struct Use {
        int target;
        int n; // the maze of a numbered output
    };
    const auto path = [&](const Use &use) {
        const Target &t = targets[use.target];
        return t.numbered ? BatchOptions::numberedPath(t.given, use.n) : t.given;
    };
    const auto named = [&](const Use &use) {
        const Target &t = targets[use.target];
        std::string text = std::string("--") + t.option + " " + t.given;
        if (t.numbered)
            text += " (maze " + std::to_string(use.n) + ": " + path(use) + ")";
        return text;
    };

    FileKeys keys;
    std::unordered_map<std::string, Use> users;
    for (int t = 0; t < int(std::size(targets)); ++t) {
        if (targets[t].given.empty())
            continue;
        for (int n = 1; n <= (targets[t].numbered ? options.count : 1); ++n) {
            const Use use{t, n};
            const auto [at, added] = users.emplace(keys.of(path(use)), use);
            if (added)
                continue;
            const Use &first = at->second;
            if ((first.target == roads && t == saveRoads) || (read(first.target) && read(t)))
                continue;
            error = read(first.target)
                        ? named(use) + " would replace " + named(first) +
                              (first.target == roads ? ", the roads it starts from" : ", the picture of its shape")
                        : named(first) + " and " + named(use) + " are the same file: one would replace the other";
            return false;
        }
    }
    return true;
}
