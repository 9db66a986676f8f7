// SPDX-License-Identifier: MIT
// 形 → 画像から形 and 文字から形 on the hex, triangle and circle grids: the
// picture's rules as on the square, each command one step, a text's letters
// joined into one shape and chained from the first to the last, and a
// refused picture changing nothing.
#include "boards/edithistory.h"
#include "commandfixture.h"
#include "dialogs/textshapedialog.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

struct KindCase {
    const char *name;
    GridSpec spec;
};
const KindCase kinds[] = {
    {"hex", GridSpec::planar(GridKind::Hex, 24, 20)},
    {"triangle", GridSpec::planar(GridKind::Triangle, 30, 20)},
    {"circle", GridSpec::circle(10)},
};

class GridShapeCommands : public Commands {
protected:
    void useGrid(const GridSpec &spec)
    {
        form->blockSize = 12;
        form->grid.setGrid(spec);
        form->history->restart();
        form->paintGridBoard();
        form->updateActions();
    }
    // The inside cells of the grid.
    std::vector<std::uint8_t> insideNow() const
    {
        const GridMaze &maze = form->grid.maze();
        std::vector<std::uint8_t> inside;
        for (std::uint32_t c = 0; c < maze.cellCount(); ++c)
            inside.push_back(!maze.isOutside(c));
        return inside;
    }
    // The cell nearest the middle of the grid's extent, and one in its corner.
    std::uint32_t cellNear(double fx, double fy) const
    {
        const GridGeometry &g = form->grid.geometry();
        std::uint32_t best = 0;
        double bestDistance = 1e30;
        for (std::uint32_t c = 0; c < form->grid.maze().cellCount(); ++c) {
            const GridPoint p = g.centre(c);
            const double d = std::hypot(p.x - fx * g.extentX(), p.y - fy * g.extentY());
            if (d < bestDistance) {
                bestDistance = d;
                best = c;
            }
        }
        return best;
    }
    Step choose(const char *name) { return chooseFile(folder.path(), QString::fromUtf8(name)); }
};

TEST_F(GridShapeCommands, APictureCutsTheShapeAsOneStepOnEveryKind)
{
    // A black disc on white paper, its width three fifths of the picture's.
    QImage disc(200, 200, QImage::Format_RGB32);
    disc.fill(Qt::white);
    {
        QPainter p(&disc);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(40, 40, 120, 120));
    }
    ASSERT_TRUE(disc.save(path("disc.png"), "PNG"));
    for (const KindCase &k : kinds) {
        SCOPED_TRACE(k.name);
        useGrid(k.spec);
        ASSERT_TRUE(form->HP->isEnabled());
        ASSERT_TRUE(form->HT->isEnabled());
        const std::vector<std::uint8_t> before = insideNow();
        ModalScript::run([&] { form->HP->trigger(); }, {choose("disc.png")});
        EXPECT_EQ(QStringLiteral("画像から形を作りました: ") + path("disc.png"), form->statusText());
        const GridMaze &maze = form->grid.maze();
        EXPECT_FALSE(maze.isOutside(cellNear(0.5, 0.5))) << "the middle of the disc is inside";
        EXPECT_TRUE(maze.isOutside(cellNear(0.5, 0.0))) << "the top edge beside the disc is outside";
        EXPECT_LT(maze.insideCount(), std::int64_t(maze.cellCount()));
        EXPECT_EQ(1, maze.checkShape().parts);
        // The whole picture is one step.
        form->U2->trigger();
        EXPECT_EQ(before, insideNow());
    }
}

TEST_F(GridShapeCommands, ARefusedPictureChangesNothing)
{
    QImage blank(100, 100, QImage::Format_RGB32);
    blank.fill(Qt::white);
    ASSERT_TRUE(blank.save(path("blank.png"), "PNG"));
    useGrid(kinds[0].spec);
    const std::vector<std::uint8_t> before = insideNow();
    ModalScript::run([&] { form->HP->trigger(); }, {choose("blank.png")});
    EXPECT_TRUE(form->statusText().startsWith(QStringLiteral("画像から形を作れません: ")))
        << form->statusText().toStdString();
    EXPECT_TRUE(form->statusText().contains(QStringLiteral("暗い部分がありません")))
        << form->statusText().toStdString();
    EXPECT_EQ(before, insideNow());
}

TEST_F(GridShapeCommands, ATextsLettersAreJoinedIntoOneShapeAsOneStep)
{
    for (const KindCase &k : kinds) {
        // い is two strokes apart, AB two letters: joined, each grows as one maze.
        for (const char *text : {"い", "AB"}) {
            SCOPED_TRACE(std::string(k.name) + " " + text);
            useGrid(k.spec);
            const std::vector<std::uint8_t> before = insideNow();
            const GridMaze &maze = form->grid.maze();
            const std::uint32_t entrance = maze.entranceCell(), exit = maze.exitCell();
            const auto typed = [text](QWidget *w) {
                auto *dialog = qobject_cast<TTextShapeDialog *>(w);
                ASSERT_NE(nullptr, dialog) << describe(w).toStdString();
                dialog->TextEdit->setText(QString::fromUtf8(text));
                dialog->OkButton->click();
            };
            ModalScript::run([this] { form->shapeFromText(); }, {typed});
            EXPECT_EQ(QStringLiteral("文字から形を作りました"), form->statusText());
            EXPECT_LT(maze.insideCount(), std::int64_t(maze.cellCount()) * 3 / 4);
            EXPECT_GT(maze.insideCount(), 0);
            EXPECT_EQ(1, maze.checkShape().parts);
            EXPECT_EQ(ShapeCheck::Ok, maze.checkShape().problem);
            // Entered at the left of the first letter, the shape's left, and
            // left at the right of the last, the shape's right.
            const GridGeometry &g = form->grid.geometry();
            double left = 1e9, right = -1e9;
            for (std::uint32_t c = 0; c < maze.cellCount(); ++c)
                if (!maze.isOutside(c)) {
                    left = std::min(left, g.centre(c).x);
                    right = std::max(right, g.centre(c).x);
                }
            EXPECT_NEAR(g.centre(maze.entranceCell()).x, left, 1e-9);
            EXPECT_NEAR(g.centre(maze.exitCell()).x, right, 1e-9);
            // The shape and its ends come back in one step.
            form->U2->trigger();
            EXPECT_EQ(before, insideNow());
            EXPECT_EQ(entrance, maze.entranceCell());
            EXPECT_EQ(exit, maze.exitCell());
        }
    }
}

} // namespace
