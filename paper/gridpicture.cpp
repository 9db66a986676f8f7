// SPDX-License-Identifier: MIT
#include "gridpicture.h"

#include "griddrawing.h"
#include "savetarget.h"

#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

int GridPicture::pixelsPerCell(double extentX, double extentY)
{
    return std::clamp(int(2400 / (std::max(extentX, extentY) + 2)), 4, 24);
}

QImage GridPicture::render(const GridRecord &record, bool answer)
{
    const GridTopology topology(record.spec);
    const GridGeometry geometry(topology);
    const int unit = pixelsPerCell(geometry.extentX(), geometry.extentY());
    QImage image(int(std::ceil((geometry.extentX() + 2) * unit)), int(std::ceil((geometry.extentY() + 2) * unit)),
                 QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(unit, unit);
    painter.translate(1, 1);
    GridDrawing(geometry, record).paint(painter, answer);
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
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        error = "cannot create: " + file.errorString().toStdString();
        return false;
    }
    QImageWriter writer(&file, "png");
    if (!writer.write(image) || !file.commit()) {
        error = "cannot write: " + (writer.error() != QImageWriter::UnknownError ? writer.errorString()
                                                                                : file.errorString())
                                       .toStdString();
        file.cancelWriting();
        return false;
    }
    return true;
}
