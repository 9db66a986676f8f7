#pragma once
#include <QString>

class QWidget;

// The program's modal, icon-less message boxes, captioned "Tavolix".
class QuestionBox {
public:
    // "はい(&Y)" (the default) and "いいえ(&N)" (Esc); anything but Yes is No.
    static bool askYesNo(QWidget *parent, const QString &text);
    // "OK" (the default) and "キャンセル" (Esc); anything but OK is Cancel.
    static bool askOkCancel(QWidget *parent, const QString &text);

private:
    static bool ask(QWidget *parent, const QString &text, const QString &accept, const QString &refuse);
};
