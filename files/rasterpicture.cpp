// SPDX-License-Identifier: MIT
#include "rasterpicture.h"

#include "pictureend.h"
#include "shapemask.h"

#include <QImageReader>

#include <algorithm>
#include <cmath>

// Turns a raster file into an ARGB32 image whose resolution suits a grid of cells. read rejects a
// file that ends early, asks cellsOf how many cells the picture covers and decodeSize how far it
// may shrink, and gives the reader that size before decoding. The cells are then worked out again
// from the decoded image, which is enlarged if it has fewer pixels than cells along a side.
QSize RasterPicture::cellsOf(const QSize &picture, int width, int height)
{
    return shapeMask::fitInto(QSizeF(picture), width, height)
        .size()
        .toSize()
        .expandedTo(QSize(1, 1))
        .boundedTo(QSize(width, height));
}

// natural must not be empty, since both sides are divisors. For 8000 x 6000 over 100 x 75 cells,
// wanted is 400 / 8000 = 0.05 and fits about 0.295, so the smaller wins and the result is 400 x
// 300.
QSize RasterPicture::decodeSize(const QSize &natural, const QSize &cells)
{
    const double wanted = std::min(double(pixelsPerCell) * cells.width() / natural.width(),
                                   double(pixelsPerCell) * cells.height() / natural.height());
    const double fits = std::sqrt(double(maxPixels) / (double(natural.width()) * double(natural.height())));
    const double scale = std::min({1.0, wanted, fits});
    if (scale >= 1.0)
        return natural;
    return QSize(std::max(1, int(natural.width() * scale)), std::max(1, int(natural.height() * scale)));
}

QImage RasterPicture::read(QImageReader &reader, int width, int height, PictureRefusal &refusal)
{
    const QSize natural = reader.size();
    if (reader.device() && PictureEnd::cutShort(*reader.device())) {
        refusal = PictureRefusal(PictureRefusal::CutShort);
        return QImage();
    }
    QSize decoded = natural;
    // With no size known beforehand decoded stays invalid, so no scaling is asked for and a
    // failure is not reported as TooLarge.
    if (natural.isValid() && !natural.isEmpty()) {
        // Qt gives the size, and takes the scaled size, of the picture
        // upright: a photo taken on its side is turned as it is decoded.
        decoded = decodeSize(natural, cellsOf(natural, width, height));
        if (decoded != natural)
            reader.setScaledSize(decoded);
        // A reader that cannot scale while it decodes reads the whole picture first.
        if (!reader.supportsOption(QImageIOHandler::ScaledSize))
            decoded = natural;
    }
    QImage picture;
    if (!reader.read(&picture)) {
        switch (reader.error()) {
        case QImageReader::FileNotFoundError:
            refusal = PictureRefusal(PictureRefusal::NotFound);
            break;
        case QImageReader::UnsupportedFormatError:
            refusal = PictureRefusal(PictureRefusal::Unsupported);
            break;
        // Qt gives this same error for damaged data and for a picture over its allocation limit,
        // so the memory needed is estimated to tell them apart. At 32 bits, 8000 x 6000 needs
        // 192,000,000 bytes, above a limit of 128 MB (134,217,728).
        case QImageReader::InvalidDataError: {
            const int limit = QImageReader::allocationLimit();
            const int bits = reader.imageFormat() == QImage::Format_Invalid
                                 ? 32
                                 : QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel();
            if (limit > 0 && decoded.isValid() &&
                qint64(decoded.width()) * decoded.height() * bits / 8 > qint64(limit) * 1024 * 1024) {
                refusal = PictureRefusal(PictureRefusal::TooLarge);
                refusal.width = natural.width();
                refusal.height = natural.height();
                refusal.limitMegabytes = limit;
            } else {
                refusal = PictureRefusal(PictureRefusal::BadData);
            }
            break;
        }
        default:
            refusal = PictureRefusal(PictureRefusal::CannotRead, reader.errorString().toStdString());
            break;
        }
        return QImage();
    }
    if (picture.width() < 1 || picture.height() < 1) {
        refusal = PictureRefusal(PictureRefusal::Empty);
        return QImage();
    }
    // A picture smaller than its cells is brought up to one pixel a cell.
    const QSize cells = cellsOf(picture.size(), width, height);
    if (picture.width() < cells.width() || picture.height() < cells.height())
        picture = picture.scaled(cells, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    // Also catches an enlargement that failed above, as converting a null image gives a null
    // image.
    if (picture.isNull())
        refusal = PictureRefusal(PictureRefusal::NoMemory);
    return picture;
}
