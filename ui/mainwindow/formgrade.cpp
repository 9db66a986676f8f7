// SPDX-License-Identifier: MIT
// F2 with a difficulty chosen, and the finished maze's words in the status
// line, on the square grid and the others alike.
#include "mainwindow/form.h"

#include "gradesearch.h"
#include "grid/gridmazegraph.h"
#include "mazegrade.h"
#include "mazerandom.h"
#include "measurewalk.h"
#include "squaremazegraph.h"
#include "tavolix.h"
#include "dialogs/paperdialog.h"

#include <QElapsedTimer>

MazeMeasures TmainForm::measureShown() const
{
    if (grid.active())
        return grid.maze().done() ? measureMaze(GridMazeGraph(grid.maze())) : MazeMeasures();
    return theMaze.state == msDone ? measureMaze(SquareMazeGraph(theMaze)) : MazeMeasures();
}

QString TmainForm::finishedText(int missedGrade, int tries)
{
    QString text = tr("迷路が完成しました");
    const MazeMeasures m = measureShown();
    const int grade = MazeGrade::of(m);
    if (grade == 0)
        return text;
    //: Follows 迷路が完成しました: the grade from 1 to 5 and the answer's length in cells.
    text += tr("　難しさ %1・答え %2 マス").arg(grade).arg(m.answerCells);
    if (missedGrade != 0)
        //: The grade chosen did not come out in this many growings; the closest one is shown.
        text += tr("（難しさ %1 は %2 回で出ず）").arg(missedGrade).arg(tries);
    return text;
}

void TmainForm::growToGrade(std::int64_t insideCells, const std::function<void(std::uint32_t seed)> &growOnce)
{
    // Each growing is unseen; the boards show the maze kept once the search
    // is over. growOnce grows the window's maze whole from the seed.
    const int wanted = wantedGrade;
    int made = 0;
    // The count is painted at most once a frame, as F2's percentage is.
    constexpr qint64 frameNs = 16'000'000;
    QElapsedTimer sinceRepaint;
    sinceRepaint.start();
    const GradeSearch::Attempt grow = [&](std::uint32_t seed) {
        ++made;
        const bool repaint = made == 1 || sinceRepaint.nsecsElapsed() >= frameNs;
        setStatusText(tr("難しさ %1 の迷路を作っています（%2 回目）").arg(wanted).arg(made), repaint);
        if (repaint)
            sinceRepaint.start();
        growOnce(seed);
        return measureShown();
    };
    const GradeSearch::Result r =
        GradeSearch::run(wanted, mazeRandom::freshSeed(), grow, GradeSearch::growingsFor(insideCells));
    setStatusText(r.found ? finishedText() : finishedText(wanted, r.tries));
}

void TmainForm::growSquareToGrade()
{
    // The first growing was begun by F2 (after its question), every further one begins here.
    growToGrade(theMaze.insideCount(), [](std::uint32_t seed) {
        if (theMaze.state != msGrow) {
            theMaze.dropMaze();
            theMaze.startGeneration();
        }
        mazeRandom::seed(seed);
        while (theMaze.step()) {
        }
    });
}

PaperChoice TmainForm::paperChoice() const
{
    PaperChoice choice = PaperDialog->chosen();
    if (choice.printGrade)
        choice.grade = MazeGrade::of(measureShown());
    return choice;
}
