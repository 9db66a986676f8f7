// SPDX-License-Identifier: MIT
#include "pictureshape.h"

#include "filename.h"
#include "regularfile.h"
#include "svgsource.h"

#include <QImage>
#include <QImageReader>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {
// The picture at the size it takes in the grid. Vector pictures are
// rendered straight at that size; raster pictures are read whole and scaled
// once with area averaging, so that a thin line counts by how much of a cell
// it covers.
QImage fittedPicture(QImageReader &reader, int width, int height, std::string &reason)
{
    const QByteArray format = reader.format();
    QImage picture;
    if (format == "svg" || format == "svgz") {
        // Never through the reader: Qt's SVG reader follows the files the
        // picture names and draws its repeats without end.
        SvgSource svg;
        if (svg.load(reader.fileName().toStdString()))
            picture = svg.fitted(width, height);
        if (picture.isNull()) {
            reason = svg.error();
            return QImage();
        }
    } else if (!reader.read(&picture)) {
        reason = reader.errorString().toStdString();
        return QImage();
    }
    if (picture.width() < 1 || picture.height() < 1) {
        reason = "the picture is empty";
        return QImage();
    }
    const QRectF place = shapeMask::fitInto(QSizeF(picture.size()), width, height);
    const QSize scaled = place.size().toSize().expandedTo(QSize(1, 1)).boundedTo(QSize(width, height));
    if (scaled != picture.size())
        picture = picture.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    if (picture.isNull())
        reason = "not enough memory for the picture";
    return picture;
}

bool hasTransparency(const QImage &picture)
{
    if (!picture.hasAlphaChannel())
        return false;
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return true;
    }
    return false;
}
}

ShapeMask shapeFromPicture(const std::string &path, int width, int height, std::string &reason,
                           PictureRefusal *refusal)
{
    reason.clear();
    if (refusal)
        *refusal = PictureRefusal::unreadable;
    if (width < 1 || height < 1) {
        reason = "the grid has no cells";
        return {};
    }
    for (const std::string &problem : {FileName::problem(path), RegularFile::problem(path)}) {
        if (!problem.empty()) {
            reason = problem;
            return {};
        }
    }
    QImageReader reader(QString::fromStdString(path));
    reader.setAutoTransform(true);
    const QImage picture = fittedPicture(reader, width, height, reason);
    if (picture.isNull())
        return {};

    const bool byAlpha = hasTransparency(picture);
    // The grid around the centred picture stays outside.
    const int left = (width - picture.width()) / 2, top = (height - picture.height()) / 2;
    ShapeMask mask(std::size_t(width) * std::size_t(height), 0);
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        std::uint8_t *out = mask.data() + std::size_t(top + y) * std::size_t(width) + std::size_t(left);
        if (byAlpha) {
            for (int x = 0; x < picture.width(); ++x)
                out[x] = qAlpha(row[x]) >= 128;
        } else {
            for (int x = 0; x < picture.width(); ++x)
                out[x] = qGray(row[x]) < 128;
        }
    }
    if (!shapeMask::anyInside(mask)) {
        if (refusal)
            *refusal = PictureRefusal::noShape;
        reason = byAlpha ? "the picture has no opaque part as large as half a cell"
                         : "the picture has no dark part as large as half a cell";
        return {};
    }
    return mask;
}
