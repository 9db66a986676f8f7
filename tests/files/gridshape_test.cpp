// SPDX-License-Identifier: MIT
// Shapes from a picture or a text on every kind of grid: the square's mask
// on the square grid, the pixel under each cell's centre on the others.
// Runs in shape_tests, whose QGuiApplication brings the fonts.
#include "gridshape.h"
#include "pictureshape.h"
#include "textshape.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

struct KindCase {
    const char *name;
    GridSpec spec;
};
const KindCase otherKinds[] = {
    {"hex", GridSpec::planar(GridKind::Hex, 23, 17)},
    {"triangle", GridSpec::planar(GridKind::Triangle, 31, 17)},
    {"circle", GridSpec::circle(40)},
};

class GridShapeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::string save(const QImage &picture, const char *name)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path.toStdString();
    }
    QTemporaryDir dir;
    std::string reason;
};

TEST_F(GridShapeTest, OnTheSquareGridItIsTheSquaresMask)
{
    // A disc and a thin bar, off the middle: any shift or scale shows.
    QImage picture(90, 50, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::black);
        painter.drawEllipse(QPoint(25, 20), 17, 14);
        painter.fillRect(50, 5, 30, 4, Qt::black);
    }
    const std::string path = save(picture, "blobs.png");
    const GridTopology topo(GridSpec::planar(GridKind::Square, 33, 21));
    const GridGeometry geometry(topo);
    const ShapeMask picked = GridShape::fromPicture(path, geometry, reason);
    ASSERT_FALSE(picked.empty()) << reason;
    EXPECT_EQ(picked, shapeFromPicture(path, 33, 21, reason));
    const ShapeMask text = GridShape::fromText("迷A", "", geometry, reason);
    ASSERT_FALSE(text.empty()) << reason;
    EXPECT_EQ(text, shapeFromText("迷A", "", 33, 21, reason));
}

TEST_F(GridShapeTest, EveryCellReadsAPixelOfItsOwn)
{
    for (const KindCase &k : otherKinds) {
        SCOPED_TRACE(k.name);
        const GridTopology topo(k.spec);
        const GridGeometry geometry(topo);
        const int w = GridShape::rasterWidth(geometry), h = GridShape::rasterHeight(geometry);
        EXPECT_GE(w, 2 * geometry.extentX());
        EXPECT_LT(w, 2 * geometry.extentX() + 1);
        EXPECT_GE(h, 2 * geometry.extentY());
        EXPECT_LT(h, 2 * geometry.extentY() + 1);
        // One inside pixel a time, under a cell's centre: that cell alone is inside.
        std::map<std::size_t, std::uint32_t> owner;
        for (std::uint32_t c = 0; c < topo.cellCount(); ++c) {
            const GridPoint p = geometry.centre(c);
            const std::size_t pixel = std::size_t(int(p.y * 2)) * std::size_t(w) + std::size_t(int(p.x * 2));
            ASSERT_LT(pixel, std::size_t(w) * std::size_t(h));
            const auto [at, fresh] = owner.emplace(pixel, c);
            EXPECT_TRUE(fresh) << "cells " << at->second << " and " << c << " read one pixel";
        }
        for (const std::uint32_t c : {0u, topo.cellCount() / 2, topo.cellCount() - 1}) {
            const GridPoint p = geometry.centre(c);
            ShapeMask raster(std::size_t(w) * std::size_t(h), 0);
            raster[std::size_t(int(p.y * 2)) * std::size_t(w) + std::size_t(int(p.x * 2))] = 1;
            ShapeMask expected(topo.cellCount(), 0);
            expected[c] = 1;
            EXPECT_EQ(GridShape::sample(raster, geometry), expected) << "cell " << c;
        }
        // A raster of another size is no shape of this grid.
        EXPECT_TRUE(GridShape::sample(ShapeMask(std::size_t(w) * std::size_t(h + 1), 1), geometry).empty());
    }
}

TEST_F(GridShapeTest, APictureIsFittedOverTheGridsExtent)
{
    // The left half of a picture as wide as twice its height, dark.
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(0, 0, 100, 100, Qt::black);
    const std::string path = save(picture, "half.png");
    for (const KindCase &k : otherKinds) {
        SCOPED_TRACE(k.name);
        const GridTopology topo(k.spec);
        const GridGeometry geometry(topo);
        const ShapeMask cells = GridShape::fromPicture(path, geometry, reason);
        ASSERT_EQ(cells.size(), topo.cellCount()) << reason;
        // The picture, fitted and centred, covers a band of the extent; away
        // from its edges a cell is inside left of the middle and outside right of it.
        const double scale = std::min(geometry.extentX() / 200, geometry.extentY() / 100);
        const double top = (geometry.extentY() - 100 * scale) / 2, bottom = top + 100 * scale;
        const double left = (geometry.extentX() - 200 * scale) / 2, middle = geometry.extentX() / 2;
        for (std::uint32_t c = 0; c < topo.cellCount(); ++c) {
            const GridPoint p = geometry.centre(c);
            const bool inBand = p.y > top + 1 && p.y < bottom - 1;
            if (inBand && p.x > left + 1 && p.x < middle - 1) {
                EXPECT_EQ(cells[c], 1) << "cell " << c;
            }
            if (!(p.y > top - 1 && p.y < bottom + 1) || p.x > middle + 1) {
                EXPECT_EQ(cells[c], 0) << "cell " << c;
            }
        }
    }
}

TEST_F(GridShapeTest, ShapesThatCoverNoCellAreRefusedWithTheReason)
{
    // Dark only in the corner of the circle's square, where no ring reaches.
    QImage corner(100, 100, QImage::Format_RGB32);
    corner.fill(Qt::white);
    QPainter(&corner).fillRect(0, 0, 8, 8, Qt::black);
    QImage white(100, 100, QImage::Format_RGB32);
    white.fill(Qt::white);
    const GridTopology circle(GridSpec::circle(20));
    const GridGeometry geometry(circle);

    EXPECT_TRUE(GridShape::fromPicture(save(corner, "corner.png"), geometry, reason).empty());
    EXPECT_EQ(reason, "the picture covers the centre of no cell");
    EXPECT_TRUE(GridShape::fromPicture(save(white, "white.png"), geometry, reason).empty());
    EXPECT_EQ(reason, "the picture has no dark part as large as half a cell");
    EXPECT_TRUE(GridShape::fromPicture(dir.filePath("missing.png").toStdString(), geometry, reason).empty());
    EXPECT_FALSE(reason.empty());
    EXPECT_TRUE(GridShape::fromText("", "", geometry, reason).empty());
    EXPECT_EQ(reason, "no text to draw");
}

} // namespace
