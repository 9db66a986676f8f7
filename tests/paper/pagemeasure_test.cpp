// SPDX-License-Identifier: MIT
// A preset maze measured on its page as a user would: the PDF rendered by
// poppler at 254 dots an inch (ten pixels a millimetre) and the maze's frame
// found in the pixels, through every way a page is made.
#include "pagecheck.h"
#include "pagesequence.h"
#include "pdfbook.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

#ifdef TAVOLIX_BATCH
#include "../processrun.h"
#endif

namespace {
constexpr int dotsPerInch = 254;

bool dark(QRgb c)
{
    return qRed(c) + qGreen(c) + qBlue(c) < 384;
}

// The frame of the maze: the outermost rows and columns of the page that
// hold a dark run of at least minRun pixels. A title's letters have no such
// runs; the frame's four sides do.
struct Measured {
    int left = -1, top = -1, right = -1, bottom = -1;
    int inkAbove = 0; // dark pixels above the frame
    int inkAboveTop = -1; // the first row that holds them
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

Measured measure(const QImage &page, int minRun)
{
    Measured m;
    const int w = page.width(), h = page.height();
    std::vector<char> ink(std::size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(page.constScanLine(y));
        for (int x = 0; x < w; ++x)
            ink[std::size_t(y) * w + x] = dark(row[x]);
    }
    const auto longestRun = [&](int count, int first, std::size_t step) {
        int longest = 0, run = 0;
        for (int k = 0; k < count; ++k) {
            run = ink[first + k * step] ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    };
    for (int y = 0; y < h; ++y)
        if (longestRun(w, y * w, 1) >= minRun) {
            m.top = m.top < 0 ? y : m.top;
            m.bottom = y;
        }
    for (int x = 0; x < w; ++x)
        if (longestRun(h, x, std::size_t(w)) >= minRun) {
            m.left = m.left < 0 ? x : m.left;
            m.right = x;
        }
    for (int y = 0; y < m.top; ++y)
        for (int x = 0; x < w; ++x)
            if (ink[std::size_t(y) * w + x]) {
                m.inkAboveTop = m.inkAboveTop < 0 ? y : m.inkAboveTop;
                ++m.inkAbove;
            }
    return m;
}

class PageMeasure : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        makeFinishedMaze(maze, 257, 170, 3);
    }
    QString at(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    Tavolix maze;
};

TEST_F(PageMeasure, APresetMazeIsOneMillimetreACellWithOrWithoutATitleWhateverMakesThePage)
{
    // Each way of making the page writes the A4 preset's maze page to a file.
    struct Maker {
        const char *name;
        std::function<bool(const QString &path, const QString &title)> write;
    };
    const std::vector<Maker> makers = {
        {"PDF of the program",
         [&](const QString &path, const QString &title) {
             PdfBook book(path.toStdString());
             return book.addPage(maze, Paper::Auto, Orientation::Auto, false, title) && book.finish();
         }},
        {"printer",
         [&](const QString &path, const QString &title) {
             QPdfWriter writer(path);
             writer.setResolution(1200);
             PageSequence pages(writer);
             return pages.addPage(maze, Paper::Auto, Orientation::Auto, false, title);
         }},
#ifdef TAVOLIX_BATCH
        {"tavolix-batch",
         [&](const QString &path, const QString &title) {
             QStringList args = {"--size", "257x170", "--seed", "3", "--pages", "maze", "--pdf", path};
             if (!title.isEmpty())
                 args << "--title" << title;
             return runProcess(TAVOLIX_BATCH, args, dir.path()).status == 0;
         }},
#endif
    };
    for (const Maker &maker : makers) {
        for (const QString &title : {QString(), QStringLiteral("森の迷路")}) {
            SCOPED_TRACE(std::string(maker.name) + (title.isEmpty() ? ", no title" : ", a title"));
            const QString path = at(QStringLiteral("page-%1.pdf").arg(title.size()));
            ASSERT_TRUE(maker.write(path, title));
            const QList<QImage> pages = pdfPages(path, dotsPerInch);
            ASSERT_EQ(pages.size(), 1);
            // A4 landscape, 10 pixels a millimetre (poppler rounds the page's points up).
            ASSERT_NEAR(pages[0].width(), 2970, 1);
            ASSERT_NEAR(pages[0].height(), 2100, 1);
            const Measured m = measure(pages[0], 1000);
            // The frame's middle lines are 257 x 170 mm apart from the margin's
            // corner (20, 20) mm, and each wall is 0.2 mm thick: 2572 x 1702 pixels.
            EXPECT_NEAR(m.left, 199, 1);
            EXPECT_NEAR(m.top, 199, 1);
            EXPECT_NEAR(m.width(), 2572, 1);
            EXPECT_NEAR(m.height(), 1702, 1);
            if (title.isEmpty()) {
                EXPECT_EQ(m.inkAbove, 0);
            } else {
                // The title's letters stand in the top margin, in their line
                // from 10 mm down (under the first third of the margin).
                EXPECT_GT(m.inkAbove, 1000);
                EXPECT_GE(m.inkAboveTop, 95);
            }
        }
    }
}

TEST_F(PageMeasure, TrueSizeOnBiggerPaperIsOneMillimetreACellCentred)
{
    // The A4 preset on A3, at true size through the PDF of the program and
    // through tavolix-batch, and fitted for contrast.
    struct Maker {
        const char *name;
        std::function<bool(const QString &path)> write;
        double cell; // mm
    };
    const std::vector<Maker> makers = {
        {"PDF of the program, true size",
         [&](const QString &path) {
             PdfBook book(path.toStdString());
             return book.addPage(maze, Paper::A3, Orientation::Auto, false, "迷路", PaperScale::True) &&
                    book.finish();
         },
         1.0},
        {"PDF of the program, fitted",
         [&](const QString &path) {
             PdfBook book(path.toStdString());
             return book.addPage(maze, Paper::A3, Orientation::Auto, false, "迷路") && book.finish();
         },
         380.0 / 257},
#ifdef TAVOLIX_BATCH
        {"tavolix-batch --scale true",
         [&](const QString &path) {
             return runProcess(TAVOLIX_BATCH,
                               {"--size", "257x170", "--seed", "3", "--pages", "maze", "--paper", "a3", "--scale",
                                "true", "--title", "迷路", "--pdf", path},
                               dir.path())
                        .status == 0;
         },
         1.0},
#endif
    };
    for (const Maker &maker : makers) {
        SCOPED_TRACE(maker.name);
        const QString path = at(QStringLiteral("a3.pdf"));
        ASSERT_TRUE(maker.write(path));
        const QList<QImage> pages = pdfPages(path, dotsPerInch);
        ASSERT_EQ(pages.size(), 1);
        // A3 landscape: Qt states it as 1191 x 842 points, which poppler rounds up.
        ASSERT_NEAR(pages[0].width(), 4200, 2);
        ASSERT_NEAR(pages[0].height(), 2970, 2);
        const Measured m = measure(pages[0], 1000);
        // Centred on the page, walls 0.2 mm thick: (420 - 257 c - 0.2) / 2 mm from the left.
        const double width = 257 * maker.cell + 0.2, height = 170 * maker.cell + 0.2;
        EXPECT_NEAR(m.width(), 10 * width, 1.5);
        EXPECT_NEAR(m.height(), 10 * height, 1.5);
        EXPECT_NEAR(m.left, 10 * (420 - width) / 2, 1.5);
        EXPECT_NEAR(m.top, 10 * (297 - height) / 2, 1.5);
        EXPECT_GT(m.inkAbove, 1000) << "the title";
    }

    // A maze the paper cannot hold at 1 mm a cell is refused, with the reason.
    Tavolix wide;
    makeFinishedMaze(wide, 300, 300, 1);
    PdfBook book(at("refused.pdf").toStdString());
    EXPECT_FALSE(book.addPage(wide, Paper::A4, Orientation::Auto, false, QString(), PaperScale::True));
    EXPECT_EQ(book.error(), "at 1 mm a cell a 300 x 300 maze does not fit portrait A4, which has room for 170 x 257 cells");
    EXPECT_FALSE(book.finish());
    EXPECT_FALSE(QFile::exists(at("refused.pdf")));
}
}
