// SPDX-License-Identifier: MIT
#include "gridpicture.h"

#include "griddrawing.h"
#include "gridpage.h"
#include "savetarget.h"
#include "wholefile.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>

int GridPicture::pixelsPerCell(double extentX, double extentY)
{
    return std::clamp(int(2400 / (std::max(extentX, extentY) + 2)), 4, 24);
}

GridPicture::Layout GridPicture::layout(const GridGeometry &geometry, const GridDrawing &drawing)
{
    Layout shown;
    shown.unit = pixelsPerCell(geometry.extentX(), geometry.extentY());
    // The words go as on a page with room all round, so that none is made
    // smaller or set a letter a line for want of it: the maze lies a metre
    // from the page's edges.
    constexpr double room = 1000;
    PageLayout page;
    page.cell = shown.unit / pixelsPerMm;
    page.maze = QRectF(room, room, geometry.extentX() * page.cell, geometry.extentY() * page.cell);
    page.page = QSizeF(page.maze.width() + 2 * room, page.maze.height() + 2 * room);
    shown.labels = GridPage::endLabels(drawing, page);
    const double margin = std::max(page.cell, EndLabels::gap);
    QRectF all = page.maze.adjusted(-page.cell, -page.cell, page.cell, page.cell);
    for (const EndLabels::Label &label : shown.labels)
        all |= label.box.adjusted(-margin, -margin, margin, margin);
    // The grid's corner on a whole pixel, the walls as sharp as ever.
    const QPointF corner = (page.maze.topLeft() - all.topLeft()) * pixelsPerMm;
    shown.origin = QPoint(int(std::lround(corner.x())), int(std::lround(corner.y())));
    // A hair less than the product: a whole number of pixels stays whole.
    constexpr double hair = 1e-6;
    shown.size = QSize(int(std::ceil(all.width() * pixelsPerMm - hair)),
                       int(std::ceil(all.height() * pixelsPerMm - hair)));
    shown.words.translate(shown.origin.x(), shown.origin.y());
    shown.words.scale(pixelsPerMm, pixelsPerMm);
    shown.words.translate(-page.maze.left(), -page.maze.top());
    return shown;
}

QImage GridPicture::render(const GridRecord &record, bool answer)
{
    const GridTopology topology(record.spec);
    const GridGeometry geometry(topology);
    const GridDrawing drawing(geometry, record);
    const Layout shown = layout(geometry, drawing);
    QImage image(shown.size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.save();
    painter.translate(shown.origin);
    painter.scale(shown.unit, shown.unit);
    drawing.paint(painter, answer);
    painter.restore();
    painter.setTransform(shown.words);
    for (const EndLabels::Label &label : shown.labels)
        EndLabels::paint(painter, label);
    painter.end();
    return image;
}

bool GridPicture::write(const std::string &path, const GridRecord &record, bool answer, std::string &error)
{
    if (!SaveTarget::check(path, error))
        return false;
    const QImage image = render(record, answer);
    if (image.isNull()) {
        error = "not enough memory for the picture";
        return false;
    }
    // Encoded whole first: a picture that cannot be encoded writes nothing.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        error = "cannot write: " + writer.errorString().toStdString();
        return false;
    }
    return WholeFile::write(path, bytes, error);
}
