// SPDX-License-Identifier: MIT
#pragma once
#include <QImage>

class Tavolix;

// The picture of a finished maze, as exportPicture writes it: Format_Indexed8
// with the colour table white, black, red (entries 0, 1, 2). Throws
// AllocationFailure when the picture cannot be had.
class MazePicture {
public:
    static constexpr uchar white = 0, black = 1, red = 2;
    static QImage draw(const Tavolix &maze, bool withAnswer);
};
