/*
 * Asks a modal question with two buttons and returns true only if the accepting one was clicked;
 * the two public forms differ just in the captions they pass to ask().
 */
#include "questionbox.h"

#include <QMessageBox>
#include <QPushButton>

bool QuestionBox::askYesNo(QWidget *parent, const QString &text)
{
    return ask(parent, text, QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)"));
}

bool QuestionBox::askOkCancel(QWidget *parent, const QString &text)
{
    return ask(parent, text, QStringLiteral("OK"), QStringLiteral("キャンセル"));
}

bool QuestionBox::ask(QWidget *parent, const QString &text, const QString &accept, const QString &refuse)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tavolix"), text, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(accept, QMessageBox::YesRole);
    QPushButton *no = box.addButton(refuse, QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    // With custom buttons the value exec() returns is opaque, so the answer is read from
    // clickedButton().
    box.exec();
    return box.clickedButton() == yes;
}
