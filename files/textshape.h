// SPDX-License-Identifier: MIT
#pragma once
#include "shapemask.h"

#include <string>

// A shape from a text (UTF-8; lines split at line breaks), drawn in bold in
// the font family of that name, or with an empty name in the program's
// Japanese font (IPAPGothic, else Noto Sans CJK JP, else the default sans
// serif). The text's outline is fitted into the width x height grid keeping
// its aspect ratio and centred; a cell is inside where the letters cover at
// least half of it. Empty text, a font the system does not have, no running
// QGuiApplication (the font database comes with it) or letters too thin for
// any cell give an empty mask and the reason.
ShapeMask shapeFromText(const std::string &text, const std::string &fontFamily, int width, int height,
                        std::string &reason);
