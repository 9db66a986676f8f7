// SPDX-License-Identifier: MIT
// The recovery copy of a hex, triangle or circle grid: its maze document,
// written a second after a stroke, and brought back at the next start with
// its roads, shape and ends, unsaved.
#include "recoveryfixture.h"
#include "boards/gridpainter.h"

#include <cmath>

namespace {

class GridRecovery : public Recovery {
protected:
    QPoint pixelOf(GridPoint p) const
    {
        const QPointF q = GridPainter::toPixel(p, form->blockSize);
        return {int(std::lround(q.x())), int(std::lround(q.y()))};
    }
    void gridStroke(GridPoint a, GridPoint b)
    {
        press(form->Board, Qt::LeftButton, pixelOf(a));
        for (int i = 1; i <= 20; ++i)
            moveHeld(form->Board, Qt::LeftButton, pixelOf({a.x + (b.x - a.x) * i / 20, a.y + (b.y - a.y) * i / 20}));
        release(form->Board, Qt::LeftButton, pixelOf(b));
    }
    // Every cell's roads and whether it is outside, then the two ends (the
    // document names the ends even where they were the kind's own).
    std::vector<int> cells() const
    {
        const GridMaze &maze = form->grid.maze();
        std::vector<int> words;
        for (std::uint32_t c = 0; c < maze.cellCount(); ++c)
            words.push_back(maze.roads(c) << 1 | int(maze.isOutside(c)));
        words.push_back(int(maze.entranceCell()));
        words.push_back(int(maze.exitCell()));
        return words;
    }
};

TEST_F(GridRecovery, TheCopyIsTheMazeDocumentAndComesBackAtTheNextStart)
{
    const GridSpec specs[] = {GridSpec::planar(GridKind::Hex, 14, 12), GridSpec::planar(GridKind::Triangle, 16, 12),
                              GridSpec::circle(6)};
    for (const GridSpec &spec : specs) {
        SCOPED_TRACE(int(spec.kind));
        form->blockSize = 10;
        form->grid.setGrid(spec);
        form->history->restart();
        form->paintGridBoard();
        form->fileName = path("rings.json");
        QByteArray copy;
        std::vector<int> drawn;
        {
            RecoveryFile recovery(form.get(), form->history);
            ASSERT_TRUE(recovery.keeps());
            const GridGeometry &g = form->grid.geometry();
            gridStroke({0.6, g.extentY() * 0.4}, {g.extentX() - 0.6, g.extentY() * 0.6});
            form->setTool(BoardTool::Shape);
            gridStroke({g.extentX() * 0.3, 0.4}, {g.extentX() * 0.3, g.extentY() * 0.3});
            form->setTool(BoardTool::Roads);
            drawn = cells();
            ASSERT_FALSE(form->grid.saved);
            ASSERT_TRUE(waitFor([&] { return QFile::exists(recovery.roadsPath()); }));
            copy = readBytes(recovery.roadsPath());
            EXPECT_TRUE(copy.startsWith("{")) << "a maze document";
            // Saved: the copy goes.
            form->saveGridTo(path("rings.json"));
            EXPECT_FALSE(QFile::exists(recovery.roadsPath()));
        }
        // What a killed program leaves: the copy and its notes.
        ASSERT_TRUE(QDir().mkpath(kept("")));
        QFile left(kept("recovery.bmp"));
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.write(copy);
        left.close();
        QSettings(kept("recovery.ini"), QSettings::IniFormat).setValue("fileName", path("rings.json"));

        form->grid.clear();
        theMaze.setSize(12, 12, true);
        form->history->restart();
        form->fileName.clear();
        {
            RecoveryFile next(form.get(), form->history);
            BoxSeen box;
            ModalScript::run([&] { next.offer(); }, {answerBox("はい(&Y)", &box)});
        }
        ASSERT_TRUE(form->grid.active());
        EXPECT_EQ(form->grid.spec(), spec);
        EXPECT_EQ(cells(), drawn);
        EXPECT_FALSE(form->grid.saved) << "restored edits are unsaved";
        EXPECT_EQ(path("rings.json"), form->fileName);
        EXPECT_EQ(QStringLiteral("復元しました: rings.json"), form->statusText());
        clearState();
    }
}

} // namespace
