// SPDX-License-Identifier: MIT
#pragma once
#include <QDialog>
#include <QString>

class QCheckBox;
class QFontComboBox;
class QLineEdit;
class QPushButton;

// "文字から形": the text a maze is shaped as (a child's name, a word) and its
// font. With the default box ticked the font is the program's bold default.
class TTextShapeDialog : public QDialog {
    Q_OBJECT
public:
    explicit TTextShapeDialog(QWidget *parent = nullptr);

    QString text() const;
    // Empty for the bold default.
    QString family() const;

    QLineEdit *TextEdit;
    QCheckBox *DefaultFont;
    QFontComboBox *FontBox;
    QPushButton *OkButton;
    QPushButton *CancelButton;

private:
    void updateOk();
};
