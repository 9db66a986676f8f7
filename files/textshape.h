// SPDX-License-Identifier: MIT
#pragma once
#include "shapemask.h"

#include <cstdint>
#include <string>
#include <vector>

// A shape from a text (UTF-8; lines split at line breaks), drawn in bold in
// the font family of that name, or with an empty name in the program's
// Japanese font (IPAPGothic, else Noto Sans CJK JP, else the default sans
// serif). Control characters go from each line as they go from a title. The
// text's outline is fitted into the width x height grid keeping its aspect
// ratio and centred; a cell is inside where the letters cover at least half
// of it, and belongs to the letter that covers most of it.
class TextShape {
public:
    // What kept the text from becoming a shape.
    enum class Problem {
        None,
        NoGrid,         // the grid has no cells
        NoText,         // nothing to draw once the control characters are gone
        NoFontDatabase, // no running QGuiApplication (the font database comes with it)
        NoFamily,       // the system has no font family of that name
        LacksGlyphs,    // the font has no glyph for some characters: `lacking`
        NothingDrawn,   // the font draws nothing for this text
        NoMemory,
        TooThin,        // the letters are too thin for any cell
    };

    static TextShape draw(const std::string &text, const std::string &fontFamily, int width, int height);

    // The reason in English, empty when there is no problem.
    std::string reason() const;

    Problem problem = Problem::None;
    // One entry a cell (y * width + x), empty when there is a problem.
    ShapeMask inside;
    // The letter of each inside cell, numbered in reading order; -1 outside.
    std::vector<std::int32_t> letters;
    int width = 0, height = 0;
    std::string family;  // the family drawn with, or asked for (UTF-8)
    std::string lacking; // the characters without a glyph, each once, in the text's order (UTF-8)
};

// The inside cells of TextShape::draw, or an empty mask and the reason in English.
ShapeMask shapeFromText(const std::string &text, const std::string &fontFamily, int width, int height,
                        std::string &reason);
