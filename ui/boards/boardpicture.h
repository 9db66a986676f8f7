// SPDX-License-Identifier: MIT
#pragma once
#include <QImage>
#include <QRect>
#include <QWidget>

#include <QTimer>

#include <functional>

class QMouseEvent;
class QPainter;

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
    // The answer's cells on the magnified view: the button face, or the
    // classic desktop's #C0C0C0 where the face is too near the board's
    // background to be told from it (answerShade).
    QRgb answer;
    static BoardColours current();
    // The shade of the answer on a background: `face` when its contrast
    // ratio to the background (relative luminance, (L1 + 0.05) / (L2 + 0.05))
    // is at least minAnswerContrast, else #C0C0C0.
    static constexpr double minAnswerContrast = 1.5;
    static QRgb answerShade(QRgb face, QRgb background);
    static double contrastRatio(QRgb a, QRgb b);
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
    // Called by a timer while a drag holds the pointer at the edge of the
    // part of the picture that can be seen: the direction (-1, 0 or 1 on each
    // axis); true when the view moved. After a move the drag goes on at the
    // pointer's place, as a mouse move there.
    void onEdgeDrag(std::function<bool(QPoint)> handler) { edgeHandler = std::move(handler); }
    // Painted over the picture, in widget pixels, after every repaint.
    void onOverlay(std::function<void(QPainter &)> handler) { overlayHandler = std::move(handler); }
    // How far from the edge a drag starts scrolling, and how often it scrolls.
    static constexpr int edgeBand = 16;
    static constexpr int edgeInterval = 40; // ms

    // The picture is shown scaled down by `scale` (at most 1), each widget
    // pixel the average of the picture pixels it covers; the mouse positions
    // reported are still picture pixels. The widget is sized by the caller.
    void setShownScale(double scale);
    double shownScale() const { return scale; }
    // A picture pixel's place on the widget, and back.
    QPointF toWidget(QPointF pixel) const { return pixel * scale; }
    QPointF toPicture(QPointF widget) const { return widget / scale; }
    // The widget's size for the picture's.
    QSize shownSize() const;
    // The part of the widget that can be seen, in widget pixels.
    QRect seenRect() const;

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
        if (!isVisible()) {
            shownStale = scale < 1.0;
            return;
        }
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
    // The picture's pixel under a widget position.
    QPoint pictureAt(QPointF widget) const;
    // The scaled-down copy of (picture pixels) `area`, brought up to date.
    void refreshShown(const QRect &area);
    // The direction toward the edge the pointer is at, (0, 0) when none.
    QPoint edgeDirection(QPoint widget) const;
    void edgeStep();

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
    std::function<bool(QPoint)> edgeHandler;
    std::function<void(QPainter &)> overlayHandler;
    QTimer edgeTimer;
    QPoint lastGlobal;            // the pointer at the last move of a drag
    Qt::MouseButtons dragButtons; // the buttons held then
    double scale = 1.0;
    QImage shown;            // the picture scaled down, when scale < 1
    bool shownStale = false; // shown wants a whole refresh before it is painted
};
