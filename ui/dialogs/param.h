// SPDX-License-Identifier: MIT
// The generation options dialog: two sliders for how readily corridors run
// straight (Straight, position + 1 = straightness) and how often a straight run
// stops at an obstacle (Stop, position = wallStop). It only carries the two
// positions and the result; the options command of the main window moves them
// between the sliders and the model. Beside each slider a number shows the
// option it stands for (Straight 1 to 21, Stop 0 to 10) as the slider moves.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QSlider;

class TMazeParam : public QDialog
{
    Q_OBJECT

public:
    explicit TMazeParam(QWidget *parent = nullptr);

    QLabel *Label1;
    QLabel *Label2;
    QPushButton *OkButton;
    QPushButton *CancelButton;
    QSlider *Straight;
    QSlider *Stop;
    QLabel *StraightValue;
    QLabel *StopValue;

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool placed = false;
    int widthNeeded = 0; // inside the frame: the numbers and a margin right of them
};

extern TMazeParam *MazeParam;
