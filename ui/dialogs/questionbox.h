// SPDX-License-Identifier: MIT
#pragma once
#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <string>

// The program's modal, icon-less message boxes, captioned "Tavolix".
class QuestionBox {
    Q_DECLARE_TR_FUNCTIONS(QuestionBox)

public:
    // "はい(&Y)" (the default) and "いいえ(&N)" (Esc); anything but Yes is No.
    static bool askYesNo(QWidget *parent, const QString &text);
    // "OK" (the default) and "キャンセル" (Esc); anything but OK is Cancel.
    static bool askOkCancel(QWidget *parent, const QString &text);

    // A question that may be put off: "はい(&Y)" (the default), "いいえ(&N)" and
    // "後で(&L)", which Esc and the close box press too. `detail` goes under
    // the text when it is not empty.
    enum class Answer { yes, no, later };
    static Answer askYesNoLater(QWidget *parent, const QString &text, const QString &detail);

    // The model's Yes/No question (may the finished maze go?), in the windows'
    // language, over the window named by the innermost AskedFrom, else over `fallback`.
    static bool askForModel(QWidget *fallback, const std::string &text);

    // While one lives, the model's questions belong to `window`: a drag in the
    // magnified view asks over the magnified view, which the window manager
    // then keeps above the main window.
    class AskedFrom {
    public:
        explicit AskedFrom(QWidget *window);
        ~AskedFrom();
        AskedFrom(const AskedFrom &) = delete;
        AskedFrom &operator=(const AskedFrom &) = delete;

    private:
        QPointer<QWidget> outer;
    };

private:
    static bool ask(QWidget *parent, const QString &text, const QString &accept, const QString &refuse);

    static QPointer<QWidget> asker;
};
