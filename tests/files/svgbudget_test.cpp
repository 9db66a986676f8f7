// SPDX-License-Identifier: MIT
// An SVG that passes the checks is drawn by the renderer process within a
// time and memory budget: past the clock, its processor time or its memory
// it is stopped and the picture refused with the reason. Part of
// shape_tests, whose main runs the QGuiApplication.
#include "pictureshape.h"
#include "slowsvg.h"
#include "svgsource.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SvgBudget : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::string path(const char *name) const { return dir.filePath(name).toStdString(); }
    void write(const char *name, const QByteArray &bytes) const
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QTemporaryDir dir;
};

TEST_F(SvgBudget, ADrawingPastTheClockIsStoppedAndRefused)
{
    // Before the renderer process this drew for 12 s or more and gave its shape.
    write("slow.svg", crossingPathSvg(20000));
    std::string reason;
    QElapsedTimer clock;
    clock.start();
    const ShapeMask mask = shapeFromPicture(path("slow.svg"), 400, 400, reason);
    const qint64 took = clock.elapsed();
    EXPECT_TRUE(mask.empty());
    EXPECT_EQ(reason, "the SVG picture was not drawn within 3 s");
    // The 3 s of the budget and a generous margin for a busy machine.
    EXPECT_LT(took, 10000) << "refused after " << took << " ms";
}

// A picture of `count` black 5000 x 5000 pictures held inline: each one,
// once read, takes 100 MB (Qt reads none over 128 MB).
QByteArray heavyImages(int count)
{
    QImage black(5000, 5000, QImage::Format_RGB32);
    black.fill(Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(black.save(&buffer, "PNG", 0));
    QByteArray body;
    for (int i = 0; i < count; ++i)
        body += R"(<image x="30" y="30" width="40" height="40" xlink:href="data:image/png;base64,)" +
                png.toBase64() + "\"/>";
    return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
           R"(width="100" height="100">)" +
           body + "</svg>";
}

TEST_F(SvgBudget, ARendererPastItsLimitsIsStoppedAndRefused)
{
    SvgRenderChild::Budget processor;
    processor.wallMilliseconds = 60000;
    processor.cpuSeconds = 1;
    // Memory alone: on a busy machine the pictures' decoding may take longer
    // than the usual clock, which would stop it for another reason.
    SvgRenderChild::Budget memory;
    memory.wallMilliseconds = 60000;
    memory.cpuSeconds = 60;
    SvgRenderChild::Budget tiny;
    tiny.addressSpaceBytes = 16ll << 20;
    struct Case {
        const char *name;
        QByteArray document;
        SvgRenderChild::Budget budget;
        PictureRefusal::Code code;
        std::string reason;
    };
    const Case cases[] = {
        // Killed by its processor time long before the clock's minute.
        {"processor", crossingPathSvg(20000), processor, PictureRefusal::SvgOverLimits,
         "drawing the SVG picture went past its limits (1024 MB of memory, 1 s of processor time) and was stopped"},
        // Twelve pictures of 100 MB each do not fit in the usual 1 GiB
        // (1.2 GB when drawn unbounded): those past it are not drawn.
        {"memory", heavyImages(12), memory, PictureRefusal::SvgPictureLeftOut,
         "a picture embedded in the SVG picture cannot be drawn: it is damaged, or past the 1024 MB of memory "
         "the drawing may take"},
        // With 16 MB the renderer cannot even start.
        {"no room to start", crossingPathSvg(10), tiny, PictureRefusal::RendererFailed, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SvgSource svg;
        ASSERT_TRUE(svg.take(c.document)) << svg.error();
        PictureRefusal refusal;
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(svg.fitted(400, 400, refusal, c.budget).isNull());
        EXPECT_LT(clock.elapsed(), 30000);
        EXPECT_EQ(refusal.code, c.code) << refusal.english();
        if (!c.reason.empty()) {
            EXPECT_EQ(refusal.english(), c.reason);
        }
    }
}

TEST_F(SvgBudget, APictureWithinTheBudgetComesBackAtTheSizeAsked)
{
    // The renderer's reply, read back: the picture fitted into the box,
    // keeping its aspect ratio.
    SvgSource svg;
    ASSERT_TRUE(svg.take(R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)"
                         R"(<rect width="100" height="100" fill="black"/></svg>)"));
    PictureRefusal refusal;
    const QImage picture = svg.fitted(60, 60, refusal);
    ASSERT_FALSE(picture.isNull()) << refusal.english();
    EXPECT_EQ(picture.size(), QSize(60, 30));
    EXPECT_EQ(picture.pixel(10, 15), 0xFF000000u) << "the black left half";
    EXPECT_EQ(qAlpha(picture.pixel(50, 15)), 0) << "the clear right half";
}

} // namespace
