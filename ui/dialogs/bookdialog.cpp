// SPDX-License-Identifier: MIT
#include "dialogs/bookdialog.h"

#include "dialogs/paperdialog.h"
#include "look/formlook.h"
#include "onelinetitle.h"
#include "papersheet.h"
#include "wallpen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The paper box's items, by the names the book's papers have; the last item
// takes the size written beside it.
const char *const paperNames[] = {"auto",   "a3",     "b4",      "a4",     "b5",     "a5",       "postcard",
                                  "letter", "legal",  "tabloid", "8x10in", "7x10in", "6x9in",    "5.5x8.5in"};
// The index just past the named papers: with 14 names, item 14 is the one added after them. This
// holds only while TPaperDialog::paperNames() gives as many papers in the same order as the array
// above.
constexpr int otherPaper = int(std::size(paperNames));
// The boxes are filled from these arrays in order and read() indexes them by the box's current
// item, so item 2 here means 4 mazes a page.
const int perPage[] = {1, 2, 4, 6};
const int answersPerPage[] = {1, 4, 6, 9};

// The box item for a stored value, found by a linear search. A value not on offer gives item 0, so
// 3 mazes a page would show as 1.
template <std::size_t n>
int indexOf(const int (&values)[n], int value)
{
    for (std::size_t i = 0; i < n; ++i)
        if (values[i] == value)
            return int(i);
    return 0;
}
}

// Builds the widgets, then sets the starting settings in `accepted` and shows them through fill(),
// the same way ask() does for each later opening.
TBookDialog::TBookDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("BookDialog"));
    formLook::applyToDialog(this);

    CountBox = new QSpinBox(this);
    CountBox->setRange(1, 100000);
    PaperBox = new QComboBox(this);
    // The paper dialog's papers, then one of a size written beside it.
    PaperBox->addItems(TPaperDialog::paperNames() << tr("その他"));
    PaperBox->setToolTip(tr("自動: 迷路サイズの用紙、それ以外はA4"));
    SizeEdit = new QLineEdit(this);
    SizeEdit->setPlaceholderText(tr("例: 150x200mm, 6.5x9in"));
    // The box already stands at item 0 after addItems, and the connection below reports later
    // changes only, so the starting state is set by hand.
    SizeEdit->setEnabled(false);
    connect(PaperBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { SizeEdit->setEnabled(index == otherPaper); });
    TitleEdit = new QLineEdit(this);
    TitleEdit->setToolTip(tr("各迷路の上に番号と一緒に印刷します"));
    PerPageBox = new QComboBox(this);
    for (int n : perPage)
        PerPageBox->addItem(QString::number(n));
    AnswersBox = new QComboBox(this);
    for (int n : answersPerPage)
        AnswersBox->addItem(QString::number(n));
    NumbersBox = new QCheckBox(tr("ページ番号を付ける(&N)"), this);
    StartBox = new QSpinBox(this);
    StartBox->setRange(1, 1000000);
    StartBox->setToolTip(tr("最初の迷路の番号: 何冊かに分けて作るときに"));
    TitlePageBox = new QCheckBox(tr("表紙のページ(&F)"), this);
    DividerBox = new QCheckBox(tr("答えの前に「答え」のページ(&V)"), this);
    EvenBox = new QCheckBox(tr("ページ数を偶数にする(&E)"), this);
    BleedBox = new QCheckBox(tr("塗り足し (0.125 in / 3 mm)(&B)"), this);
    GutterBox = new QCheckBox(tr("見開きの余白 (のど)(&U)"), this);
    NameLineBox = new QCheckBox(tr("題名の下に名前と日付の欄(&K)"), this);
    WallEdit = new QLineEdit(this);
    WallEdit->setPlaceholderText(tr("自動 (例: 0.5pt, 0.2mm)"));
    AnswerStyleBox = new QComboBox(this);
    // The items follow the order of AnswerStyle.
    AnswerStyleBox->addItems({tr("赤"), tr("黒の太線"), tr("破線")});
    Problem = new QLabel(this);
    Problem->setWordWrap(true);
    Problem->hide();

    auto *fields = new QFormLayout;
    fields->addRow(tr("迷路の数(&M)"), CountBox);
    fields->addRow(tr("用紙(&P)"), PaperBox);
    fields->addRow(tr("その他の大きさ(&Z)"), SizeEdit);
    fields->addRow(tr("題名(&T)"), TitleEdit);
    fields->addRow(tr("1ページの迷路(&G)"), PerPageBox);
    fields->addRow(tr("1ページの答(&A)"), AnswersBox);
    fields->addRow(tr("最初の番号(&S)"), StartBox);
    fields->addRow(tr("壁の太さ(&W)"), WallEdit);
    fields->addRow(tr("答の線(&L)"), AnswerStyleBox);
    for (QCheckBox *box : {NumbersBox, TitlePageBox, DividerBox, EvenBox, BleedBox, GutterBox, NameLineBox})
        fields->addRow(QString(), box);

    auto *buttons = new QDialogButtonBox(this);
    OK = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    Cancel = buttons->addButton(tr("キャンセル"), QDialogButtonBox::RejectRole);
    OK->setDefault(true);
    // accept() is virtual, so this reaches TBookDialog::accept, which can refuse to close.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *column = new QVBoxLayout(this);
    column->addLayout(fields);
    column->addWidget(Problem);
    column->addWidget(buttons);
    TitleEdit->setMinimumWidth(200);

    accepted.mazes = 20;
    accepted.pageNumbers = true;
    accepted.numberEachMaze = true;
    // Letter where it is the paper in the stores, as the paper dialog offers.
    if (TPaperDialog::localePaper(QLocale()) == Paper::Letter) {
        // The position of "letter" in paperNames. The index, autoSheet and sheet are set together
        // because fill() selects the paper by index while the settings carry the sheet.
        paperIndex = 7;
        accepted.autoSheet = false;
        accepted.sheet = *PaperSheet::named(QString::fromLatin1(paperNames[paperIndex]));
    }
    fill(accepted);
}

// Puts settings into the widgets. The paper comes from paperIndex, not from `s`, and the size and
// wall texts are left alone, so ask() has to restore those two itself.
void TBookDialog::fill(const BookSettings &s)
{
    CountBox->setValue(s.mazes);
    PaperBox->setCurrentIndex(paperIndex);
    TitleEdit->setText(s.title);
    PerPageBox->setCurrentIndex(indexOf(perPage, s.perPage));
    AnswersBox->setCurrentIndex(indexOf(answersPerPage, s.answersPerPage));
    // A choice not yet made shows as ticked.
    NumbersBox->setChecked(s.pageNumbers.value_or(true));
    StartBox->setValue(s.startNumber);
    TitlePageBox->setChecked(s.titlePage);
    DividerBox->setChecked(s.divider);
    EvenBox->setChecked(s.evenPages);
    BleedBox->setChecked(s.bleed);
    GutterBox->setChecked(s.gutter);
    NameLineBox->setChecked(s.nameLine);
    AnswerStyleBox->setCurrentIndex(int(s.answerStyle));
    Problem->hide();
}

// Reads the widgets into `s`, or returns false with the reason in Problem. Both typed fields are
// checked before the bulk of the settings is stored, but autoSheet is written earlier, so after a
// failure `s` may be partly changed; accept() passes a copy.
bool TBookDialog::read(BookSettings &s)
{
    const int paper = PaperBox->currentIndex();
    const QString name = paper == otherPaper ? SizeEdit->text().trimmed().toLower()
                                             : QString::fromLatin1(paperNames[paper]);
    const std::optional<PaperSheet> sheet = PaperSheet::named(name);
    s.autoSheet = paper == 0;
    // Only item 0, the automatic paper, may go without a sheet.
    if (!s.autoSheet && !sheet) {
        Problem->setText(tr("用紙の大きさは 150x200mm や 6.5x9in のように、各辺 50～1300 mm で書いてください"));
        return false;
    }
    const QString wall = WallEdit->text().trimmed().toLower();
    // An empty field means the automatic width and is stored as no value; only text that can't be
    // read is refused.
    const std::optional<double> points = wall.isEmpty() ? std::nullopt : WallPen::pointsNamed(wall);
    if (!wall.isEmpty() && !points) {
        Problem->setText(tr("壁の太さは 0.5pt や 0.2mm のように書いてください (10 mm まで)"));
        return false;
    }
    if (sheet)
        s.sheet = *sheet;
    s.wallPoints = points;
    s.mazes = CountBox->value();
    // A title is one line on the page.
    s.title = oneLineTitle(TitleEdit->text()).trimmed();
    s.perPage = perPage[PerPageBox->currentIndex()];
    s.answersPerPage = answersPerPage[AnswersBox->currentIndex()];
    s.pageNumbers = NumbersBox->isChecked();
    s.startNumber = StartBox->value();
    // No widget stands for this setting, so it is always on.
    s.numberEachMaze = true;
    s.titlePage = TitlePageBox->isChecked();
    s.divider = DividerBox->isChecked();
    s.evenPages = EvenBox->isChecked();
    s.bleed = BleedBox->isChecked();
    s.gutter = GutterBox->isChecked();
    s.nameLine = NameLineBox->isChecked();
    s.answerStyle = AnswerStyle(AnswerStyleBox->currentIndex());
    return true;
}

// Works on a copy, so refused input leaves `accepted` as it was and the dialog open with the
// message showing; fill() hides that message at the next opening.
void TBookDialog::accept()
{
    BookSettings settings = accepted;
    if (!read(settings)) {
        Problem->show();
        return;
    }
    accepted = settings;
    // Remembered beside the settings, since fill() needs the item.
    paperIndex = PaperBox->currentIndex();
    QDialog::accept();
}

// Runs the dialog modally from the last accepted settings; true means `accepted` now holds new
// ones.
bool TBookDialog::ask(const QString &caption)
{
    setWindowTitle(caption);
    // Taken before the user can edit them, as fill() doesn't write these two fields.
    const QString size = SizeEdit->text(), wall = WallEdit->text();
    fill(accepted);
    // Sized and centred at the first opening only; later ones don't move it.
    if (!placed) {
        placed = true;
        adjustSize();
        formLook::centreOnScreen(this);
    }
    CountBox->setFocus(Qt::OtherFocusReason);
    if (exec() != QDialog::Accepted) {
        // Cancelling drops the edits: the widgets go back to the accepted settings and the two
        // texts to what they held at opening.
        fill(accepted);
        SizeEdit->setText(size);
        WallEdit->setText(wall);
        return false;
    }
    return true;
}
