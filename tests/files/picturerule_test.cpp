// SPDX-License-Identifier: MIT
// Shapes from pictures as people bring them: cut-short files, large photos,
// drawings in outline or in colour, on light or dark ground. The pictures are
// drawn here; the GIFs are written by hand, since Qt writes none.
#include "pictureshape.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// An uncompressed GIF of two colours (black 0, white 1): each pair of
// pixels is a clear code and two 3-bit literal codes, so the code width
// never grows. `trailer` false leaves out the final 0x3B.
QByteArray gifOf(const QImage &picture, bool trailer = true)
{
    const int w = picture.width(), h = picture.height();
    QByteArray gif("GIF89a");
    const auto u16 = [&](int v) {
        gif.append(char(v & 0xFF));
        gif.append(char(v >> 8));
    };
    u16(w);
    u16(h);
    gif.append(char(0x81)); // a global table of 4 entries
    gif.append(char(0));
    gif.append(char(0));
    gif.append(QByteArray("\x00\x00\x00\xff\xff\xff\x00\x00\x00\x00\x00\x00", 12));
    gif.append(char(0x2C));
    u16(0);
    u16(0);
    u16(w);
    u16(h);
    gif.append(char(0));
    gif.append(char(2)); // the least code size
    QByteArray data;
    std::uint32_t bits = 0;
    int count = 0;
    const auto code = [&](std::uint32_t c) {
        bits |= c << count;
        count += 3;
        while (count >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    for (int i = 0; i < w * h; ++i) {
        if (i % 2 == 0)
            code(4);
        code(grey.constScanLine(i / w)[i % w] >= 128 ? 1 : 0);
    }
    code(5);
    if (count > 0)
        data.append(char(bits & 0xFF));
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        gif.append(char(block.size()));
        gif.append(block);
    }
    gif.append(char(0));
    if (trailer)
        gif.append(char(0x3B));
    return gif;
}

QByteArray encoded(const QImage &picture, const char *format)
{
    if (QByteArray(format) == "gif")
        return gifOf(picture);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(picture)) << format << ": " << writer.errorString().toStdString();
    return bytes;
}

int insideCount(const ShapeMask &mask)
{
    return int(std::count(mask.begin(), mask.end(), std::uint8_t(1)));
}

class PictureRule : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::string write(const char *name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName().toStdString();
    }
    ShapeMask shape(const std::string &path, int width, int height, bool invert = false)
    {
        return shapeFromPicture(path, width, height, invert, refusal);
    }
    QTemporaryDir dir;
    PictureRefusal refusal;
};

// White, with a black block over the top-left quarter: on a 20 x 20 grid,
// cells 0-9 of rows 0-9.
QImage quarterBlock()
{
    QImage picture(80, 80, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(0, 0, 40, 40, Qt::black);
    return picture;
}

TEST_F(PictureRule, APictureCutShortIsRefusedInEveryFormat)
{
    const ShapeMask whole = [] {
        ShapeMask m(400, 0);
        for (int y = 0; y < 10; ++y)
            std::fill_n(m.begin() + y * 20, 10, 1);
        return m;
    }();
    for (const char *format : {"png", "jpeg", "gif", "bmp"}) {
        SCOPED_TRACE(format);
        const QByteArray bytes = encoded(quarterBlock(), format);
        ASSERT_GT(bytes.size(), 100);
        EXPECT_EQ(shape(write("whole", bytes), 20, 20), whole) << refusal.english();
        // Cut in the middle of the picture, and only its last two bytes gone
        // (the JPEG's end marker, the GIF's last block end and trailer).
        for (qsizetype kept : {bytes.size() / 2, bytes.size() - 2}) {
            SCOPED_TRACE(kept);
            EXPECT_TRUE(shape(write("cut", bytes.left(kept)), 20, 20).empty());
            EXPECT_EQ(refusal.code, PictureRefusal::CutShort);
            EXPECT_EQ(refusal.english(), "the picture's data ends early: the file is cut short");
            EXPECT_TRUE(refusal.unreadable());
        }
    }
    // A GIF whose image is whole but lacks the trailer byte is whole.
    EXPECT_EQ(shape(write("notrailer.gif", gifOf(quarterBlock(), false)), 20, 20), whole) << refusal.english();
}

TEST_F(PictureRule, ALargePhotoIsReadScaledDown)
{
    // Past Qt's allocation limit when read whole: 8000 x 6000 and 6000 x
    // 6000, black with a white band over the bottom half.
    struct Case {
        const char *format;
        int width, height, gridWidth, gridHeight;
    };
    for (const Case c : {Case{"jpeg", 8000, 6000, 40, 30}, Case{"png", 6000, 6000, 30, 30}}) {
        SCOPED_TRACE(c.format);
        QImage picture(c.width, c.height, QImage::Format_RGB888);
        picture.fill(Qt::white);
        QPainter(&picture).fillRect(0, 0, c.width, c.height / 2, Qt::black);
        const ShapeMask mask = shape(write("big", encoded(picture, c.format)), c.gridWidth, c.gridHeight);
        EXPECT_EQ(refusal.english(), "");
        ShapeMask expected(std::size_t(c.gridWidth * c.gridHeight), 0);
        std::fill_n(expected.begin(), c.gridWidth * c.gridHeight / 2, 1);
        EXPECT_EQ(mask, expected);
    }
}

TEST_F(PictureRule, APhotoTakenOnItsSideIsTurnedUpright)
{
    // Stored 800 x 600 with its top half black and marked to be turned a
    // quarter clockwise: upright it is 600 x 800, its right half black, and
    // takes 30 x 40 cells of a 40 x 40 grid from column 5. Read scaled down,
    // so the scaled size must be the upright one.
    QImage stored(800, 600, QImage::Format_RGB32);
    stored.fill(Qt::white);
    QPainter(&stored).fillRect(0, 0, 800, 300, Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    ASSERT_TRUE(writer.supportsOption(QImageIOHandler::ImageTransformation));
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(stored));
    const ShapeMask mask = shape(write("side.jpg", bytes), 40, 40);
    ASSERT_EQ(refusal.english(), "");
    ShapeMask expected(1600, 0);
    for (int y = 0; y < 40; ++y)
        std::fill_n(expected.begin() + y * 40 + 20, 15, 1);
    EXPECT_EQ(mask, expected);
}

TEST_F(PictureRule, APictureReadOnlyWholePastTheLimitIsRefusedNamingIt)
{
    // A run-length BMP of 12000 x 12000 pixels that ends at once: 72 bytes,
    // and 144 MB to read, which Qt's BMP reader cannot do scaled.
    QByteArray bmp("BM");
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp.append(char(v >> (8 * i) & 0xFF));
    };
    const auto u16 = [&](std::uint32_t v) {
        bmp.append(char(v & 0xFF));
        bmp.append(char(v >> 8));
    };
    u32(72);
    u32(0);
    u32(62);
    u32(40);
    u32(12000);
    u32(12000);
    u16(1);
    u16(8);
    u32(1); // run-length coded, 8 bits a pixel
    u32(2);
    u32(0);
    u32(0);
    u32(2);
    u32(0);
    u32(0x000000);
    u32(0xFFFFFF);
    bmp.append(QByteArray("\x00\x01", 2)); // the end of the picture
    EXPECT_TRUE(shape(write("huge.bmp", bmp), 20, 20).empty());
    EXPECT_EQ(refusal.code, PictureRefusal::TooLarge);
    EXPECT_EQ(refusal.english(),
              "the picture is 12000 x 12000 pixels, more than the 128 MB a picture of its kind may take to read");
}

// A heart as a child draws it, in a 200 x 200 picture.
QPainterPath heart()
{
    QPainterPath path;
    path.moveTo(100, 185);
    path.cubicTo(20, 120, 0, 70, 30, 35);
    path.cubicTo(60, 5, 95, 25, 100, 55);
    path.cubicTo(105, 25, 140, 5, 170, 35);
    path.cubicTo(200, 70, 180, 120, 100, 185);
    return path;
}

QImage drawn(const QPainterPath &path, QColor ink, QColor ground, bool filled, int pen = 4)
{
    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(ground);
    QPainter p(&picture);
    p.setPen(QPen(ink, pen));
    p.setBrush(filled ? QBrush(ink) : Qt::NoBrush);
    p.drawPath(path);
    return picture;
}

TEST_F(PictureRule, AClosedOutlineIsFilledAndAnyColourStandsOutFromItsGround)
{
    QPainterPath circle;
    circle.addEllipse(QRectF(20, 20, 160, 160));
    // The same drawing filled in black on white is the shape each should give.
    struct Case {
        const char *name;
        QPainterPath path;
        QColor ink, ground;
        bool filled;
    };
    const QColor pink(255, 192, 203), white(Qt::white), black(Qt::black), navy(20, 30, 90), yellow(250, 230, 120);
    const Case cases[] = {
        {"black outline heart", heart(), black, white, false},
        {"black outline circle", circle, black, white, false},
        {"pink heart", heart(), pink, white, true},
        {"pink outline heart", heart(), pink, white, false},
        {"white heart on black", heart(), white, black, true},
        {"yellow outline circle on navy", circle, yellow, navy, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QPainterPath &path = c.path;
        // 19 cells a side: no cell edge on the drawings' middle, where a cell
        // would be half covered and tip either way on a rounding.
        const ShapeMask solid = shape(write("solid.png", encoded(drawn(path, black, white, true), "png")), 19, 19);
        ASSERT_EQ(refusal.english(), "");
        ASSERT_GT(insideCount(solid), 150);
        const ShapeMask mask = shape(write("case.png", encoded(drawn(path, c.ink, c.ground, c.filled), "png")), 19, 19);
        ASSERT_EQ(refusal.english(), "");
        EXPECT_EQ(mask, solid);
    }
}

TEST_F(PictureRule, AnOpenOutlineIsNotFilled)
{
    // A circle with a gap at its right: the middle reaches the edge.
    QPainterPath open;
    open.arcMoveTo(QRectF(20, 20, 160, 160), 20);
    open.arcTo(QRectF(20, 20, 160, 160), 20, 320);
    const ShapeMask mask = shape(write("open.png", encoded(drawn(open, Qt::black, Qt::white, false, 24), "png")), 10, 10);
    ASSERT_EQ(refusal.english(), "");
    EXPECT_FALSE(mask[5 * 10 + 5]);
    EXPECT_TRUE(mask[5 * 10 + 1]) << "the line itself, 24 pixels of a 20-pixel cell";
}

TEST_F(PictureRule, InvertedTheGroundIsInside)
{
    const std::string path = write("heart.png", encoded(drawn(heart(), Qt::black, Qt::white, false), "png"));
    const ShapeMask plain = shape(path, 20, 20);
    ASSERT_FALSE(plain.empty());
    const ShapeMask inverted = shape(path, 20, 20, true);
    ASSERT_EQ(refusal.english(), "");
    ASSERT_EQ(inverted.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i)
        EXPECT_NE(plain[i], inverted[i]) << i;
    // Only inside the picture: the grid around it stays outside.
    const ShapeMask wide = shape(path, 40, 20, true);
    EXPECT_FALSE(wide[0]);
    EXPECT_TRUE(wide[10]);

    // A picture that is all figure leaves nothing when inverted, and says so.
    QImage black(40, 40, QImage::Format_RGB32);
    black.fill(Qt::black);
    EXPECT_TRUE(shape(write("black.png", encoded(black, "png")), 10, 10, true).empty());
    EXPECT_EQ(refusal.code, PictureRefusal::NoLightPart);
    EXPECT_FALSE(refusal.unreadable());
}

TEST_F(PictureRule, APictureWithNoContrastOfItsOwnIsJudgedByGrey)
{
    // A photo of a white wall (JPEG noise, no figure) is nothing; a black
    // one is all figure; a grey that is light is nothing either.
    struct Case {
        QColor colour;
        int inside;
        PictureRefusal::Code code;
    };
    for (const Case c : {Case{QColor(250, 250, 250), 0, PictureRefusal::NoDarkPart},
                         Case{QColor(10, 10, 10), 100, PictureRefusal::None},
                         Case{QColor(180, 180, 180), 0, PictureRefusal::NoDarkPart}}) {
        SCOPED_TRACE(c.colour.name().toStdString());
        QImage wall(120, 120, QImage::Format_RGB32);
        wall.fill(c.colour);
        QPainter(&wall).fillRect(40, 40, 40, 40, c.colour.lighter(104));
        EXPECT_EQ(insideCount(shape(write("wall.jpg", encoded(wall, "jpeg")), 10, 10)), c.inside);
        EXPECT_EQ(refusal.code, c.code);
    }
}

} // namespace
