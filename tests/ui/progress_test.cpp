// SPDX-License-Identifier: MIT
// F2's progress text: the range of grownCount over which a percentage holds,
// and the percentages painted during a generation on grids whose cell count is
// no multiple of 100.
#include "boardfixture.h"
#include "mazerandom.h"
#include "mainwindow/percentrange.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QStatusBar>

#include <cstdint>
#include <utility>
#include <vector>

// Every grownCount from 0 to the whole grid lies in the range of its own
// percentage and outside the ranges of its neighbours.
TEST(PercentRangeTest, EveryGrownCountLiesInTheRangeOfItsPercentage)
{
    const std::pair<int, int> grids[] = {{10, 10}, {37, 23}, {380, 257}, {1000, 1000}, {999, 1000}, {10, 13}};
    for (const auto &[w, h] : grids) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        const std::int64_t cells = std::int64_t(w) * h;
        for (std::int64_t grown = 0; grown <= cells; ++grown) {
            const int percent = int(grown * 100 / w / h);
            ASSERT_EQ(percent, mazePercent(grown, w, h));
            const PercentRange range = PercentRange::of(percent, cells);
            ASSERT_TRUE(range.holds(grown)) << grown << " outside [" << range.low << ", " << range.high << ")";
            ASSERT_FALSE(PercentRange::of(percent + 1, cells).holds(grown)) << grown;
            if (percent > 0) {
                ASSERT_FALSE(PercentRange::of(percent - 1, cells).holds(grown)) << grown;
            }
        }
    }
    // 380 x 257: 97,660 cells; 1% is 976.6 cells, so 977 grown cells are the first 1%.
    EXPECT_EQ(976, PercentRange::of(0, 97660).high - 1);
    EXPECT_EQ(977, PercentRange::of(1, 97660).low);
    EXPECT_EQ(97660, PercentRange::of(100, 97660).low);
}

namespace {
struct Painted {
    QString text;
    std::int32_t grown;
    qint64 atNs;
    QSize picture; // the main board's picture size, when asked for
};

// Records the status label's text, the model's grownCount and the time at each paint.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QLabel *label, const BoardPicture *board = nullptr) : label(label), board(board)
    {
        label->installEventFilter(this);
        clock.start();
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == label && event->type() == QEvent::Paint)
            painted.push_back({label->text(), theMaze.grownCount, clock.nsecsElapsed(),
                               board ? board->image().size() : QSize()});
        return false;
    }
    QElapsedTimer clock;
    QLabel *label;
    const BoardPicture *board;
    std::vector<Painted> painted;
};
}

class Progress : public BoardFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(Progress, EveryPaintedPercentageIsTheOneOfItsStep)
{
    const auto [w, h] = GetParam();
    theMaze.setSize(w, h, true);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    auto *label = form->StatusBar->findChild<QLabel *>();
    ASSERT_NE(nullptr, label);
    PaintRecorder recorder(label);
    mazeRandom::seed(11);
    form->makeMaze();

    const QString prefix = QStringLiteral("迷路生成 ");
    std::vector<int> percents;
    qint64 lastProgressNs = -1;
    for (const Painted &p : recorder.painted) {
        if (!p.text.startsWith(prefix))
            continue;
        const int percent = p.text.mid(prefix.size()).chopped(1).toInt();
        EXPECT_EQ(std::int64_t(p.grown) * 100 / w / h, percent) << "painted at grownCount " << p.grown;
        percents.push_back(percent);
        // The bar is repainted at most once a frame while the maze grows.
        if (lastProgressNs >= 0) {
            EXPECT_GE(p.atNs - lastProgressNs, 16'000'000) << p.text.toStdString();
        }
        lastProgressNs = p.atNs;
    }
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(0, percents.front()) << "the growing starts at 0%";
    // A percentage is painted once; "迷路描画中..." may come twice running,
    // for two whole-board repaints with an unpainted percentage between them.
    for (std::size_t i = 1; i < recorder.painted.size(); ++i) {
        if (recorder.painted[i].text.startsWith(prefix)) {
            EXPECT_NE(recorder.painted[i - 1].text, recorder.painted[i].text) << "painted twice in a row";
        }
    }
    EXPECT_TRUE(isFinishedText(form->statusText(), theMaze));
    EXPECT_EQ(msDone, theMaze.state);
    // The finished text is the last one painted.
    QCoreApplication::processEvents();
    ASSERT_FALSE(recorder.painted.empty());
    EXPECT_TRUE(isFinishedText(recorder.painted.back().text, theMaze));
}

INSTANTIATE_TEST_SUITE_P(OddGrids, Progress,
                         ::testing::Values(std::pair{37, 23}, std::pair{10, 13}, std::pair{380, 257},
                                           std::pair{1000, 1000}));

// A whole-board repaint tells the user before any of its work: at the paint
// of "迷路描画中..." the picture still has its old size.
TEST_F(BoardFixture, DrawingTextComesBeforeTheBoardIsResized)
{
    theMaze.setSize(100, 80, true);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    auto *label = form->StatusBar->findChild<QLabel *>();
    ASSERT_NE(nullptr, label);
    ASSERT_EQ(QSize(201, 161), form->Board->image().size());
    PaintRecorder recorder(label, form->Board);
    form->blockUP();
    ASSERT_FALSE(recorder.painted.empty());
    EXPECT_EQ(QStringLiteral("迷路描画中..."), recorder.painted.front().text);
    EXPECT_EQ(QSize(201, 161), recorder.painted.front().picture);
    EXPECT_EQ(QSize(301, 241), form->Board->image().size());
    EXPECT_EQ(QStringLiteral("表示を拡大しました"), form->statusText());
}
