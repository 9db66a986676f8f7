// SPDX-License-Identifier: MIT
// Shapes from a picture file and from a text. Runs its own QGuiApplication
// (offscreen) for the font database.
#include "pictureshape.h"
#include "textshape.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The mask as rows of '#' (inside) and '.' (outside).
std::vector<std::string> rowsOf(const ShapeMask &mask, int width)
{
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < mask.size(); i += std::size_t(width)) {
        std::string row;
        for (int x = 0; x < width; ++x)
            row += mask[i + std::size_t(x)] ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// The smallest rectangle around the inside cells: left, top, right, bottom (exclusive).
std::array<int, 4> insideBounds(const ShapeMask &mask, int width)
{
    std::array<int, 4> b = {width, int(mask.size()) / width, 0, 0};
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (!mask[i])
            continue;
        const int x = int(i % std::size_t(width)), y = int(i / std::size_t(width));
        b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x + 1), std::max(b[3], y + 1)};
    }
    return b;
}

class ShapeSource : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::string path(const char *name) const { return dir.filePath(name).toStdString(); }
    QTemporaryDir dir;
    std::string reason;
};

TEST(ShapeSourceFormats, QtReadsThePictureFormatsOfferedForShapes)
{
    // GIF, JPEG and SVG come as plugins (SVG from qt6-svg-dev's libqt6svg6).
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const char *format : {"png", "jpeg", "gif", "bmp", "svg"})
        EXPECT_TRUE(formats.contains(format)) << format;
}

TEST_F(ShapeSource, APictureIsFittedCentredAndInsideWhereDark)
{
    // 40 x 20 pixels, the left half black: on a 20 x 20 grid it takes
    // 20 x 10 cells from row 5, its left 10 columns inside.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(0, 0, 20, 20, Qt::black);
    std::vector<std::string> expected(20, std::string(20, '.'));
    for (int y = 5; y < 15; ++y)
        expected[std::size_t(y)] = std::string(10, '#') + std::string(10, '.');

    struct Case {
        const char *file, *format;
    };
    for (const Case c : {Case{"half.png", "PNG"}, Case{"half.jpg", "JPEG"}, Case{"half.bmp", "BMP"}}) {
        SCOPED_TRACE(c.file);
        if (!picture.save(dir.filePath(c.file), c.format)) {
            ADD_FAILURE() << "Qt cannot write " << c.format;
            continue;
        }
        const ShapeMask mask = shapeFromPicture(path(c.file), 20, 20, reason);
        EXPECT_EQ(reason, "");
        EXPECT_EQ(rowsOf(mask, 20), expected);
    }

    // A grid wider than the picture: the picture is centred across it.
    const ShapeMask wide = shapeFromPicture(path("half.png"), 12, 3, reason);
    EXPECT_EQ(rowsOf(wide, 12), (std::vector<std::string>{"...###......", "...###......", "...###......"}));
}

TEST_F(ShapeSource, ACellIsDarkWhenMostOfItIs)
{
    // Black lines across a 100 x 100 picture every 10 pixels, onto 10 x 10
    // cells: each cell averages one line.
    struct Case {
        int thickness;
        bool inside;
    };
    for (const Case c : {Case{1, false}, Case{4, false}, Case{6, true}, Case{10, true}}) {
        SCOPED_TRACE(c.thickness);
        QImage picture(100, 100, QImage::Format_RGB32);
        picture.fill(Qt::white);
        for (int y = 0; y < 100; y += 10)
            QPainter(&picture).fillRect(0, y, 100, c.thickness, Qt::black);
        ASSERT_TRUE(picture.save(dir.filePath("lines.png"), "PNG"));
        const ShapeMask mask = shapeFromPicture(path("lines.png"), 10, 10, reason);
        if (c.inside) {
            EXPECT_EQ(mask, ShapeMask(100, 1));
        } else {
            EXPECT_TRUE(mask.empty());
            EXPECT_EQ(reason, "the picture has no dark part as large as half a cell");
        }
    }
}

TEST_F(ShapeSource, TransparentPicturesAreInsideWhereOpaque)
{
    // A white disc on a clear ground: light, but opaque. And an SVG drawn on
    // no ground at all. The discs fill the height of a 21 x 11 grid, centred.
    QImage disc(200, 200, QImage::Format_ARGB32);
    disc.fill(Qt::transparent);
    {
        QPainter p(&disc);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(0, 0, 200, 200));
    }
    ASSERT_TRUE(disc.save(dir.filePath("disc.png"), "PNG"));
    QFile svg(dir.filePath("disc.svg"));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">)"
              R"(<circle cx="100" cy="100" r="100" fill="#3080ff"/></svg>)");
    svg.close();

    for (const char *file : {"disc.png", "disc.svg"}) {
        SCOPED_TRACE(file);
        const ShapeMask mask = shapeFromPicture(path(file), 21, 11, reason);
        ASSERT_EQ(reason, "");
        const std::vector<std::string> rows = rowsOf(mask, 21);
        EXPECT_EQ(rows[5], ".....###########.....");
        EXPECT_EQ(rows[0].substr(0, 5), ".....");
        EXPECT_EQ(insideBounds(mask, 21), (std::array<int, 4>{5, 0, 16, 11}));
    }

    // Opaque everywhere, though with an alpha channel: dark decides.
    QImage opaque(20, 20, QImage::Format_ARGB32);
    opaque.fill(Qt::white);
    QPainter(&opaque).fillRect(5, 5, 10, 10, Qt::black);
    ASSERT_TRUE(opaque.save(dir.filePath("opaque.png"), "PNG"));
    const ShapeMask square = shapeFromPicture(path("opaque.png"), 4, 4, reason);
    EXPECT_EQ(rowsOf(square, 4), (std::vector<std::string>{"....", ".##.", ".##.", "...."}));
}

TEST_F(ShapeSource, PicturesThatGiveNoShapeAreRefusedWithTheReason)
{
    QImage white(30, 30, QImage::Format_RGB32);
    white.fill(Qt::white);
    ASSERT_TRUE(white.save(dir.filePath("white.png"), "PNG"));
    QImage clear(30, 30, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    QPainter(&clear).fillRect(0, 0, 30, 1, Qt::black); // opaque, but a third of a cell high
    ASSERT_TRUE(clear.save(dir.filePath("clear.png"), "PNG"));
    QFile text(dir.filePath("text.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture at all");
    text.close();

    struct Case {
        const char *file;
        int width, height;
        const char *reason;
    };
    const Case cases[] = {
        {"white.png", 10, 10, "the picture has no dark part as large as half a cell"},
        {"clear.png", 10, 10, "the picture has no opaque part as large as half a cell"},
        {"text.png", 10, 10, "Unsupported image format"},
        {"missing.png", 10, 10, "File not found"},
        {"white.png", 0, 10, "the grid has no cells"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_TRUE(shapeFromPicture(path(c.file), c.width, c.height, reason).empty());
        EXPECT_EQ(reason, c.reason);
    }
}

TEST(TextShape, LatinAndJapaneseFillTheGridCentred)
{
    ASSERT_TRUE(QFontDatabase::hasFamily("IPAPGothic"))
        << "fonts-ipafont-gothic is installed by scripts/install-deps.sh";
    struct Case {
        const char *text, *family;
        int width, height;
    };
    const Case cases[] = {
        {"Anna", "", 80, 40},
        {"Anna", "IPAGothic", 80, 40},
        {"ことり", "", 90, 30},
        {"ことり", "IPAPGothic", 40, 40},
        {"ゆい\nYui", "", 60, 60},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + c.family + " on " + std::to_string(c.width) + " x " +
                     std::to_string(c.height));
        std::string reason;
        const ShapeMask mask = shapeFromText(c.text, c.family, c.width, c.height, reason);
        ASSERT_EQ(reason, "");
        ASSERT_EQ(mask.size(), std::size_t(c.width * c.height));
        // As large as the grid allows: the letters reach two opposite sides
        // (a cell's slack for the rounding), with equal margins on the others.
        const auto [left, top, right, bottom] = insideBounds(mask, c.width);
        const bool acrossWidth = left <= 1 && right >= c.width - 1;
        const bool acrossHeight = top <= 1 && bottom >= c.height - 1;
        EXPECT_TRUE(acrossWidth || acrossHeight) << left << " " << top << " " << right << " " << bottom;
        EXPECT_LE(std::abs(left - (c.width - right)), 1) << left << " " << right;
        EXPECT_LE(std::abs(top - (c.height - bottom)), 1) << top << " " << bottom;
    }
}

TEST(TextShape, TheDefaultFontIsTheProgramsJapaneseOne)
{
    // The proportional and the fixed-width IPA Gothic differ in their Latin letters.
    std::string reason;
    const ShapeMask byDefault = shapeFromText("Tavolix", "", 96, 24, reason);
    ASSERT_EQ(reason, "");
    EXPECT_EQ(shapeFromText("Tavolix", "IPAPGothic", 96, 24, reason), byDefault);
    EXPECT_NE(shapeFromText("Tavolix", "IPAGothic", 96, 24, reason), byDefault);
}

TEST(TextShape, TextThatGivesNoShapeIsRefusedWithTheReason)
{
    struct Case {
        const char *text, *family;
        int width, height;
        const char *reason;
    };
    const Case cases[] = {
        {"", "", 50, 50, "no text to draw"},
        {" \n\t ", "", 50, 50, "no text to draw"},
        {"Anna", "No Such Font Family", 50, 50, "no font family named \"No Such Font Family\""},
        {"Anna", "", 0, 50, "the grid has no cells"},
        {"l", "", 2, 2, "the letters are too thin for a grid of 2 x 2 cells"},
        // A letter the font lacks would be drawn as a box, or from another font.
        {"はると😀", "", 50, 50, "the font IPAPGothic has no letter for 😀 (U+1F600)"},
        {"😀x😀\n🌸", "", 50, 50, "the font IPAPGothic has no letter for 😀🌸 (U+1F600 U+1F338)"},
        {"Anna 🐱", "IPAGothic", 50, 50, "the font IPAGothic has no letter for 🐱 (U+1F431)"},
        {"\x01\x1b\x7f", "", 50, 50, "no text to draw"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        std::string reason;
        const ShapeMask mask = shapeFromText(c.text, c.family, c.width, c.height, reason);
        EXPECT_EQ(reason, c.reason);
        EXPECT_TRUE(mask.empty());
    }
}

TEST(TextShape, ControlCharactersGoAsFromATitle)
{
    struct Case {
        const char *text, *same;
    };
    const Case cases[] = {
        {"\x01は\x1bる\x7fと\xc2\x9f", "はると"},
        {"ゆい\r\nYui\x0b", "ゆい\nYui"},
        {"\x1b[31mAnna", "[31mAnna"},
        // Joiners and variation selectors draw nothing and need no glyph.
        {"は\u200dると\ufe0f", "はると"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.same);
        std::string reason;
        const ShapeMask mask = shapeFromText(c.text, "", 90, 30, reason);
        ASSERT_EQ(reason, "");
        EXPECT_EQ(mask, shapeFromText(c.same, "", 90, 30, reason));
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
