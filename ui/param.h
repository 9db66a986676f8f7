// The generation options dialog: two sliders for how readily corridors run
// straight (Straight, position + 1 = straightness) and how often a straight run
// stops at an obstacle (Stop, position = wallStop). It only carries the two
// positions and the result; the options command of the main window moves them
// between the sliders and the model.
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

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool placed = false;
};

extern TMazeParam *MazeParam;
