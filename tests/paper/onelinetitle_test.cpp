// SPDX-License-Identifier: MIT
// Titles reduced to the one line printed above a maze.
#include "onelinetitle.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {
using namespace std::literals;

TEST(OneLineTitle, LineBreaksAndTabsBecomeSpacesOtherControlsGo)
{
    struct Case {
        std::u16string_view title;
        std::u16string_view line;
    };
    const Case cases[] = {
        {u""sv, u""sv},
        {u"迷路 1（答）"sv, u"迷路 1（答）"sv},
        {u"Tom\nJerry"sv, u"Tom Jerry"sv},
        {u"Tom\r\nJerry"sv, u"Tom Jerry"sv},
        {u"Tom\rJerry"sv, u"Tom Jerry"sv},
        {u"a\n\nb"sv, u"a  b"sv},
        {u"a\tb\vc\fd"sv, u"a b c d"sv},
        {u"a\u0085b\u2028c\u2029d"sv, u"a b c d"sv},
        {u"a\0b"sv, u"ab"sv},
        {u"\x1b[31mred\x7f\x01"sv, u"[31mred"sv},
        {u"a\u0080\u009fb"sv, u"ab"sv},
        {u"\n"sv, u" "sv},
        // Characters that print, or shape their neighbours, stay.
        {u"a\u00a0b"sv, u"a\u00a0b"sv},
        {u"e\u0301"sv, u"e\u0301"sv},
        {u"\U0001F468\u200D\U0001F469"sv, u"\U0001F468\u200D\U0001F469"sv},
        {u"\u3000迷路"sv, u"\u3000迷路"sv},
        // No character at all: lone surrogates and noncharacters.
        {u"a\xd800" u"b"sv, u"ab"sv},
        {u"a\xdc00"sv, u"a"sv},
        {u"a\ufffeb\uffff"sv, u"ab"sv},
        {u"a\U0001FFFFb\ufdd0"sv, u"ab"sv},
    };
    for (const Case &c : cases) {
        const QString title = QStringView(c.title).toString();
        EXPECT_EQ(oneLineTitle(title), QStringView(c.line).toString()) << title.toStdString();
    }
}
} // namespace
