// SPDX-License-Identifier: MIT
// A title in its line: kept, shrunk to fit, or at the floor cut and told.
#include "../qstringprint.h"
#include "titlefit.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {
QString repeated(const char *word, int times)
{
    // Decoded before repeating, so the count is of whole words: "迷路" 25 times is 50 characters.
    return QString::fromUtf8(word).repeated(times);
}

double widthOf(const TitleFit &fit)
{
    // Measures the text as shown, after any cut, and scales the font's own units by the fit's unit
    // so that the result compares with the line's width.
    return QFontMetricsF(fit.font()).horizontalAdvance(fit.shown()) * TitleFit::unit;
}

TEST(TitleFit, ALongTitleShrinksToItsLineAndOnlyPastTheFloorIsCutAndTold)
{
    const struct {
        const char *what;
        QString title;
        double width, letters;
        bool shrunk, cut;
    } cases[] = {
        {"fits as it is", QStringLiteral("迷路 12"), 190, 6, false, false},
        {"shrinks", repeated("迷路", 25), 190, 6, true, false},
        {"cut at the floor", repeated("迷路", 100), 190, 6, true, true},
        {"a line below the floor keeps its size", repeated("迷路", 100), 190, 1.5, false, true},
    };
    for (const auto &c : cases) {
        // Stands before the fit is made, and is new for each case, so that it holds this case's
        // title alone.
        TitleFit::Watch watch;
        const TitleFit fit(c.title, c.width, c.letters);
        EXPECT_EQ(fit.letters() < c.letters, c.shrunk) << c.what;
        // One unit of slack below the floor, or below the asked size where that is smaller, as
        // with 1.5.
        EXPECT_GE(fit.letters(), std::min(c.letters, TitleFit::floorMm) - TitleFit::unit) << c.what;
        EXPECT_LE(widthOf(fit), c.width) << c.what;
        EXPECT_EQ(fit.cut(), c.cut) << c.what;
        EXPECT_EQ(fit.shown() == c.title, !c.cut) << c.what;
        EXPECT_EQ(watch.take(), c.cut ? QList<QString>{c.title} : QList<QString>{}) << c.what;
        // A cut title must sit at the floor rounded up to a whole unit, unless the asked size is
        // smaller still.
        if (c.cut) {
            EXPECT_TRUE(fit.shown().endsWith(QChar(0x2026))) << c.what;
            EXPECT_DOUBLE_EQ(fit.letters(), std::min(c.letters, std::ceil(TitleFit::floorMm / TitleFit::unit) *
                                                                     TitleFit::unit))
                << c.what;
        }
        if (c.shrunk && !c.cut) {
            // Without a lower bound, needlessly tiny letters would pass: on a line of 190 the
            // title must be wider than 171.
            EXPECT_GT(widthOf(fit), 0.9 * c.width) << c.what << ": as large as fits";
        }
    }
}

TEST(TitleFit, TheInnermostWatchOfTheThreadCollects)
{
    TitleFit::Watch outer;
    {
        TitleFit::Watch inner;
        TitleFit(repeated("x", 2000), 50, 6);
        EXPECT_EQ(inner.take().size(), 1);
        EXPECT_EQ(inner.take().size(), 0) << "taken once";
    }
    TitleFit(repeated("y", 2000), 50, 6);
    // Only the second title: the first went to the inner watch alone, and the outer collects again
    // once that is gone.
    EXPECT_EQ(outer.take(), QList<QString>{repeated("y", 2000)});
}
}
