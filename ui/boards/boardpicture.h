// SPDX-License-Identifier: MIT
#pragma once
#include <QImage>
#include <QRect>
#include <QWidget>

#include <functional>

class QMouseEvent;

// The board colours, looked up once per repaint: clWindow, clWindowText and
// clBtnFace from the application palette, the others fixed.
struct BoardColours {
    QRgb window;
    QRgb text;
    QRgb face;
    QRgb red;
    // Cells cut out of the maze: a flat slate that no other part of a board has.
    QRgb outside = qRgb(120, 134, 150);
    // The chosen entrance and exit cells.
    QRgb entrance = qRgb(0, 170, 0);
    QRgb exit = qRgb(0, 90, 230);
    // Inside cells the entrance cannot reach, shown after F2 refused a shape in parts.
    QRgb stray = qRgb(255, 170, 0);
    static BoardColours current();
};

// A board picture: a 32-bit image that the board windows paint into with solid
// rectangles written straight into its pixel rows. The widget shows the image
// at its top-left corner and reports presses (with the double-click flag) and
// moves (with the held buttons) in picture pixels, and releases.
class BoardPicture : public QWidget {
    Q_OBJECT
public:
    // Called with the button, the held buttons, the double-click flag and the pixel position.
    using PressHandler = std::function<void(Qt::MouseButton, Qt::MouseButtons, bool, int, int)>;
    // Called with the held buttons and the pixel position.
    using MoveHandler = std::function<void(Qt::MouseButtons, int, int)>;

    explicit BoardPicture(QWidget *parent = nullptr);

    void onPress(PressHandler handler) { pressHandler = std::move(handler); }
    void onMove(MoveHandler handler) { moveHandler = std::move(handler); }
    void onRelease(std::function<void()> handler) { releaseHandler = std::move(handler); }
    // Called for a turn of the wheel with Ctrl held: the steps (positive away
    // from the user) and the pointer's pixel position. Without Ctrl the
    // wheel scrolls as usual.
    void onZoomWheel(std::function<void(int, QPoint)> handler) { wheelHandler = std::move(handler); }

    // Gives the picture a new size and fills all of it with one colour.
    void resetPicture(int w, int h, QRgb colour);
    // Gives the picture a new size and leaves its pixels as they happen to be,
    // for a caller that paints every one of them next.
    void sizePicture(int w, int h);
    // Fills (left, top, right, bottom), right and bottom exclusive, clipped to the picture.
    void fill(int left, int top, int right, int bottom, QRgb colour)
    {
        if (left < 0)
            left = 0;
        if (top < 0)
            top = 0;
        if (right > pixelsWide)
            right = pixelsWide;
        if (bottom > pixelsHigh)
            bottom = pixelsHigh;
        if (left >= right || top >= bottom)
            return;
        for (int y = top; y < bottom; ++y) {
            QRgb *row = pixelRow(y);
            for (int x = left; x < right; ++x)
                row[x] = colour;
        }
    }
    QRgb *pixelRow(int y) { return reinterpret_cast<QRgb *>(rowBase + std::ptrdiff_t(y) * rowStride); }
    int pictureWidth() const { return pixelsWide; }
    int pictureHeight() const { return pixelsHigh; }
    const QImage &image() const { return picture; }
    // The picture for a QPainter; its size stays as sizePicture made it.
    QImage &canvas() { return picture; }

    // Asks for the rectangle (left, top, width, height) to be shown again.
    // Rectangles asked for before the next turn of the event loop are merged
    // into one, so that the thousands of cells a generation repaints cost one
    // bounding rectangle, not a region.
    void markDirty(int left, int top, int w, int h)
    {
        if (!isVisible())
            return;
        const int right = left + w, bottom = top + h;
        if (dirtyLeft >= dirtyRight) {
            postDirtyFlush();
            dirtyLeft = left, dirtyTop = top, dirtyRight = right, dirtyBottom = bottom;
            return;
        }
        if (left < dirtyLeft)
            dirtyLeft = left;
        if (top < dirtyTop)
            dirtyTop = top;
        if (right > dirtyRight)
            dirtyRight = right;
        if (bottom > dirtyBottom)
            dirtyBottom = bottom;
    }
    void markAllDirty();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void customEvent(QEvent *event) override;

private:
    void press(QMouseEvent *event, bool doubleClick);
    void postDirtyFlush();

    QImage picture;
    uchar *rowBase = nullptr;
    qsizetype rowStride = 0;
    int pixelsWide = 0; // the picture's size, kept at hand for the clipping of every fill
    int pixelsHigh = 0;
    // The merged rectangle waiting to be shown, right and bottom exclusive; empty when left >= right.
    int dirtyLeft = 0, dirtyTop = 0, dirtyRight = 0, dirtyBottom = 0;
    PressHandler pressHandler;
    MoveHandler moveHandler;
    std::function<void()> releaseHandler;
    std::function<void(int, QPoint)> wheelHandler;
    int wheelRest = 0; // eighths of a degree not yet a whole step
};
