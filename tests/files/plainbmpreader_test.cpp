// SPDX-License-Identifier: MIT
// Plain uncompressed BMPs are read straight from their bytes; every other BMP
// goes through the decoder. Both ways must tell dark from light alike for
// every pixel, so the same file loads the same roads either way.
#include "bmpbytes.h"
#include "bmpheader.h"
#include "fileerror.h"
#include "mazetesting.h"
#include "roadpicture.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>

namespace {

// The sixteen colours of our own writer, and colours on either side of the
// darkness line (red + green + blue below 384 is dark).
const std::vector<QRgb> standardTable = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),     qRgb(0, 128, 0),     qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128),   qRgb(0, 128, 128),   qRgb(128, 128, 128),
    qRgb(192, 192, 192), qRgb(255, 0, 0),     qRgb(0, 255, 0),     qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255),   qRgb(0, 255, 255),   qRgb(255, 255, 255),
};
const std::vector<QRgb> nearTheLine = {
    qRgb(127, 127, 127), qRgb(128, 128, 128), qRgb(200, 100, 83), qRgb(200, 100, 84),
    qRgb(0, 0, 200),     qRgb(255, 255, 0),   qRgb(255, 0, 0),    qRgb(255, 255, 255),
};

// A plain BMP (40-byte header, no compression) with random pixels: palette
// indices from the whole range the depth allows (so also beyond a short
// table), random bytes in the row padding, in the fourth byte of palette
// entries and of 32-bit pixels, and gap bytes between table and pixels.
struct Plain {
    const char *name;
    int width, height, bitsPerPixel;
    bool topDown;
    std::vector<QRgb> table; // written as it is; the header counts its entries
    bool countZero;          // the header's colour count 0: the full table implied
    int gap;
};

void put(QByteArray &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

QByteArray plainFile(const Plain &p, std::mt19937 &random)
{
    const auto byte = [&] { return char(random() & 0xFF); };
    const int stride = ((p.width * p.bitsPerPixel + 31) / 32) * 4;
    const std::uint32_t offset = std::uint32_t(54 + 4 * p.table.size() + std::size_t(p.gap));
    QByteArray out("BM");
    put(out, offset + std::uint32_t(stride * p.height), 4);
    put(out, 0, 4);
    put(out, offset, 4);
    put(out, 40, 4);
    put(out, std::uint32_t(p.width), 4);
    put(out, std::uint32_t(p.topDown ? -p.height : p.height), 4);
    put(out, 1, 2);
    put(out, std::uint32_t(p.bitsPerPixel), 2);
    put(out, 0, 4);
    put(out, std::uint32_t(stride * p.height), 4);
    put(out, 2835, 4);
    put(out, 2835, 4);
    put(out, p.countZero ? 0 : std::uint32_t(p.table.size()), 4);
    put(out, 0, 4);
    for (QRgb c : p.table) {
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append(byte());
    }
    for (int i = 0; i < p.gap; ++i)
        out.append(byte());
    for (int i = 0; i < stride * p.height; ++i)
        out.append(byte());
    if (p.bitsPerPixel >= 24) {
        // Mostly colours near the line, so that both sides of it are common.
        char *pixels = out.data() + offset;
        const int size = p.bitsPerPixel / 8;
        for (int row = 0; row < p.height; ++row) {
            for (int x = 0; x < p.width; ++x) {
                if (random() % 4 == 0)
                    continue;
                const QRgb c = nearTheLine[random() % nearTheLine.size()];
                char *at = pixels + row * stride + x * size;
                at[0] = char(qBlue(c));
                at[1] = char(qGreen(c));
                at[2] = char(qRed(c));
            }
        }
    }
    return out;
}

// Every pixel of every row, both columns parities, through both pictures:
// dark or light, and the cell mark its colour makes.
void expectSameDarkness(const RoadPicture &plain, const RoadPicture &decoded)
{
    ASSERT_EQ(plain.width(), decoded.width());
    ASSERT_EQ(plain.height(), decoded.height());
    const int w = plain.width();
    int dark = 0, light = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int firstX = 0; firstX < 2; ++firstX) {
            // Past the last pixel of the row both must leave the marker 7.
            std::vector<std::uint8_t> a(std::size_t(w) / 2 + 2, 7), b(std::size_t(w) / 2 + 2, 7);
            plain.darkEveryOther(y, firstX, a.data());
            decoded.darkEveryOther(y, firstX, b.data());
            ASSERT_EQ(a, b) << "row " << y << ", from column " << firstX;
            for (std::uint8_t v : a) {
                dark += v == 1;
                light += v == 0;
            }
            std::vector<std::uint8_t> marksA(a.size(), 7), marksB(a.size(), 7);
            plain.marksEveryOther(y, firstX, marksA.data());
            decoded.marksEveryOther(y, firstX, marksB.data());
            ASSERT_EQ(marksA, marksB) << "marks of row " << y << ", from column " << firstX;
        }
    }
    EXPECT_EQ(dark + light, w * plain.height());
}

TEST(PlainBmpReader, EveryPixelAsTheDecoderSeesIt)
{
    std::vector<QRgb> full256;
    for (int i = 0; i < 256; ++i)
        full256.push_back(qRgb(i, (i * 7) & 0xFF, (i * 13) & 0xFF));
    const Plain cases[] = {
        {"4 bits, our writer's table", 70, 30, 4, false, standardTable, false, 0},
        {"4 bits, top-down, odd width", 67, 31, 4, true, standardTable, false, 0},
        {"4 bits, table implied by a count of 0", 65, 13, 4, false, standardTable, true, 0},
        {"4 bits, 3 entries: values beyond are light", 66, 14, 4, false, {qRgb(0, 0, 200), qRgb(128, 128, 128), qRgb(127, 127, 127)}, false, 0},
        {"4 bits, gap before the pixels", 13, 12, 4, false, nearTheLine, false, 9},
        {"1 bit, white first", 45, 14, 1, false, {qRgb(255, 255, 255), qRgb(0, 0, 0)}, false, 0},
        {"1 bit, dark red first, top-down", 33, 13, 1, true, {qRgb(200, 100, 83), qRgb(200, 100, 84)}, false, 0},
        {"1 bit, one entry", 40, 12, 1, false, {qRgb(0, 0, 0)}, false, 0},
        {"1 bit, both dark", 12, 12, 1, false, {qRgb(10, 10, 10), qRgb(127, 127, 127)}, false, 4},
        {"8 bits, 256 entries", 71, 15, 8, false, full256, false, 0},
        {"8 bits, top-down, 8 entries", 69, 12, 8, true, nearTheLine, false, 0},
        {"24 bits", 50, 17, 24, false, {}, false, 0},
        {"24 bits, top-down, odd width", 49, 12, 24, true, {}, false, 3},
        {"32 bits", 36, 12, 32, false, {}, false, 0},
        {"32 bits, top-down", 37, 13, 32, true, {}, false, 0},
    };
    std::mt19937 random(2024);
    for (const Plain &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = plainFile(c, random);
        RoadPicture plain, decoded;
        ASSERT_TRUE(plain.decode(bytes)) << plain.error();
        ASSERT_TRUE(decoded.decode(bytes, RoadPicture::Reading::decoderOnly)) << decoded.error();
        EXPECT_TRUE(plain.readPlain());
        EXPECT_FALSE(decoded.readPlain());
        expectSameDarkness(plain, decoded);
    }
}

TEST(PlainBmpReader, OnlyPlainHeadersSkipTheDecoder)
{
    const BmpBytes::Rows rows(12, "#.r.y.7.8.#.");
    Tavolix own;
    own.setSize(6, 6, false);
    own.drawRoadLine(0, 0, 5, 0, true);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(own.saveFile(dir.filePath("own.bmp").toStdString()));
    struct Case {
        const char *name;
        QByteArray bytes;
        bool plain;
    };
    const Case cases[] = {
        {"our own writer's 4 bits", readBytes(dir.filePath("own.bmp")), true},
        {"1 bit", BmpBytes::uncompressed(rows, 1), true},
        {"8 bits top-down", BmpBytes::uncompressed(rows, 8, true), true},
        {"24 bits", BmpBytes::uncompressed(rows, 24), true},
        {"32 bits top-down", BmpBytes::uncompressed(rows, 32, true), true},
        {"16 bits", BmpBytes::uncompressed(rows, 16), false},
        {"24 bits, 12-byte header", BmpBytes::uncompressed(rows, 24, false, 12), false},
        {"8 bits, 108-byte header", BmpBytes::uncompressed(rows, 8, false, 108), false},
        {"32 bits, 124-byte header", BmpBytes::uncompressed(rows, 32, false, 124), false},
        {"32 bits bit fields", BmpBytes::bitfields(rows, 32), true},
        {"16 bits bit fields, 124-byte header", BmpBytes::bitfields(rows, 16, {0x7C00, 0x03E0, 0x001F}, 124), true},
        {"8 bits run-length", BmpBytes::runLength(rows, 8), false},
        {"4 bits run-length", BmpBytes::runLength(rows, 4), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RoadPicture plain, decoded;
        ASSERT_TRUE(plain.decode(c.bytes)) << plain.error();
        ASSERT_TRUE(decoded.decode(c.bytes, RoadPicture::Reading::decoderOnly)) << decoded.error();
        EXPECT_EQ(plain.readPlain(), c.plain);
        expectSameDarkness(plain, decoded);
    }
}

TEST(PlainBmpReader, FuzzSeedsReadAlikeBothWays)
{
    const QDir seeds(QStringLiteral(TAVOLIX_TEST_DATA "/fuzz-seeds"));
    const QStringList names = seeds.entryList({"*.bmp"}, QDir::Files, QDir::Name);
    ASSERT_GE(names.size(), 14);
    int plainCount = 0;
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = readBytes(seeds.filePath(name));
        RoadPicture plain, decoded;
        ASSERT_TRUE(plain.decode(bytes)) << plain.error();
        ASSERT_TRUE(decoded.decode(bytes, RoadPicture::Reading::decoderOnly)) << decoded.error();
        plainCount += plain.readPlain();
        // Bit fields wider than 8 bits the decoder reads as black.
        BmpHeader header;
        ASSERT_TRUE(header.parse(reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size()));
        if (std::max({header.maskWidth(0), header.maskWidth(1), header.maskWidth(2)}) <= 8)
            expectSameDarkness(plain, decoded);
    }
    // 1bit, 24bit, 32bit-topdown, 4bit-wide-topdown, 8bit-topdown, own-4bit,
    // own-4bit-wide and the five bit-field pictures.
    EXPECT_EQ(plainCount, 12);
}

TEST(PlainBmpReader, BitFieldsOfEveryWidthCountByTheirTopEightBits)
{
    // Colours on both sides of the darkness line, in both halves of a byte.
    const BmpBytes::Rows rows = {
        "#.r.y.7.8.#.7", ".#.r.y.7.8.#8", "7878787878787", "y.y.y.r.r.r.#", "8888777788887", "..##..##..##.",
    };
    struct Case {
        const char *name;
        int bitsPerPixel;
        std::vector<std::uint32_t> masks;
        int infoSize;
    };
    const Case cases[] = {
        {"32 bits 10-10-10", 32, {0x3FF00000, 0x000FFC00, 0x000003FF}, 40},
        {"32 bits 11-11-10, 124-byte header", 32, {0xFFE00000, 0x001FFC00, 0x000003FF}, 124},
        {"32 bits 16-8-8, 108-byte header", 32, {0xFFFF0000, 0x0000FF00, 0x000000FF}, 108},
        {"32 bits 2-10-20", 32, {0xC0000000, 0x3FF00000, 0x000FFFFF}, 40},
        {"16 bits 3-3-10", 16, {0xE000, 0x1C00, 0x03FF}, 40},
        {"32 bits 8-8-8 in the low bytes", 32, {0x00FF0000, 0x0000FF00, 0x000000FF}, 40},
        {"16 bits 4-4-4", 16, {0x0F00, 0x00F0, 0x000F}, 40},
        {"16 bits 5-5-5, 108-byte header", 16, {0x7C00, 0x03E0, 0x001F}, 108},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = BmpBytes::bitfields(rows, c.bitsPerPixel, c.masks, c.infoSize);
        RoadPicture picture;
        ASSERT_TRUE(picture.decode(bytes)) << picture.error();
        EXPECT_TRUE(picture.readPlain());
        for (int y = 0; y < int(rows.size()); ++y) {
            for (int firstX = 0; firstX < 2; ++firstX) {
                const std::string &row = rows[std::size_t(y)];
                std::vector<std::uint8_t> seen(row.size() / 2 + 2, 7), expected(row.size() / 2 + 2, 7);
                picture.darkEveryOther(y, firstX, seen.data());
                for (std::size_t x = std::size_t(firstX), k = 0; x < row.size(); x += 2, ++k) {
                    const QRgb colour = BmpBytes::colourOf(row[x]);
                    expected[k] = qRed(colour) + qGreen(colour) + qBlue(colour) < 384 ? 1 : 0;
                }
                EXPECT_EQ(seen, expected) << "row " << y << ", from column " << firstX;
            }
        }
        // Up to 8 bits a mask the decoder reads them too, and alike.
        if (std::all_of(c.masks.begin(), c.masks.end(), [](std::uint32_t m) { return std::popcount(m) <= 8; })) {
            RoadPicture decoded;
            ASSERT_TRUE(decoded.decode(bytes, RoadPicture::Reading::decoderOnly)) << decoded.error();
            expectSameDarkness(picture, decoded);
        }
    }
}

TEST(PlainBmpReader, TheDecoderSaysOneLineAtMostAboutAFile)
{
    // A 1-bit picture with a six-entry table: Qt warns once for each entry
    // past the second.
    static int lines = 0;
    lines = 0;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) { ++lines; });
    RoadPicture decoded;
    const bool ok = decoded.decode(BmpBytes::uncompressed(BmpBytes::Rows(12, "#.r.y.7.8.#."), 1, false, 108));
    qInstallMessageHandler(previous);
    EXPECT_TRUE(ok) << decoded.error();
    EXPECT_FALSE(decoded.readPlain());
    EXPECT_LE(lines, 1);
}

TEST(PlainBmpReader, LoadedRoadsAreThoseOfQtsPicture)
{
    // Full tables only: Qt's pixel() calls a value beyond the table black,
    // where the reader (either way) calls it light.
    std::vector<QRgb> other16 = nearTheLine;
    other16.insert(other16.end(), standardTable.begin(), standardTable.begin() + 8);
    std::vector<QRgb> other256;
    for (int i = 0; i < 256; ++i)
        other256.push_back(nearTheLine[std::size_t(i) % nearTheLine.size()]);
    const Plain cases[] = {
        {"4 bits", 101, 41, 4, false, standardTable, false, 0},
        {"4 bits top-down", 96, 40, 4, true, other16, false, 0},
        {"1 bit", 77, 26, 1, false, {qRgb(255, 255, 255), qRgb(90, 90, 90)}, false, 0},
        {"8 bits", 40, 33, 8, true, other256, true, 0},
        {"24 bits", 35, 24, 24, false, {}, false, 0},
        {"32 bits", 24, 35, 32, true, {}, false, 0},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string file = dir.filePath("in.bmp").toStdString();
    std::mt19937 random(7);
    Tavolix maze;
    for (const Plain &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = plainFile(c, random);
        ASSERT_TRUE(writeBytes(dir.filePath("in.bmp"), bytes));
        maze.setSize(10, 10, true);
        ASSERT_TRUE(maze.loadFile(file)) << FileError::text();
        EXPECT_EQ(maze.width, c.width / 2);
        EXPECT_EQ(maze.height, c.height / 2);
        EXPECT_EQ(roadsOf(maze), roadsByQt(bytes));
    }
}

} // namespace
