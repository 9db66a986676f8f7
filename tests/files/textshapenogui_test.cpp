// SPDX-License-Identifier: MIT
// Without a QGuiApplication there is no font database: a text shape is
// refused with the reason instead of drawing with no fonts.
#include "textshape.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

TEST(TextShapeWithoutGui, IsRefusedWithTheReason)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    std::string reason;
    EXPECT_TRUE(shapeFromText("Anna", "", 40, 20, reason).empty());
    EXPECT_EQ(reason, "drawing text needs the font database of a running QGuiApplication");
}
