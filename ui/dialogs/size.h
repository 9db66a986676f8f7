// SPDX-License-Identifier: MIT
// The size dialog: the grid's kind, two edit fields for the width and the
// height of a new grid (the number of rings for a circle), and a popup menu
// of paper-size presets that fills both. It keeps the numbers
// as text only; the size command of the main window reads and checks them.
#pragma once

#include "modelgrid.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

class TSizeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TSizeDialog(QWidget *parent = nullptr);

    QPushButton *OK;
    QPushButton *Cancel;
    QLabel *Label1;
    QLabel *Label2;
    // The grid's kind; for the circle the width field holds the rings and
    // the height field is hidden.
    QLabel *KindLabel;
    QComboBox *Kind;
    GridKind kind() const;
    void setKind(GridKind kind);
    QLineEdit *SizeY;
    QLineEdit *SizeX;
    QMenu *PopupMenu;
    QAction *A3;
    QAction *B4;
    QAction *A4;
    QAction *B5;
    QAction *A5;
    QAction *POST;

    void setVisible(bool visible) override;

public slots:
    void A3Click();
    void B4Click();
    void A4Click();
    void B5Click();
    void A5Click();
    void POSTClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showKind();
    void setPreset(const char *width, const char *height);

    bool placed = false;
};

extern TSizeDialog *SizeDialog;
