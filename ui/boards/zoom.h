// SPDX-License-Identifier: MIT
#pragma once
#include "boards/boardends.h"
#include "boards/boardpicture.h"
#include "boardview.h"
#include "cellword.h"
#include "mazestate.h"
#include "boards/strokecontroller.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class GridDocument;
struct GridPoint;

// The magnified view "拡大図": part of the grid at 10 pixels per cell, with the
// same mouse editing as the main board. A tool window (of the main window,
// once attached to it); closing it only hides it.
class TzoomWin : public QWidget, public BoardView {
    Q_OBJECT
public:
    explicit TzoomWin(QWidget *parent = nullptr);

    // Sets the shown range so that cell (x, y) is as near the middle as the grid allows.
    void centerOn(std::int32_t x, std::int32_t y);
    // Moves the shown range a cell in the direction (each axis -1, 0 or 1)
    // and shows it; false when it is at the grid's edge that way.
    bool scrollBy(QPoint direction);
    // Puts the window beside the screen point, not over it: to its right,
    // else to its left, else wherever it covers least of it, within the
    // screen's available area.
    void placeBeside(QPoint global);
    // The window's frame, `frame` big, beside `point` within `available`,
    // `gap` pixels from it.
    static QRect besidePoint(QSize frame, QPoint point, const QRect &available, int gap = placeGap);
    static constexpr int placeGap = 24;

    // BoardView
    void drawCell(int x, int y) override;
    void resetBoard() override;
    void drawBoard() override;
    void syncState() override;

    // The hex, triangle and circle grids: the main window's document, shown
    // while it is active, painted by GridPainter at blockSize pixels a cell
    // unit from gridOrigin, the top left pixel of the whole board's picture
    // at that scale. A press or a drag is handed on in cell units, to go
    // the main board's way.
    const GridDocument *grid = nullptr;
    QPoint gridOrigin;
    std::function<void(Qt::MouseButton, Qt::MouseButtons, bool, GridPoint)> onGridPress;
    std::function<void(Qt::MouseButtons, GridPoint)> onGridMove;
    bool showsGrid() const;
    // The shown range with the point (cell units) as near its middle as the board allows.
    void centerOnGrid(GridPoint p);
    // The cells changed, painted again where they are shown.
    void paintGridCells(const std::vector<std::uint32_t> &cells);

    // The picture's mouse handlers, in picture pixels
    void setCur(bool doubleClick, int X, int Y, Qt::MouseButtons held = {});
    void drawLine(Qt::MouseButtons held, int X, int Y);
    void reSize();
    void onShow();

    BoardPicture *Board;

    std::int32_t centerX = 0;
    std::int32_t centerY = 0;
    std::int32_t blockSize = 10; // never changed
    std::int32_t viewTop = 0;
    std::int32_t viewRight = 1;
    std::int32_t viewLeft = 0;
    std::int32_t viewBottom = 1;
    MazeState shownState = msEdit;
    // The view's mouse stroke: the cell of the last press or drag step, the double-click guard.
    StrokeController stroke;
    // The effective ends, marked over the picture.
    BoardEnds ends;

signals:
    // The shown range changed, or the window was shown or hidden.
    void rangeChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void paintEditing(int ox, int oy, CellWord w);
    void paintGrowing(int px, int py, CellWord w);
    void paintWalls(int px, int py, CellWord w);
    void paintShape(int ox, int oy, CellWord w, bool editing);
    void paintOverlay(QPainter &painter);
    void drawGridBoard();
    bool scrollGridBy(QPoint direction);
    void gridPressed(Qt::MouseButton button, Qt::MouseButtons held, bool doubleClick, int X, int Y);

    BoardColours colours;
    bool shownBefore = false;
    // The grid size the shown range was last laid out for.
    std::int32_t laidWidth = 0, laidHeight = 0;
};
