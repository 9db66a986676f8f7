// SPDX-License-Identifier: MIT
#include "boards/boardpicture.h"

#include "allocationfailure.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QWheelEvent>
#include <QtMath>

#include <sys/mman.h>

#include <cstdint>

namespace {
const QEvent::Type flushDirtyEvent = QEvent::Type(QEvent::User + 41);

// The pixel under the pointer; floor, so that -0.5 is pixel -1, not 0.
int pixelOf(qreal coordinate) { return qFloor(coordinate); }

// A fresh picture's pixels are not yet touched. Asked for in huge pages where
// the kernel offers them, the 100 MB of a 1000 x 1000 board at 5 pixels a cell
// come in with 50 page faults instead of 24,000. Only advice: without it the
// pixels work the same.
void adviseHugePages(QImage &picture)
{
    if (picture.isNull())
        return;
    constexpr std::uintptr_t hugePage = std::uintptr_t(2) << 20;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(picture.bits());
    const std::uintptr_t end = start + std::uintptr_t(picture.sizeInBytes());
    const std::uintptr_t first = (start + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t last = end & ~(hugePage - 1);
    if (last > first)
        madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
}
}

BoardColours BoardColours::current()
{
    const QPalette palette = QGuiApplication::palette();
    BoardColours colours;
    colours.window = palette.color(QPalette::Base).rgb();
    colours.text = palette.color(QPalette::Text).rgb();
    colours.face = palette.color(QPalette::Button).rgb();
    colours.red = qRgb(255, 0, 0);
    return colours;
}

BoardPicture::BoardPicture(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void BoardPicture::resetPicture(int w, int h, QRgb colour)
{
    sizePicture(w, h);
    picture.fill(colour);
    rowBase = picture.isNull() ? nullptr : picture.bits();
    markAllDirty();
}

void BoardPicture::sizePicture(int w, int h)
{
    if (picture.width() != w || picture.height() != h) {
        picture = QImage(w, h, QImage::Format_RGB32);
        // QImage gives a null image when it cannot get the memory: the picture
        // is then empty, so that every fill is clipped away, and the user is told.
        if (picture.isNull()) {
            rowBase = nullptr;
            pixelsWide = pixelsHigh = 0;
            if (w > 0 && h > 0)
                throw AllocationFailure();
        }
        adviseHugePages(picture);
    }
    rowBase = picture.isNull() ? nullptr : picture.bits();
    rowStride = picture.bytesPerLine();
    pixelsWide = picture.width();
    pixelsHigh = picture.height();
}

void BoardPicture::postDirtyFlush()
{
    QCoreApplication::postEvent(this, new QEvent(flushDirtyEvent));
}

void BoardPicture::markAllDirty()
{
    dirtyLeft = dirtyRight = 0;
    update();
}

void BoardPicture::customEvent(QEvent *event)
{
    if (event->type() != flushDirtyEvent)
        return QWidget::customEvent(event);
    if (dirtyLeft < dirtyRight)
        update(QRect(dirtyLeft, dirtyTop, dirtyRight - dirtyLeft, dirtyBottom - dirtyTop));
    dirtyLeft = dirtyRight = 0;
}

void BoardPicture::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    const QRect shown = exposed & picture.rect();
    if (!shown.isEmpty())
        painter.drawImage(shown.topLeft(), picture, shown);
    // Whatever the widget shows beyond the picture gets the window's background.
    const QRegion rest = QRegion(exposed) - QRegion(picture.rect());
    for (const QRect &r : rest)
        painter.fillRect(r, palette().color(QPalette::Button));
}

void BoardPicture::press(QMouseEvent *event, bool doubleClick)
{
    if (pressHandler)
        pressHandler(event->button(), event->buttons(), doubleClick, pixelOf(event->position().x()),
                     pixelOf(event->position().y()));
}

void BoardPicture::mousePressEvent(QMouseEvent *event) { press(event, false); }

void BoardPicture::mouseDoubleClickEvent(QMouseEvent *event) { press(event, true); }

void BoardPicture::mouseMoveEvent(QMouseEvent *event)
{
    if (moveHandler)
        moveHandler(event->buttons(), pixelOf(event->position().x()), pixelOf(event->position().y()));
}

void BoardPicture::mouseReleaseEvent(QMouseEvent *)
{
    if (releaseHandler)
        releaseHandler();
}

void BoardPicture::wheelEvent(QWheelEvent *event)
{
    if (!wheelHandler || !(event->modifiers() & Qt::ControlModifier)) {
        QWidget::wheelEvent(event);
        return;
    }
    event->accept();
    // A step is 15 degrees; fine-grained wheels add up to one.
    wheelRest += event->angleDelta().y();
    const int steps = wheelRest / 120;
    wheelRest -= steps * 120;
    if (steps != 0)
        wheelHandler(steps, event->position().toPoint());
}
