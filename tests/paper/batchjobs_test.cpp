// SPDX-License-Identifier: MIT
// tavolix-batch grows and draws its mazes in several threads: any --jobs
// writes the same PDF (but for its date), the same maze files and the same
// lines, in order.
#include "../processrun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
// The file with its date and ID, which every run writes anew, masked.
QByteArray masked(const QString &path)
{
    // A file that can't be opened gives an empty array, which the test refuses before it compares
    // anything.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Latin-1 turns each byte into one character and back, so the PDF's binary streams come
    // through the round trip unchanged and only the stamps differ.
    QString text = QString::fromLatin1(file.readAll());
    static const QRegularExpression stamp(R"(/(CreationDate|ModDate) \(D:[^)]*\)|/ID \[[^\]]*\])");
    text.replace(stamp, QStringLiteral("<stamp>"));
    return text.toLatin1();
}

// The lines told, the time each maze took masked.
std::string linesOf(const std::string &out)
{
    // A line holding ", 0.12 s, " becomes ", <time>, "; its other words and the order of the lines
    // are still compared.
    static const QRegularExpression time(R"(, [0-9.]+ s, )");
    return QString::fromStdString(out).replace(time, QStringLiteral(", <time>, ")).toStdString();
}
}

TEST(BatchJobs, AnyNumberOfJobsWritesTheSameBook)
{
    struct Case {
        const char *name;
        QStringList args;
    } cases[] = {
        {"the pages of each maze, then the answers", {"--size", "40x30", "--count", "9"}},
        {"a book of four mazes a page and nine answers",
         {"--size", "30x30", "--count", "13", "--per-page", "4", "--answers-per-page", "9", "--title-page",
          "--paper", "letter", "--title", "Maze"}},
        {"grades rising, and the mazes' files", {"--size", "25x25", "--count", "6", "--ramp", "1-5", "--maze", "m.bmp",
                                                 "--save-roads", "r.maz", "--pages", "answer"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray first;
        std::string firstLines;
        QStringList firstFiles;
        // The run with one job comes first and is the reference for 4 and 3. Each run has a fresh
        // folder, so the file list holds only what that run wrote.
        for (const char *jobs : {"1", "4", "3"}) {
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const ProcessResult r = runProcess(
                TAVOLIX_BATCH, c.args + QStringList{"--seed", "77", "--pdf", "b.pdf", "--jobs", jobs}, dir.path());
            ASSERT_EQ(r.status, 0) << r.err;
            const QByteArray pdf = masked(dir.filePath("b.pdf"));
            ASSERT_FALSE(pdf.isEmpty());
            QStringList files;
            for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
                QFile file(dir.filePath(name));
                EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
                // Name and hash of the contents together tell a missing, extra or changed file.
                // The PDF is hashed in its masked form, since its raw bytes differ with every run;
                // other files are hashed as they are.
                files << name + ' ' + QString::number(qHash(name.endsWith(".pdf") ? pdf : file.readAll()));
            }
            // The masked PDF was just found not to be empty, so an empty reference can only mean
            // the first run.
            if (first.isEmpty()) {
                first = pdf;
                firstLines = linesOf(r.out);
                firstFiles = files;
                continue;
            }
            EXPECT_TRUE(pdf == first) << "--jobs " << jobs << " wrote another PDF";
            EXPECT_EQ(linesOf(r.out), firstLines) << "--jobs " << jobs;
            EXPECT_EQ(files, firstFiles) << "--jobs " << jobs;
        }
    }
}
