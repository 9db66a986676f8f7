#include "param.h"

#include "formlook.h"
#include "mazelimits.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QWindow>

TMazeParam *MazeParam = nullptr;

namespace {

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

QPushButton *makeButton(QWidget *parent, const QString &caption, int x)
{
    auto *button = new QPushButton(caption, parent);
    button->setGeometry(x, 112, 81, 25);
    // No default button: see keyPressEvent for Enter.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

TMazeParam::TMazeParam(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("迷路生成パラメータ"));
    resize(231, 178);

    formLook::applyToDialog(this);

    Label1 = new QLabel(QStringLiteral("直進性(&S)"), this);
    Label1->move(16, 24);
    Label1->setToolTip(QStringLiteral("迷路の直線になりやすさを指定します"));
    Label1->adjustSize();

    Label2 = new QLabel(QStringLiteral("壁停止性(&P)"), this);
    Label2->move(16, 64);
    Label2->adjustSize();

    // The captions show their access keys underlined, yet the keys move no focus.
    // A label draws "&" literally unless it has a buddy; being its own buddy, and
    // taking no focus, it underlines the key and Alt+key does nothing.
    for (QLabel *label : {Label1, Label2})
        label->setBuddy(label);

    OkButton = makeButton(this, QStringLiteral("設定(&O)"), 16);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    CancelButton = makeButton(this, QStringLiteral("キャンセル(&C)"), 120);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Straight's position is the straightness less its least value; Stop's is the chance itself.
    Straight = makeSlider(this, 80, 16, 0, mazeLimits::maxStraightness - mazeLimits::minStraightness, 4,
                          QStringLiteral("道の直線へのなりやすさを指定します。"));
    Stop = makeSlider(this, 80, 56, mazeLimits::minWallStop, mazeLimits::maxWallStop, 2,
                      QStringLiteral("道を延ばす際に、壁で停止するかを指定します。"));

    setTabOrder(OkButton, CancelButton);
    setTabOrder(CancelButton, Straight);
    setTabOrder(Straight, Stop);
}

void TMazeParam::setVisible(bool visible)
{
    // 231 x 178 is the size with the frame; a frame not known before the first
    // showing counts as none. Centred on the screen the first time only.
    if (visible && !placed) {
        placed = true;
        if (!windowHandle())
            create();
        const QMargins frame = windowHandle()->frameMargins();
        resize(231 - frame.left() - frame.right(), 178 - frame.top() - frame.bottom());
        QScreen *where = screen() ? screen() : QGuiApplication::primaryScreen();
        if (where) {
            QRect area = where->availableGeometry();
            move(area.center() - rect().center());
        }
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
