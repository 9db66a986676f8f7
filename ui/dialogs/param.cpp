// SPDX-License-Identifier: MIT
#include "dialogs/param.h"

#include "look/formlook.h"
#include "mazelimits.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QWindow>

#include <algorithm>

TMazeParam *MazeParam = nullptr;

namespace {

// Room between a caption and its slider, and between a slider and its number.
constexpr int captionGap = 12;
constexpr int valueGap = 8;
// The dialog's outer size, frame included; wider when the controls need it.
constexpr int outerWidth = 231;
constexpr int outerHeight = 218;

QSlider *makeSlider(QWidget *parent, int x, int y, int minimum, int maximum, int tickEvery, const QString &hint)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setGeometry(x, y, 121, 33);
    slider->setRange(minimum, maximum);
    slider->setSingleStep(1);
    slider->setPageStep(2);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(tickEvery);
    slider->setToolTip(hint);
    return slider;
}

// A number right of its slider, level with the slider's caption, showing the
// option the position stands for and following every move. As wide as the
// widest number of the range, so the text never shifts the layout.
QLabel *makeValue(QWidget *parent, QSlider *slider, int offset, int y)
{
    auto *value = new QLabel(parent);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    int widest = 0;
    for (int n = slider->minimum(); n <= slider->maximum(); ++n) {
        value->setText(QString::number(n + offset));
        widest = std::max(widest, value->sizeHint().width());
    }
    value->setText(QString::number(slider->value() + offset));
    value->setGeometry(slider->geometry().right() + 1 + valueGap, y, widest, value->sizeHint().height());
    QObject::connect(slider, &QSlider::valueChanged, value,
                     [value, offset](int position) { value->setText(QString::number(position + offset)); });
    return value;
}

QPushButton *makeButton(QWidget *parent, const QString &caption, int x)
{
    auto *button = new QPushButton(caption, parent);
    button->setGeometry(x, 152, 81, 25);
    // No default button: see keyPressEvent for Enter.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

TMazeParam::TMazeParam(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("迷路生成パラメータ"));
    formLook::applyToDialog(this);

    Label1 = new QLabel(tr("直進性(&S)"), this);
    Label1->move(16, 24);
    Label1->setToolTip(tr("迷路の直線になりやすさを指定します"));
    Label1->adjustSize();

    Label2 = new QLabel(tr("壁停止性(&P)"), this);
    Label2->move(16, 64);
    Label2->adjustSize();

    Label3 = new QLabel(tr("難しさ(&D)"), this);
    Label3->move(16, 104);
    Label3->adjustSize();

    // The captions show their access keys underlined, yet the keys move no focus.
    // A label draws "&" literally unless it has a buddy; being its own buddy, and
    // taking no focus, it underlines the key and Alt+key does nothing.
    for (QLabel *label : {Label1, Label2})
        label->setBuddy(label);

    OkButton = makeButton(this, tr("設定(&O)"), 16);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    CancelButton = makeButton(this, tr("キャンセル(&C)"), 120);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // The sliders stand clear of the wider caption, whatever face stands in for the font.
    const int sliderX = std::max(80, 16 + std::max({Label1->width(), Label2->width(), Label3->width()}) + captionGap);
    // Straight's position is the straightness less its least value; Stop's is the chance itself.
    Straight = makeSlider(this, sliderX, 16, 0, mazeLimits::maxStraightness - mazeLimits::minStraightness, 4,
                          tr("道の直線へのなりやすさを指定します。"));
    Stop = makeSlider(this, sliderX, 56, mazeLimits::minWallStop, mazeLimits::maxWallStop, 2,
                      tr("道を延ばす際に、壁で停止するかを指定します。"));
    StraightValue = makeValue(this, Straight, mazeLimits::minStraightness, Label1->y());
    StopValue = makeValue(this, Stop, 0, Label2->y());
    Difficulty = new QComboBox(this);
    Difficulty->addItems({tr("指定なし"), tr("1 とてもやさしい"), tr("2 やさしい"), tr("3 ふつう"), tr("4 難しい"),
                          tr("5 とても難しい")});
    Difficulty->setToolTip(tr("F2 でこの難しさの迷路ができるまで作り直します。"));
    Difficulty->adjustSize();
    Difficulty->move(sliderX, Label3->y() + (Label3->height() - Difficulty->height()) / 2);
    // The combo box takes the focus, so Alt+D reaches it through the caption.
    Label3->setBuddy(Difficulty);
    widthNeeded = std::max({StraightValue->geometry().right(), StopValue->geometry().right(),
                            Difficulty->geometry().right()}) + 1 + 16;

    resize(std::max(outerWidth, widthNeeded), outerHeight);

    setTabOrder(OkButton, CancelButton);
    setTabOrder(CancelButton, Straight);
    setTabOrder(Straight, Stop);
    setTabOrder(Stop, Difficulty);
}

void TMazeParam::setVisible(bool visible)
{
    // The outer size is with the frame; a frame not known before the first
    // showing counts as none. Centred on the screen the first time only.
    if (visible && !placed) {
        placed = true;
        if (!windowHandle())
            create();
        const QMargins frame = windowHandle()->frameMargins();
        resize(std::max(outerWidth - frame.left() - frame.right(), widthNeeded), outerHeight - frame.top() - frame.bottom());
        formLook::centreOnScreen(this);
    }
    QDialog::setVisible(visible);
}

void TMazeParam::keyPressEvent(QKeyEvent *event)
{
    // Neither button answers Enter or Esc for the whole dialog: Esc does nothing,
    // and Enter presses a button only while that button has the focus.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
            button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
