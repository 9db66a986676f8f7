// SPDX-License-Identifier: MIT
#pragma once
#include "tavolix.h"

#include <QByteArray>
#include <QImage>

#include <memory>
#include <string>

// Reads back a picture of a finished maze (MazePicture): the shape, the
// passages from the missing walls, the entrance and the exit from the
// openings, and the answer from the red, or worked out along the passages
// when the picture has none.
//
// A picture is taken for a maze picture when it is 5w + 1 by 5h + 1 pixels
// (w and h cells of 6 or more), has only pure white, black and red pixels,
// and a black corner of the wall grid at an odd column of an odd row: the
// maze file of roads never has a dark pixel there, and every inside cell of a
// maze picture has one such corner. Such a picture is read exactly: it must
// be a perfect maze (every inside cell reached from the entrance by one way
// only), any red must be the way from the entrance to the exit, and drawing
// the maze read must give the same picture, pixel for pixel.
class MazePictureReader {
public:
    enum class Kind {
        notMazePicture, // anything else: for the roads reader to try
        maze,           // a finished maze, ready for moveInto
        badMaze,        // a maze picture whose walls make no maze; why in error()
    };

    MazePictureReader();
    ~MazePictureReader();

    // The file at the UTF-8 path; one that cannot be read is no maze picture
    // (the roads reader then tells why).
    Kind read(const std::string &path);
    // The whole content of a BMP file.
    Kind readBytes(const QByteArray &bytes);
    Kind readImage(const QImage &picture);

    const std::string &error() const { return reason; }
    bool hadAnswer() const { return answerShown; }
    // After a read that gave Kind::maze, makes `maze` that finished maze: its
    // size, its words (no roads), msDone, saved. A finished maze there is
    // dropped first. False, with `maze` as it was, outside msEdit and msDone
    // or when the grid cannot take the size.
    bool moveInto(Tavolix &maze) const;

private:
    Kind bad(const std::string &why);

    std::unique_ptr<Tavolix> built;
    bool answerShown = false;
    std::string reason;
};
