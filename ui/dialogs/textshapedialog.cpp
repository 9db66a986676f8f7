// SPDX-License-Identifier: MIT
#include "dialogs/textshapedialog.h"

#include "look/formlook.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Asks for a short text and a font and leaves acting on them to the caller, which reads text() and
// family(). Two signals keep the controls in step: the default box's tick switches the font box,
// and each change of the text runs updateOk. The widgets are children of the dialog, which deletes
// them with itself.
TTextShapeDialog::TTextShapeDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("文字から形"));
    formLook::applyToDialog(this);

    TextEdit = new QLineEdit(this);
    TextEdit->setObjectName(QStringLiteral("TextEdit"));
    TextEdit->setMaxLength(40);
    DefaultFont = new QCheckBox(tr("標準の太字(&B)"), this);
    DefaultFont->setObjectName(QStringLiteral("DefaultFont"));
    DefaultFont->setChecked(true);
    FontBox = new QFontComboBox(this);
    FontBox->setObjectName(QStringLiteral("FontBox"));
    // The box was ticked before toggled is connected below, so the matching disabled state is set
    // by hand.
    FontBox->setEnabled(false);
    connect(DefaultFont, &QCheckBox::toggled, FontBox, [this](bool standard) { FontBox->setEnabled(!standard); });

    auto *form = new QFormLayout;
    form->addRow(tr("文字(&T):"), TextEdit);
    form->addRow(QString(), DefaultFont);
    form->addRow(tr("書体(&F):"), FontBox);

    OkButton = new QPushButton(tr("OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setDefault(true);
    CancelButton = new QPushButton(tr("キャンセル"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(TextEdit, &QLineEdit::textChanged, this, &TTextShapeDialog::updateOk);
    // The empty field has sent no textChanged yet, so OK gets its first state here.
    updateOk();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    auto *all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addLayout(buttons);
    setMinimumWidth(320);
}

// Outer whitespace goes and each inner run becomes one space: "  AB   C " gives "AB C".
QString TTextShapeDialog::text() const { return TextEdit->text().simplified(); }

QString TTextShapeDialog::family() const { return DefaultFont->isChecked() ? QString() : FontBox->currentFont().family(); }

// Tests the simplified text, so spaces alone keep OK disabled.
void TTextShapeDialog::updateOk() { OkButton->setEnabled(!text().isEmpty()); }
