// SPDX-License-Identifier: MIT
#pragma once
#include "shapemask.h"

#include <string>

// A shape from a picture file of any format that Qt reads (PNG, JPEG, GIF,
// BMP, SVG, ...), at the UTF-8 path. The picture is fitted into the width x
// height grid keeping its aspect ratio and centred. A picture with
// transparency is inside where it is opaque (alpha at least half); any other
// picture where it is dark (luminance below half); the grid around the
// fitted picture is outside. Each cell takes the picture's average over the
// part it covers. Only a regular file is read, and an SVG only through
// SvgSource. An unreadable file, or a picture that leaves no cell inside,
// gives an empty mask and the reason; `refusal`, when given, tells which.
enum class PictureRefusal { unreadable, noShape };
ShapeMask shapeFromPicture(const std::string &path, int width, int height, std::string &reason,
                           PictureRefusal *refusal = nullptr);
