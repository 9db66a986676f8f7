// SPDX-License-Identifier: MIT
#include "dialogs/paperdialog.h"

#include "look/formlook.h"
#include "onelinetitle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the paper dialog and keeps its last accepted choices. Data moves both ways between
// accepted and the widgets: fill() writes the choices into the fields, and ask() shows the dialog
// and reads the fields back only after OK. Each combo box stands for its value by item position
// alone, so a list of names and its enum, or posterTiles() and TilesBox, must change together and
// in the same order. The constructor fills the fields once, so they hold valid choices before the
// first ask().
QStringList TPaperDialog::paperNames()
{
    return {tr("自動"),           tr("A3 (297×420)"),    tr("B4 (257×364)"),     tr("A4 (210×297)"),
            tr("B5 (182×257)"),   tr("A5 (148×210)"),    tr("葉書 (100×148)"),    tr("レター (8.5×11 in)"),
            tr("リーガル (8.5×14 in)"), tr("タブロイド (11×17 in)"), tr("8×10 in"), tr("7×10 in"),
            tr("6×9 in"),         tr("5.5×8.5 in")};
}

TPaperDialog::TPaperDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("PaperDialog"));
    formLook::applyToDialog(this);

    // The items follow the order of Paper, Orientation and PagesWanted.
    PaperBox = new QComboBox(this);
    PaperBox->addItems(paperNames());
    PaperBox->setToolTip(tr("自動: 迷路サイズの用紙、それ以外はA4"));
    OrientationBox = new QComboBox(this);
    OrientationBox->addItems({tr("自動"), tr("縦"), tr("横")});
    OrientationBox->setToolTip(tr("自動: 横長の迷路は横、それ以外は縦"));
    TitleEdit = new QLineEdit(this);
    TitleEdit->setToolTip(tr("迷路の上に印刷します。答のページには「（答）」が付きます"));
    // Pasted or set, the title stays one line; the cursor keeps its place in the text.
    connect(TitleEdit, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The setText() below emits textChanged again; the nested call finds the line already
        // clean and returns, which ends the recursion.
        const QString line = oneLineTitle(text);
        if (line == text)
            return;
        // setText() sends the cursor to the end, so its new place is worked out first: the text
        // left of the cursor is cleaned by itself and its length taken. If cleaning cuts those 8
        // characters to 7, the cursor goes to 7.
        const int cursor = int(oneLineTitle(text.left(TitleEdit->cursorPosition())).size());
        TitleEdit->setText(line);
        TitleEdit->setCursorPosition(cursor);
    });
    PagesBox = new QComboBox(this);
    PagesBox->addItems({tr("迷路と答"), tr("迷路のみ"), tr("答のみ")});
    // The items follow the order of PaperScale.
    ScaleBox = new QComboBox(this);
    ScaleBox->addItems({tr("用紙に合わせる"), tr("実寸 (1マス1mm)")});
    ScaleBox->setToolTip(tr("実寸: 1マスを1mmで用紙の中央に印刷します"));

    TilesBox = new QComboBox(this);
    // Added in list order, without sorting, so that an item's index is also its index in
    // posterTiles(). Columns come first in the text: {3, 2} reads 3×2.
    for (const PosterPlan::Tiles &tiles : posterTiles())
        TilesBox->addItem(tiles.several() ? tr("%1×%2 枚のポスター").arg(tiles.columns).arg(tiles.rows) : tr("1 枚"));
    TilesBox->setToolTip(tr("ポスター: 迷路を何枚もの用紙に分け、10mm の重ねしろと合わせる印と番号を付けて印刷します"));

    GradeBox = new QCheckBox(tr("題名の横に難しさを★で印刷する(&D)"), this);
    GradeBox->setToolTip(tr("迷路の難しさ 1～5 を ★★★☆☆ のように印刷します"));

    NameLineBox = new QCheckBox(tr("題名の下に名前と日付の欄を印刷する(&L)"), this);
    NameLineBox->setToolTip(tr("迷路のページに「名前 ______  日付 ______」の行を加え、迷路はその分小さくなります"));

    auto *fields = new QFormLayout;
    fields->addRow(tr("用紙(&P)"), PaperBox);
    fields->addRow(tr("向き(&R)"), OrientationBox);
    fields->addRow(tr("題名(&T)"), TitleEdit);
    fields->addRow(tr("ページ(&G)"), PagesBox);
    fields->addRow(tr("大きさ(&S)"), ScaleBox);
    fields->addRow(tr("枚数(&N)"), TilesBox);
    fields->addRow(QString(), GradeBox);
    fields->addRow(QString(), NameLineBox);

    auto *buttons = new QDialogButtonBox(this);
    OK = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    Cancel = buttons->addButton(tr("キャンセル"), QDialogButtonBox::RejectRole);
    OK->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *column = new QVBoxLayout(this);
    column->addLayout(fields);
    column->addWidget(buttons);
    TitleEdit->setMinimumWidth(200);
    // Only the paper depends on the locale; the other choices start from the defaults of
    // PaperChoice. This must come before fill(), which shows it.
    accepted.paper = localePaper(QLocale());
    fill(accepted);
}

// The reverse of the reading at the end of ask(): a choice added to one needs its line in the
// other, or it is lost between showings.
void TPaperDialog::fill(const PaperChoice &choice)
{
    PaperBox->setCurrentIndex(int(choice.paper));
    OrientationBox->setCurrentIndex(int(choice.orientation));
    TitleEdit->setText(choice.title);
    PagesBox->setCurrentIndex(int(choice.pages));
    ScaleBox->setCurrentIndex(int(choice.scale));
    GradeBox->setChecked(choice.printGrade);
    NameLineBox->setChecked(choice.nameLine);
    // Tiles have no enum, so their index is searched for by columns and rows: {3, 2} is found at
    // 4, while {2, 3} is at 5. A pair that is not offered leaves 0, the single sheet.
    int tiles = 0;
    for (int k = 0; k < posterTiles().size(); ++k)
        if (posterTiles()[k].columns == choice.tiles.columns && posterTiles()[k].rows == choice.tiles.rows)
            tiles = k;
    TilesBox->setCurrentIndex(tiles);
}

const QList<PosterPlan::Tiles> &TPaperDialog::posterTiles()
{
    // Built once and kept for the whole run, so the returned reference stays valid. The single
    // sheet must stay first, since fill() falls back on index 0.
    static const QList<PosterPlan::Tiles> offered = {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {3, 2},
                                                     {2, 3}, {3, 3}, {4, 3}, {3, 4}, {4, 4}};
    return offered;
}

// QLocale has a separate value for the British imperial system, so such a locale gets Auto as
// well.
Paper TPaperDialog::localePaper(const QLocale &locale)
{
    // Where Letter is the paper in the stores; elsewhere Auto, whose paper is A4.
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? Paper::Letter : Paper::Auto;
}

PaperChoice TPaperDialog::chosen() const
{
    return accepted;
}

bool TPaperDialog::ask(const QString &caption)
{
    setWindowTitle(caption);
    // The fields are public and may have been changed since the last showing; filling them again
    // makes every showing start from the accepted choices.
    fill(accepted);
    // Sized before it is centred, since the centre depends on the size, and only the first time,
    // so that later showings don't move a dialog the user has placed.
    if (!placed) {
        placed = true;
        adjustSize();
        formLook::centreOnScreen(this);
    }
    PaperBox->setFocus(Qt::OtherFocusReason);
    // exec() blocks until the dialog closes. Until OK nothing has touched accepted, so refilling
    // from it is enough to undo the edits.
    if (exec() != QDialog::Accepted) {
        fill(accepted);
        return false;
    }
    accepted.paper = Paper(PaperBox->currentIndex());
    accepted.orientation = Orientation(OrientationBox->currentIndex());
    // A title is one line on the page: a pasted line break or tab would print over the maze.
    accepted.title = oneLineTitle(TitleEdit->text()).trimmed();
    accepted.pages = PagesWanted(PagesBox->currentIndex());
    accepted.scale = PaperScale(ScaleBox->currentIndex());
    accepted.printGrade = GradeBox->isChecked();
    accepted.nameLine = NameLineBox->isChecked();
    // value() gives default-constructed tiles for an index outside the list, such as the -1 of a
    // box with no selection, where operator[] would need a valid index.
    accepted.tiles = posterTiles().value(TilesBox->currentIndex());
    return true;
}
