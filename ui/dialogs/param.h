// SPDX-License-Identifier: MIT
// The generation options dialog: two sliders for how readily corridors run
// straight (Straight, position + 1 = straightness) and how often a straight run
// stops at an obstacle (Stop, position = wallStop). It only carries the two
// positions and the result; the options command of the main window moves them
// between the sliders and the model. Beside each slider a number shows the
// option it stands for (Straight 1 to 21, Stop 0 to 10) as the slider moves.
// Below them the difficulty F2 grows to: any maze, or a grade from 1 to 5
// (Difficulty's index is the grade, 0 for any).
#pragma once

#include <QDialog>

class QComboBox;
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
    QLabel *Label3;
    QComboBox *Difficulty;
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
