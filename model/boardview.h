// SPDX-License-Identifier: MIT
#pragma once

// How the model asks a board window to repaint.
class BoardView {
public:
    virtual ~BoardView() = default;
    // Repaint cell (x, y) from its word and the model's state, if the window shows it.
    virtual void drawCell(int x, int y) = 0;
    // Size the picture and fill it with the window background; paints no cell.
    virtual void resetBoard() = 0;
    // Paint background or border lines, then every cell shown.
    virtual void drawBoard() = 0;
    // If the model's state differs from the one last painted: remember it, reset, draw.
    virtual void syncState() = 0;

    // False while the window would only note single cells and repaint them
    // whole later: the model then leaves its drawCell uncalled. A window that
    // clears it knows itself that its picture falls behind.
    bool cellsWanted = true;
};
