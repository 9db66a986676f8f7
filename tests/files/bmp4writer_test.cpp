// SPDX-License-Identifier: MIT
// Our 4-bit BMP writer: nearest colour-table entries and the row packing.
#include "bmp4writer.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(Bmp4Writer, EveryColourBecomesItsNearestEntry)
{
    struct Case {
        QRgb colour;
        int entry;
    };
    const Case cases[] = {
        {qRgb(0, 0, 0), 0},       {qRgb(255, 255, 255), 15}, {qRgb(255, 0, 0), 9},   {qRgb(128, 0, 0), 1},
        {qRgb(192, 192, 192), 8}, {qRgb(128, 128, 128), 7},  {qRgb(0, 0, 255), 12},  {qRgb(255, 255, 0), 11},
        {qRgb(30, 20, 10), 0},    {qRgb(240, 250, 245), 15}, {qRgb(200, 40, 30), 9}, {qRgb(100, 10, 0), 1},
        {qRgb(160, 160, 160), 7}, {qRgb(161, 161, 161), 8}, // 160 lies halfway: the lower entry wins
        {qRgb(0, 200, 200), 14},  {qRgb(64, 64, 64), 0},     {qRgb(65, 65, 65), 7}, // 64: halfway again
    };
    for (const Case &c : cases)
        EXPECT_EQ(Bmp4Writer::nearestEntry(c.colour), c.entry)
            << qRed(c.colour) << "," << qGreen(c.colour) << "," << qBlue(c.colour);
}

TEST(Bmp4Writer, PacksTwoPixelsAByteBottomRowFirstWithZeroPadding)
{
    // 3 x 2 in full colour: top row red, dark grey, white; bottom row black, blue, light grey.
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(250, 10, 10));
    picture.setPixel(1, 0, qRgb(120, 130, 125));
    picture.setPixel(2, 0, qRgb(255, 255, 255));
    picture.setPixel(0, 1, qRgb(5, 5, 5));
    picture.setPixel(1, 1, qRgb(0, 0, 250));
    picture.setPixel(2, 1, qRgb(190, 190, 200));
    const QByteArray f = Bmp4Writer::encode(picture);
    ASSERT_EQ(f.size(), 118 + 2 * 4);
    EXPECT_EQ(f.mid(118), QByteArray("\x0C\x80\x00\x00\x97\xF0\x00\x00", 8));
}

TEST(Bmp4Writer, StrideRoundsToFourBytes)
{
    struct Case {
        int width;
        qint64 stride;
    };
    const Case cases[] = {{1, 4}, {8, 4}, {9, 8}, {12, 8}, {200, 100}, {501, 252}, {5001, 2504}};
    for (const Case &c : cases)
        EXPECT_EQ(Bmp4Writer::stride(c.width), c.stride) << c.width;
}

} // namespace
