// SPDX-License-Identifier: MIT
// Taking a run of cells at once marks the same cells as taking them one by one.
#include "takenmap.h"

#include <gtest/gtest.h>

TEST(TakenMap, ARunTakesExactlyItsCellsAcrossByteBounds)
{
    for (const int width : {6, 13, 40}) {
        for (int x0 = 0; x0 < width; ++x0) {
            for (int n = 0; x0 + n <= width; ++n) {
                TakenMap run, single;
                run.reset(width, 3);
                single.reset(width, 3);
                run.takeRun(run.at(x0, 1), std::size_t(n));
                for (int x = x0; x < x0 + n; ++x)
                    single.take(single.at(x, 1));
                for (int y = -1; y <= 3; ++y)
                    for (int x = -1; x <= width; ++x)
                        ASSERT_EQ(run.taken(run.at(x, y)), single.taken(single.at(x, y)))
                            << "width " << width << " run " << x0 << "+" << n << " at " << x << "," << y;
            }
        }
    }
}
