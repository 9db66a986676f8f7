// SPDX-License-Identifier: MIT
// The puzzle book's dialog: how many mazes, the paper (the named papers, the
// print-on-demand trims or a size of one's own), the title, mazes and
// answers a page, the page and puzzle numbers, the book's parts, the bleed
// and gutter, the wall width and the answer's pen. One dialog for the whole
// run, so the last accepted choices come back each time.
#pragma once

#include "booksettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TBookDialog : public QDialog {
    Q_OBJECT
public:
    explicit TBookDialog(QWidget *parent = nullptr);

    // Shows the dialog with the last accepted choices. True after OK, with
    // them in chosen(); after Cancel the fields go back to what they held.
    bool ask(const QString &caption);
    // The book's settings, its count of mazes in `mazes`.
    BookSettings chosen() const { return accepted; }

    QSpinBox *CountBox;
    QComboBox *PaperBox;
    QLineEdit *SizeEdit; // the paper "その他": WxHmm or WxHin
    QLineEdit *TitleEdit;
    QComboBox *PerPageBox;
    QComboBox *AnswersBox;
    QCheckBox *NumbersBox;
    QSpinBox *StartBox;
    QCheckBox *TitlePageBox;
    QCheckBox *DividerBox;
    QCheckBox *EvenBox;
    QCheckBox *BleedBox;
    QCheckBox *GutterBox;
    QCheckBox *NameLineBox;
    QLineEdit *WallEdit;
    QComboBox *AnswerStyleBox;
    QLabel *Problem; // why OK did not close the dialog
    QPushButton *OK;
    QPushButton *Cancel;

    void accept() override;

private:
    void fill(const BookSettings &settings);
    // The choices in the fields; false with the reason in Problem.
    bool read(BookSettings &settings);

    BookSettings accepted;
    int paperIndex = 0;
    bool placed = false;
};
