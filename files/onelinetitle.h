// SPDX-License-Identifier: MIT
#pragma once
#include <QString>

// The title printed above a maze as the one line that the page has room for:
// each line break or tab becomes a space, and every other control character,
// a lone half of a surrogate pair and a noncharacter go. None of those has a
// glyph (a font shows boxes for them), and an XML reader refuses the SVG that
// holds one. Every title that reaches a page or a file passes through here,
// and every line of a text drawn as a shape.
QString oneLineTitle(const QString &title);
