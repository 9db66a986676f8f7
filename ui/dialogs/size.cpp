// SPDX-License-Identifier: MIT
#include "dialogs/size.h"

#include "look/formlook.h"
#include "mazelimits.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolTip>

TSizeDialog *SizeDialog = nullptr;

TSizeDialog::TSizeDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(tr("サイズ設定"));
    setFixedSize(208, 160);

    formLook::applyToDialog(this);
    // Shown over every part that has no hint of its own (the labels, the bare dialog).
    setToolTip(tr("新しい迷路の大きさを指定してください。"));

    OK = new QPushButton(tr("設定(&O)"), this);
    OK->setGeometry(16, 120, 81, 25);
    OK->setDefault(true);
    // The OK button shows no hint at all, not even the dialog's.
    OK->installEventFilter(this);
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);

    Cancel = new QPushButton(tr("キャンセル(&C)"), this);
    Cancel->setGeometry(112, 120, 81, 25);
    Cancel->setToolTip(tr("迷路の大きさの変更を中止します。"));
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);

    Label1 = new QLabel(tr("横幅(&W)"), this);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label1->move(16, 48);
    Label1->adjustSize();

    Label2 = new QLabel(tr("縦幅(&H)"), this);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label2->move(16, 80);
    Label2->adjustSize();

    SizeY = new QLineEdit(this);
    SizeY->setGeometry(64, 80, 121, 20);
    SizeY->setToolTip(tr("縦幅を%1～%2の範囲で指定します。").arg(mazeLimits::minSide).arg(mazeLimits::maxSide));

    SizeX = new QLineEdit(this);
    SizeX->setGeometry(64, 48, 121, 20);
    SizeX->setToolTip(tr("横幅を%1～%2の範囲で指定します。").arg(mazeLimits::minSide).arg(mazeLimits::maxSide));

    KindLabel = new QLabel(tr("種類(&K)"), this);
    KindLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    KindLabel->move(16, 16);
    KindLabel->adjustSize();
    Kind = new QComboBox(this);
    Kind->setGeometry(64, 14, 121, 24);
    Kind->addItem(tr("四角"), int(GridKind::Square));
    Kind->addItem(tr("六角"), int(GridKind::Hex));
    Kind->addItem(tr("三角"), int(GridKind::Triangle));
    Kind->addItem(tr("円"), int(GridKind::Circle));
    Kind->setToolTip(tr("マスの形を選びます。"));
    // Reached by its access key or the mouse; Tab keeps to the size fields and the buttons.
    Kind->setFocusPolicy(Qt::ClickFocus);
    KindLabel->setBuddy(Kind);
    connect(Kind, &QComboBox::currentIndexChanged, this, [this] { showKind(); });

    Label1->setBuddy(SizeX);
    Label2->setBuddy(SizeY);

    PopupMenu = new QMenu(this);
    A3 = PopupMenu->addAction(tr("A3(380x257)"), this, &TSizeDialog::A3Click);
    B4 = PopupMenu->addAction(tr("B4(324x217)"), this, &TSizeDialog::B4Click);
    A4 = PopupMenu->addAction(tr("A4(257x170)"), this, &TSizeDialog::A4Click);
    B5 = PopupMenu->addAction(tr("B5(227x152)"), this, &TSizeDialog::B5Click);
    A5 = PopupMenu->addAction(tr("A5(180x118)"), this, &TSizeDialog::A5Click);
    POST = PopupMenu->addAction(tr("葉書(128x80)"), this, &TSizeDialog::POSTClick);

    // The presets replace the fields' own cut-and-paste menu.
    for (QLineEdit *field : {SizeX, SizeY}) {
        field->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(field, &QWidget::customContextMenuRequested, this,
                [this, field](const QPoint &at) { PopupMenu->popup(field->mapToGlobal(at)); });
    }

    setTabOrder(SizeX, SizeY);
    setTabOrder(SizeY, Cancel);
    setTabOrder(Cancel, OK);
}

GridKind TSizeDialog::kind() const { return GridKind(Kind->currentData().toInt()); }

void TSizeDialog::setKind(GridKind kind)
{
    Kind->setCurrentIndex(Kind->findData(int(kind)));
    showKind();
}

void TSizeDialog::showKind()
{
    const bool circle = kind() == GridKind::Circle;
    Label1->setText(circle ? tr("輪の数(&R)") : tr("横幅(&W)"));
    Label1->adjustSize();
    SizeX->setToolTip(circle ? tr("輪の数を%1～%2の範囲で指定します。").arg(GridSpec::minRings).arg(GridSpec::maxRings)
                             : tr("横幅を%1～%2の範囲で指定します。").arg(mazeLimits::minSide).arg(mazeLimits::maxSide));
    Label2->setVisible(!circle);
    SizeY->setVisible(!circle);
}

void TSizeDialog::setVisible(bool visible)
{
    // Centred on the screen the first time only; later showings keep the place
    // the user moved it to.
    if (visible && !placed) {
        placed = true;
        formLook::centreOnScreen(this);
    }
    // Every showing starts in the width field with its text selected, so that
    // typing replaces the size the field was filled with.
    if (visible) {
        SizeX->setFocus(Qt::OtherFocusReason);
        SizeX->selectAll();
    }
    QDialog::setVisible(visible);
}

void TSizeDialog::keyPressEvent(QKeyEvent *event)
{
    // Esc is nobody's key here: the dialog stays open.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TSizeDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == OK && event->type() == QEvent::ToolTip) {
        // Accepted, so that the question does not go on to the dialog's own hint.
        event->accept();
        QToolTip::hideText();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TSizeDialog::setPreset(const char *width, const char *height)
{
    SizeX->setText(QString::fromLatin1(width));
    SizeY->setText(QString::fromLatin1(height));
}

void TSizeDialog::A3Click() { setPreset("380", "257"); }
void TSizeDialog::B4Click() { setPreset("324", "217"); }
void TSizeDialog::A4Click() { setPreset("257", "170"); }
void TSizeDialog::B5Click() { setPreset("227", "152"); }
void TSizeDialog::A5Click() { setPreset("180", "118"); }
void TSizeDialog::POSTClick() { setPreset("128", "80"); }
