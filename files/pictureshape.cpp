// SPDX-License-Identifier: MIT
#include "pictureshape.h"

#include "filename.h"
#include "picturefill.h"
#include "rasterpicture.h"
#include "regularfile.h"
#include "svgsource.h"

#include <QImage>
#include <QImageReader>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {
// The picture, at its cells' size or more pixels a cell for a raster
// picture, and the cells. Vector pictures are rendered straight at the
// cells' size.
QImage fittedPicture(QImageReader &reader, int width, int height, QSize &cells, PictureRefusal &refusal)
{
    // The format picks the path: the reader is handed on to decode a raster picture, but for an
    // SVG it supplies only the file name, and SvgSource loads that file itself.
    const QByteArray format = reader.format();
    if (!(format == "svg" || format == "svgz")) {
        QImage picture = RasterPicture::read(reader, width, height, refusal);
        // A null picture leaves `cells` unset, so the caller has to test the picture before it
        // uses them.
        if (!picture.isNull())
            cells = RasterPicture::cellsOf(picture.size(), width, height);
        return picture;
    }
    // Never through the reader: Qt's SVG reader follows the files the
    // picture names and draws its repeats without end.
    SvgSource svg;
    if (!svg.load(reader.fileName().toStdString())) {
        refusal = PictureRefusal(PictureRefusal::Other, svg.error());
        return QImage();
    }
    QImage picture = svg.fitted(width, height, refusal);
    if (picture.isNull())
        return QImage();
    if (picture.width() < 1 || picture.height() < 1) {
        refusal = PictureRefusal(PictureRefusal::Empty);
        return QImage();
    }
    cells = RasterPicture::cellsOf(picture.size(), width, height);
    // After this the picture has exactly one pixel for each cell, the fewest that
    // PictureFill::cells can work with.
    if (cells != picture.size())
        picture = picture.scaled(cells, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // PictureFill reads the rows as QRgb. Converting a null image gives a null image, so the check
    // below catches a failed scaling as well as a failed conversion.
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    if (picture.isNull())
        refusal = PictureRefusal(PictureRefusal::NoMemory);
    return picture;
}

// Names the part whose absence left the mask empty. Inverting swaps the part: a light-on-dark
// picture lacks a light part, or a dark one when inverted. DarkOnLight also stands for pictures of
// too little contrast.
PictureRefusal::Code nothingInside(PictureFill::Judged judged, bool invert)
{
    switch (judged) {
    case PictureFill::Judged::ByAlpha:
        return invert ? PictureRefusal::NoClearPart : PictureRefusal::NoOpaquePart;
    case PictureFill::Judged::LightOnDark:
        return invert ? PictureRefusal::NoDarkPart : PictureRefusal::NoLightPart;
    case PictureFill::Judged::DarkOnLight:
        break;
    }
    return invert ? PictureRefusal::NoLightPart : PictureRefusal::NoDarkPart;
}
}

// The size and the path are checked before a reader is made for the file. An empty mask means no
// shape; any other has width x height cells in reading order, at least one of them inside.
ShapeMask shapeFromPicture(const std::string &path, int width, int height, bool invert, PictureRefusal &refusal)
{
    // Cleared first, so that a refusal left by an earlier call is not taken for this one's.
    refusal = PictureRefusal();
    if (width < 1 || height < 1) {
        refusal = PictureRefusal(PictureRefusal::NoCells);
        return {};
    }
    const std::string problem = FileName::problem(path);
    if (!problem.empty()) {
        refusal = PictureRefusal(PictureRefusal::FileName, problem);
        return {};
    }
    // Only a regular file is read: a FIFO or a device would block the reader.
    const std::string notFile = RegularFile::problem(path);
    if (!notFile.empty()) {
        refusal = PictureRefusal(PictureRefusal::CannotRead, notFile);
        return {};
    }
    QImageReader reader(QString::fromStdString(path));
    // Lets the reader apply the orientation stored with a photo, so that one taken sideways can
    // give an upright shape.
    reader.setAutoTransform(true);
    QSize cells;
    const QImage picture = fittedPicture(reader, width, height, cells, refusal);
    if (picture.isNull())
        return {};

    // The grid around the picture's cells stays outside.
    PictureFill::Judged judged;
    const ShapeMask covered = PictureFill::cells(picture, cells.width(), cells.height(), invert, judged);
    // An odd cell left over goes to the right or the bottom: 7 columns in a grid of 10 start at 1
    // and leave 2 free after them. The cells must not outnumber the grid either way, or the copy
    // below would leave the mask.
    const int left = (width - cells.width()) / 2, top = (height - cells.height()) / 2;
    ShapeMask mask(std::size_t(width) * std::size_t(height), 0);
    for (int y = 0; y < cells.height(); ++y)
        std::copy_n(covered.begin() + std::ptrdiff_t(y) * cells.width(), cells.width(),
                    mask.begin() + std::ptrdiff_t(top + y) * width + left);
    if (!shapeMask::anyInside(mask)) {
        refusal = PictureRefusal(nothingInside(judged, invert));
        return {};
    }
    return mask;
}

// For callers that want only the English reason: it does not invert, and `reason` is overwritten
// on each call, with empty text when nothing was refused.
ShapeMask shapeFromPicture(const std::string &path, int width, int height, std::string &reason)
{
    PictureRefusal refusal;
    ShapeMask mask = shapeFromPicture(path, width, height, false, refusal);
    reason = refusal.english();
    return mask;
}
