// SPDX-License-Identifier: MIT
#include "boards/boardpicture.h"
#include "boards/boxshrink.h"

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

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {
// Shows an image that callers paint into directly, at full size or shrunk, and turns mouse input
// into callbacks, with press and move positions in picture pixels. Changed areas merge into one
// dirty rectangle, which a posted event brings to customEvent; that updates the shrunken copy and
// asks for a repaint. paintEvent draws picture at scale 1 and shown below it, so shown has to
// follow picture, either area by area or as a whole when shownStale is set.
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
    // The start is rounded up and the end down to 2 MB borders, so the advice covers only whole
    // huge pages inside the image's own memory. Pixels from 3 MB to 9 MB give 4 MB to 8 MB; a
    // small image may hold no whole page and is left alone.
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
    colours.answer = answerShade(colours.face, colours.window);
    return colours;
}

namespace {
double luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}
}

double BoardColours::contrastRatio(QRgb a, QRgb b)
{
    // Taking the lighter colour as the numerator makes the order of the arguments irrelevant; the
    // ratio runs from 1 for equal colours to 21 for black and white.
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRgb BoardColours::answerShade(QRgb face, QRgb background)
{
    // A face of #F0F0F0 on white reaches only about 1.14 and gives way to the grey. The OR makes a
    // face that is kept fully opaque.
    return contrastRatio(face, background) >= minAnswerContrast ? (face | 0xff000000u) : qRgb(0xc0, 0xc0, 0xc0);
}

BoardPicture::BoardPicture(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StaticContents);
    // Qt no longer clears the background before a paint, so paintEvent must cover every exposed
    // pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    edgeTimer.setInterval(edgeInterval);
    connect(&edgeTimer, &QTimer::timeout, this, &BoardPicture::edgeStep);
}

void BoardPicture::setShownScale(double s)
{
    // The lower bound keeps toPicture from dividing by zero; the upper one means the picture is
    // never enlarged.
    s = std::clamp(s, 0.01, 1.0);
    if (s == scale)
        return;
    scale = s;
    shown = QImage();
    shownStale = scale < 1.0;
    update();
}

QSize BoardPicture::shownSize() const
{
    if (scale >= 1.0)
        return {pixelsWide, pixelsHigh};
    // Rounded up so that a part pixel at the edge still has a place: 101 pixels at 0.5 take 51.
    return {std::max(1, int(std::ceil(pixelsWide * scale))), std::max(1, int(std::ceil(pixelsHigh * scale)))};
}

QRect BoardPicture::seenRect() const
{
    const QRect seen = visibleRegion().boundingRect();
    return seen.isEmpty() ? rect() : seen;
}

QPoint BoardPicture::pictureAt(QPointF widget) const
{
    // The result is not clipped: a drag beyond the widget gives negative positions or ones past
    // the picture's size, and the handlers receive them as they are.
    const QPointF p = toPicture(widget);
    return {pixelOf(p.x()), pixelOf(p.y())};
}

void BoardPicture::refreshShown(const QRect &area)
{
    const QSize size = shownSize();
    if (shown.size() != size) {
        shown = QImage(size, QImage::Format_RGB32);
        shown.fill(Qt::white);
    }
    if (!picture.isNull())
        BoxShrink::into(picture, scale, area, shown);
}

void BoardPicture::resetPicture(int w, int h, QRgb colour)
{
    sizePicture(w, h);
    picture.fill(colour);
    // fill detaches the image if a copy shares its pixels, which moves them to new memory, so the
    // row pointer is taken again.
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
            // A size of zero also gives a null image, but that is a valid empty picture; only a
            // positive size without an image throws.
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
    // The event runs once control is back in the event loop, so marks made until then can still
    // widen the rectangle. Qt owns and deletes the event.
    QCoreApplication::postEvent(this, new QEvent(flushDirtyEvent));
}

void BoardPicture::markAllDirty()
{
    // A flush already posted then finds an empty rectangle and does nothing, as the update of the
    // whole widget covers it.
    dirtyLeft = dirtyRight = 0;
    shownStale = scale < 1.0;
    update();
}

void BoardPicture::customEvent(QEvent *event)
{
    if (event->type() != flushDirtyEvent)
        return QWidget::customEvent(event);
    if (dirtyLeft < dirtyRight) {
        const QRect area(dirtyLeft, dirtyTop, dirtyRight - dirtyLeft, dirtyBottom - dirtyTop);
        if (scale < 1.0) {
            // With a whole refresh due, paintEvent will rebuild the copy anyway, so work on this
            // area would be wasted.
            if (!shownStale)
                refreshShown(area);
            // QRect's bottomRight is the last pixel inside, hence the added (1, 1). The edges are
            // rounded outward: columns 3 to 6 at scale 0.5 span 1.5 to 3.5 and are repainted from
            // 1 to 4.
            const QPointF from = toWidget(QPointF(area.topLeft())), to = toWidget(QPointF(area.bottomRight()) + QPointF(1, 1));
            update(QRect(QPoint(int(std::floor(from.x())), int(std::floor(from.y()))),
                         QPoint(int(std::ceil(to.x())), int(std::ceil(to.y())))));
        } else {
            update(area);
        }
    }
    dirtyLeft = dirtyRight = 0;
}

void BoardPicture::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    // The size is compared as well because sizePicture can change the picture without marking
    // anything stale.
    if (scale < 1.0 && (shownStale || shown.size() != shownSize())) {
        shownStale = false;
        refreshShown(picture.rect());
    }
    const QImage &source = scale < 1.0 ? shown : picture;
    const QRect inPicture = exposed & source.rect();
    if (!inPicture.isEmpty())
        painter.drawImage(inPicture.topLeft(), source, inPicture);
    // Whatever the widget shows beyond the picture gets the window's background.
    const QRegion rest = QRegion(exposed) - QRegion(source.rect());
    for (const QRect &r : rest)
        painter.fillRect(r, palette().color(QPalette::Button));
    if (overlayHandler)
        overlayHandler(painter);
}

QPoint BoardPicture::edgeDirection(QPoint widget) const
{
    const QRect seen = seenRect();
    const auto axis = [](int v, int low, int high) {
        // Positions outside the seen part count as at its edge, so a drag that leaves it goes on
        // scrolling. With 0 to 199 seen, below 16 gives -1 and above 183 gives 1; where the bands
        // overlap, the low side wins.
        if (v < low + edgeBand)
            return -1;
        if (v > high - edgeBand)
            return 1;
        return 0;
    };
    return {axis(widget.x(), seen.left(), seen.right()), axis(widget.y(), seen.top(), seen.bottom())};
}

void BoardPicture::edgeStep()
{
    // The pointer is kept in screen coordinates because scrolling moves the widget under a resting
    // pointer; each tick maps it afresh, and again after edgeHandler has moved the view.
    const QPoint at = mapFromGlobal(lastGlobal);
    const QPoint direction = edgeDirection(at);
    if (!edgeHandler || !dragButtons || direction.isNull()) {
        edgeTimer.stop();
        return;
    }
    // The picture moved under the pointer: the drag goes on where it is now.
    if (edgeHandler(direction) && moveHandler) {
        const QPoint pixel = pictureAt(QPointF(mapFromGlobal(lastGlobal)));
        moveHandler(dragButtons, pixel.x(), pixel.y());
    }
}

// Qt sends a double click in place of the second press, so the handler has already had an ordinary
// press for the first click.
void BoardPicture::press(QMouseEvent *event, bool doubleClick)
{
    if (pressHandler) {
        const QPoint pixel = pictureAt(event->position());
        pressHandler(event->button(), event->buttons(), doubleClick, pixel.x(), pixel.y());
    }
}

void BoardPicture::mousePressEvent(QMouseEvent *event) { press(event, false); }

void BoardPicture::mouseDoubleClickEvent(QMouseEvent *event) { press(event, true); }

void BoardPicture::mouseMoveEvent(QMouseEvent *event)
{
    if (moveHandler) {
        const QPoint pixel = pictureAt(event->position());
        moveHandler(event->buttons(), pixel.x(), pixel.y());
    }
    // A drag at the edge of what can be seen scrolls, at once and while it stays there.
    dragButtons = event->buttons();
    lastGlobal = event->globalPosition().toPoint();
    if (edgeHandler && dragButtons && !edgeDirection(event->position().toPoint()).isNull()) {
        if (!edgeTimer.isActive())
            edgeTimer.start();
    } else {
        edgeTimer.stop();
    }
}

void BoardPicture::mouseReleaseEvent(QMouseEvent *)
{
    edgeTimer.stop();
    dragButtons = {};
    if (releaseHandler)
        releaseHandler();
}

void BoardPicture::wheelEvent(QWheelEvent *event)
{
    if (!wheelHandler || !(event->modifiers() & Qt::ControlModifier)) {
        // The base class ignores the event, which lets it travel on to a parent that scrolls.
        QWidget::wheelEvent(event);
        return;
    }
    event->accept();
    // A step is 15 degrees; fine-grained wheels add up to one.
    wheelRest += event->angleDelta().y();
    // Division truncates toward zero, so the rest keeps its sign: -150 gives one step back and
    // leaves -30 for the next event.
    const int steps = wheelRest / 120;
    wheelRest -= steps * 120;
    if (steps != 0)
        wheelHandler(steps, event->position().toPoint());
}
