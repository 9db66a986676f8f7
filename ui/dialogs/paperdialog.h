// SPDX-License-Identifier: MIT
// The paper dialog: before printing or saving a PDF, the paper, its
// orientation, a title, which pages, and the size: fitted to the paper or
// true size (1 mm a cell). One dialog for the whole run, so the
// last accepted choices come back each time.
#pragma once

#include "paperchoice.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLocale;
class QLineEdit;
class QPushButton;

class TPaperDialog : public QDialog {
    Q_OBJECT
public:
    explicit TPaperDialog(QWidget *parent = nullptr);

    // Shows the dialog with the last accepted choices. True after OK, with the
    // choices in chosen; after Cancel the fields go back to what they held.
    bool ask(const QString &caption);
    PaperChoice chosen() const;
    // The paper the dialog first offers: Letter in a locale of the US
    // measures, Auto (A4 unless the maze has a preset's size) elsewhere.
    static Paper localePaper(const QLocale &locale);
    // The papers' names as the paper boxes list them, in the order of Paper.
    static QStringList paperNames();
    // The sheets TilesBox offers, in its order: one, then posters of columns x rows.
    static const QList<PosterPlan::Tiles> &posterTiles();

    QComboBox *PaperBox;
    QComboBox *OrientationBox;
    QLineEdit *TitleEdit;
    QComboBox *PagesBox;
    QComboBox *ScaleBox;
    QCheckBox *GradeBox;
    QCheckBox *NameLineBox;
    // One sheet, or a poster of several: the items of posterTiles.
    QComboBox *TilesBox;
    QPushButton *OK;
    QPushButton *Cancel;

private:
    void fill(const PaperChoice &choice);

    PaperChoice accepted;
    bool placed = false;
};
