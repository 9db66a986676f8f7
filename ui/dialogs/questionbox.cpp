// SPDX-License-Identifier: MIT
#include "dialogs/questionbox.h"

#include "dialogs/modeltext.h"

#include <QMessageBox>
#include <QPushButton>

// Runs modal message boxes and turns the button pressed into a bool or an Answer. The window set
// here owns the model's questions: AskedFrom sets it for its own lifetime and then puts the
// previous one back, so such objects must end in the reverse order of their making. Being a
// QPointer, it turns null when its window is deleted, and askForModel() then uses its fallback.
QPointer<QWidget> QuestionBox::asker;

bool QuestionBox::askYesNo(QWidget *parent, const QString &text)
{
    return ask(parent, text, tr("はい(&Y)"), tr("いいえ(&N)"));
}

bool QuestionBox::askOkCancel(QWidget *parent, const QString &text)
{
    return ask(parent, text, tr("OK"), tr("キャンセル"));
}

QuestionBox::Answer QuestionBox::askYesNoLater(QWidget *parent, const QString &text, const QString &detail)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tavolix"), text, QMessageBox::NoButton, parent);
    box.setInformativeText(detail);
    QPushButton *yes = box.addButton(tr("はい(&Y)"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(tr("いいえ(&N)"), QMessageBox::NoRole);
    QPushButton *later = box.addButton(tr("後で(&L)"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(later);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::yes;
    // Whatever is neither Yes nor No counts as later, so a question closed unanswered is never
    // taken as a refusal.
    return box.clickedButton() == no ? Answer::no : Answer::later;
}

bool QuestionBox::askForModel(QWidget *fallback, const std::string &text)
{
    return askYesNo(asker ? asker.data() : fallback, ModelText::shown(text.c_str()));
}

// The initializer saves the previous window before the body replaces it.
QuestionBox::AskedFrom::AskedFrom(QWidget *window) : outer(asker)
{
    asker = window;
}

QuestionBox::AskedFrom::~AskedFrom()
{
    asker = outer;
}

bool QuestionBox::ask(QWidget *parent, const QString &text, const QString &accept, const QString &refuse)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tavolix"), text, QMessageBox::NoButton, parent);
    // The roles decide where the platform's style places the buttons, so OK and Cancel are laid
    // out like Yes and No.
    QPushButton *yes = box.addButton(accept, QMessageBox::YesRole);
    QPushButton *no = box.addButton(refuse, QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}
