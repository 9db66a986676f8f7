// SPDX-License-Identifier: MIT
// The checked output: every byte reaches the file in order, small writes
// held back when asked and passed on together, and a write that does not go
// through told, held or not.
#include "checkedoutput.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace {
// A file that counts the writes it is given and takes no more than `room` bytes.
class CountedFile : public QFile {
public:
    using QFile::QFile;
    int writes = 0;
    qint64 room = -1; // -1: no end

protected:
    qint64 writeData(const char *data, qint64 length) override
    {
        ++writes;
        if (room >= 0)
            length = std::min(length, room);
        const qint64 written = length > 0 ? QFile::writeData(data, length) : 0;
        if (room >= 0 && written > 0)
            room -= written;
        return written;
    }
};

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unread>");
}
}

TEST(CheckedOutputTest, SmallWritesHeldBackReachTheFileTogetherAndInOrder)
{
    // Twenty writes of 7 bytes, one of 100 (more than is held), three of 7.
    QList<QByteArray> pieces;
    for (int i = 0; i < 24; ++i)
        pieces << (i == 20 ? QByteArray(100, 'L') : QByteArray(7, char('a' + i)));
    const QByteArray whole = pieces.join();
    const struct Case {
        qsizetype held;
        int writesBeforeFlush; // the file's writes once every piece is written
        int writesAfterFlush;
    } cases[] = {
        {0, 24, 24},  // each write at once
        {32, 6, 7},   // four pieces a write, five times; the long one; the last three at flush
        {1024, 0, 1}, // all at flush
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.held);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        CountedFile file(dir.filePath("out"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        CheckedOutput output(file, c.held);
        for (const QByteArray &piece : pieces)
            EXPECT_EQ(output.write(piece), piece.size());
        EXPECT_EQ(file.writes, c.writesBeforeFlush);
        EXPECT_TRUE(output.flush());
        EXPECT_EQ(file.writes, c.writesAfterFlush);
        EXPECT_TRUE(output.flush()); // nothing more to pass on
        EXPECT_EQ(file.writes, c.writesAfterFlush);
        EXPECT_FALSE(output.failed());
        EXPECT_EQ(contentOf(file.fileName()), whole);
    }
}

TEST(CheckedOutputTest, WhatIsStillHeldReachesTheFileWhenTheOutputGoes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CountedFile file(dir.filePath("out"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    {
        CheckedOutput output(file, 1024);
        output.write("held");
        EXPECT_EQ(file.writes, 0);
    }
    EXPECT_EQ(contentOf(file.fileName()), "held");
}

TEST(CheckedOutputTest, AWriteThatStopsShortIsToldHeldOrNot)
{
    for (const qsizetype held : {qsizetype(0), qsizetype(64)}) {
        SCOPED_TRACE(held);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        CountedFile file(dir.filePath("out"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        file.room = 50;
        CheckedOutput output(file, held);
        // 100 bytes in writes of 10: the file takes the first 50.
        for (int i = 0; i < 10; ++i)
            output.write(QByteArray(10, 'x'));
        EXPECT_FALSE(output.flush());
        EXPECT_TRUE(output.failed());
        EXPECT_EQ(output.error(), "cannot write: the file took no more data");
        // Nothing more is passed on once a write failed.
        const int writes = file.writes;
        EXPECT_EQ(output.write("more"), -1);
        EXPECT_FALSE(output.flush());
        EXPECT_EQ(file.writes, writes);
        EXPECT_EQ(contentOf(file.fileName()), QByteArray(50, 'x'));
    }
}
