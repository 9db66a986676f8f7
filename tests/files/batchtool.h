// SPDX-License-Identifier: MIT
// The tests that run tavolix-batch as a process, as a script would: a folder
// of their own to run it in, and its files.
#pragma once
#include "../processrun.h"
#include "../qstringprint.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <vector>

using Result = ProcessResult;

// Black discs on white, each given by its centre and radius in pixels: a
// shape picture.
inline void writeDiscs(const QString &path, QSize size, const std::vector<std::array<int, 3>> &discs)
{
    QImage drawn(size, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        for (const auto &[x, y, r] : discs)
            painter.drawEllipse(QPoint(x, y), r, r);
    }
    ASSERT_TRUE(drawn.save(path, "PNG"));
}

class BatchTool : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString at(const char *name) const { return dir.filePath(name); }
    Result run(const QStringList &args, rlim_t fileSizeLimit = RLIM_INFINITY)
    {
        return runProcess(TAVOLIX_BATCH, args, dir.path(), fileSizeLimit);
    }
    // Runs a shell script with the tool as $0, for arguments that a QString
    // cannot carry (bytes that are not UTF-8).
    Result runInShell(const QString &script)
    {
        return runProcess(QStringLiteral("/bin/sh"), {"-c", script, TAVOLIX_BATCH}, dir.path());
    }
    QByteArray bytes(const char *name) const
    {
        QFile f(at(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
};

// The grade and seed told on each line of a run.
struct Told {
    int grade;
    std::string seed;
};
inline std::vector<Told> toldOf(const std::string &out)
{
    std::vector<Told> told;
    for (std::size_t at = out.find(", seed "); at != std::string::npos; at = out.find(", seed ", at + 1)) {
        const std::size_t from = at + 7;
        const std::size_t grade = out.find(", grade ", from) + 8;
        told.push_back({std::stoi(out.substr(grade)), out.substr(from, out.find(',', from) - from)});
    }
    return told;
}
