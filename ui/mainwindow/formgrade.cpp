// SPDX-License-Identifier: MIT
// F2 with a difficulty chosen, and the finished maze's words in the status line.
#include "mainwindow/form.h"

#include "gradesearch.h"
#include "mazegrade.h"
#include "mazerandom.h"
#include "measurewalk.h"
#include "squaremazegraph.h"
#include "tavolix.h"
#include "dialogs/paperdialog.h"

#include <QElapsedTimer>

namespace {
// The grade and answer of the maze in theMaze, measured as the status line shows them.
MazeMeasures measureShown()
{
    return measureMaze(SquareMazeGraph(theMaze));
}
}

QString TmainForm::finishedText(int missedGrade, int tries)
{
    QString text = tr("迷路が完成しました");
    if (theMaze.state != msDone)
        return text;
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

void TmainForm::growToGrade()
{
    // Each growing is unseen, as F2's cell paints are deferred; the boards
    // show the maze kept once the search is over. The first growing was
    // begun by F2 (after its question), every further one begins here.
    const int wanted = wantedGrade;
    int made = 0;
    // The count is painted at most once a frame, as F2's percentage is.
    constexpr qint64 frameNs = 16'000'000;
    QElapsedTimer sinceRepaint;
    sinceRepaint.start();
    const GradeSearch::Attempt grow = [&](std::uint32_t seed) {
        if (theMaze.state != msGrow) {
            theMaze.dropMaze();
            theMaze.startGeneration();
        }
        ++made;
        const bool repaint = made == 1 || sinceRepaint.nsecsElapsed() >= frameNs;
        setStatusText(tr("難しさ %1 の迷路を作っています（%2 回目）").arg(wanted).arg(made), repaint);
        if (repaint)
            sinceRepaint.start();
        mazeRandom::seed(seed);
        while (theMaze.step()) {
        }
        return measureShown();
    };
    const GradeSearch::Result r =
        GradeSearch::run(wanted, mazeRandom::freshSeed(), grow, GradeSearch::growingsFor(theMaze.insideCount()));
    setStatusText(r.found ? finishedText() : finishedText(wanted, r.tries));
}

PaperChoice TmainForm::paperChoice() const
{
    PaperChoice choice = PaperDialog->chosen();
    if (choice.printGrade && theMaze.state == msDone)
        choice.grade = MazeGrade::of(measureShown());
    return choice;
}
