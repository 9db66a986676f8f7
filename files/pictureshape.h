// SPDX-License-Identifier: MIT
#pragma once
#include "picturerefusal.h"
#include "shapemask.h"

#include <string>

// A shape from a picture file of any format that Qt reads (PNG, JPEG, GIF,
// BMP, SVG, ...), at the UTF-8 path. The picture is fitted into the width x
// height grid keeping its aspect ratio and centred; the grid around it is
// outside. Which of the picture is inside is PictureFill's rule: the opaque
// part of a picture with transparency, else the part that stands out from
// its own ground, with what a closed outline encloses; `invert` swaps
// inside and outside over the picture. An unreadable file, one cut short,
// or a picture that leaves no cell inside, gives an empty mask and the
// refusal.
ShapeMask shapeFromPicture(const std::string &path, int width, int height, bool invert, PictureRefusal &refusal);
// The same, not inverted, with the refusal in English.
ShapeMask shapeFromPicture(const std::string &path, int width, int height, std::string &reason);
