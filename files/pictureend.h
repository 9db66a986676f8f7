// SPDX-License-Identifier: MIT
#pragma once
class QIODevice;

// Whether a picture file ends before its picture does. Qt's PNG reader
// refuses such a file, but its JPEG, GIF and BMP readers fill in what is
// missing (grey, or the first colour of the table) and report success, so a
// cut-short photo would give a wrong shape. The file's own structure tells:
// a JPEG ends with its end-of-image marker, a GIF with its first image's
// last data block (the trailer may be missing), a PNG with its IEND chunk,
// and an uncompressed BMP holds every row its header declares.
class PictureEnd {
public:
    // A JPEG, GIF, PNG or BMP by its first bytes; other formats are never
    // judged cut short. Reads the device from its start and puts its
    // position back.
    static bool cutShort(QIODevice &device);
};
