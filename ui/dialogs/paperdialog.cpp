#include "dialogs/paperdialog.h"

#include "look/formlook.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A title is printed on one line: line breaks and tabs become spaces (a CR LF
// one space), other control characters go.
QString oneLine(const QString &text)
{
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
            c == u'\u0085')
            line += u' ';
        else if (c.category() != QChar::Other_Control)
            line += c;
    }
    return line;
}
}

TPaperDialog::TPaperDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("PaperDialog"));
    formLook::applyToDialog(this);

    // The items follow the order of Paper, Orientation and PagesWanted.
    PaperBox = new QComboBox(this);
    PaperBox->addItems({QStringLiteral("自動"), QStringLiteral("A3 (297×420)"), QStringLiteral("B4 (257×364)"),
                        QStringLiteral("A4 (210×297)"), QStringLiteral("B5 (182×257)"),
                        QStringLiteral("A5 (148×210)"), QStringLiteral("葉書 (100×148)")});
    PaperBox->setToolTip(QStringLiteral("自動: 迷路サイズの用紙、それ以外はA4"));
    OrientationBox = new QComboBox(this);
    OrientationBox->addItems({QStringLiteral("自動"), QStringLiteral("縦"), QStringLiteral("横")});
    OrientationBox->setToolTip(QStringLiteral("自動: 横長の迷路は横、それ以外は縦"));
    TitleEdit = new QLineEdit(this);
    TitleEdit->setToolTip(QStringLiteral("迷路の上に印刷します。答のページには「（答）」が付きます"));
    // Pasted or set, the title stays one line; the cursor keeps its place in the text.
    connect(TitleEdit, &QLineEdit::textChanged, this, [this](const QString &text) {
        const QString line = oneLine(text);
        if (line == text)
            return;
        const int cursor = int(oneLine(text.left(TitleEdit->cursorPosition())).size());
        TitleEdit->setText(line);
        TitleEdit->setCursorPosition(cursor);
    });
    PagesBox = new QComboBox(this);
    PagesBox->addItems({QStringLiteral("迷路と答"), QStringLiteral("迷路のみ"), QStringLiteral("答のみ")});

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("用紙(&P)"), PaperBox);
    fields->addRow(QStringLiteral("向き(&R)"), OrientationBox);
    fields->addRow(QStringLiteral("題名(&T)"), TitleEdit);
    fields->addRow(QStringLiteral("ページ(&G)"), PagesBox);

    auto *buttons = new QDialogButtonBox(this);
    OK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    Cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    OK->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *column = new QVBoxLayout(this);
    column->addLayout(fields);
    column->addWidget(buttons);
    TitleEdit->setMinimumWidth(200);
    fill(accepted);
}

void TPaperDialog::fill(const PaperChoice &choice)
{
    PaperBox->setCurrentIndex(int(choice.paper));
    OrientationBox->setCurrentIndex(int(choice.orientation));
    TitleEdit->setText(choice.title);
    PagesBox->setCurrentIndex(int(choice.pages));
}

PaperChoice TPaperDialog::chosen() const
{
    return accepted;
}

bool TPaperDialog::ask(const QString &caption)
{
    setWindowTitle(caption);
    fill(accepted);
    if (!placed) {
        placed = true;
        adjustSize();
        formLook::centreOnScreen(this);
    }
    PaperBox->setFocus(Qt::OtherFocusReason);
    if (exec() != QDialog::Accepted) {
        fill(accepted);
        return false;
    }
    accepted.paper = Paper(PaperBox->currentIndex());
    accepted.orientation = Orientation(OrientationBox->currentIndex());
    accepted.title = oneLine(TitleEdit->text()).trimmed();
    accepted.pages = PagesWanted(PagesBox->currentIndex());
    return true;
}
