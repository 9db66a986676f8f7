// SPDX-License-Identifier: MIT
// Shared by the command tests: the steps that work the program's dialogs and
// the main window shown with its size and options dialogs.
#pragma once
#include "boardfixture.h"
#include "modalscript.h"
#include "dialogs/paperdialog.h"
#include "dialogs/param.h"
#include "dialogs/size.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <utility>

// What the unsaved-roads box showed.
struct BoxSeen {
    QString title, text, detail, defaultButton, escapeButton;
    QStringList buttons;
    bool noIcon = false;
};

// Answers the OK/Cancel box: "OK" or "キャンセル" clicked, "enter", "escape" or "close box".
inline Step answerBox(std::string how, BoxSeen *seen)
{
    return [how, seen](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(nullptr, box) << describe(w).toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowActive(box));
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->detail = box->informativeText();
        seen->noIcon = box->icon() == QMessageBox::NoIcon && box->iconPixmap().isNull();
        for (QAbstractButton *b : box->buttons())
            seen->buttons << b->text();
        if (box->defaultButton())
            seen->defaultButton = box->defaultButton()->text();
        if (box->escapeButton())
            seen->escapeButton = box->escapeButton()->text();
        if (how == "enter" || how == "escape") {
            QTest::keyClick(box, how == "enter" ? Qt::Key_Return : Qt::Key_Escape);
        } else if (how == "close box") {
            box->windowHandle()->close();
        } else {
            for (QAbstractButton *b : box->buttons())
                if (b->text() == QString::fromStdString(how))
                    QTest::mouseClick(b, Qt::LeftButton);
        }
    };
}

// What a file dialog showed when it opened.
struct FileDialogSeen {
    bool save = false, nonNative = false, confirmsOverwrite = false;
    QStringList filtersShown; // the entries of the file-type list
    QString defaultSuffix, nameField, folder;
};

inline QFileDialog *fileDialog(QWidget *w, FileDialogSeen *seen)
{
    auto *dialog = qobject_cast<QFileDialog *>(w);
    if (!dialog || !seen)
        return dialog;
    seen->save = dialog->acceptMode() == QFileDialog::AcceptSave;
    seen->nonNative = dialog->testOption(QFileDialog::DontUseNativeDialog);
    seen->confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
    if (auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
        for (int i = 0; i < combo->count(); ++i)
            seen->filtersShown << combo->itemText(i);
    seen->defaultSuffix = dialog->defaultSuffix();
    if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        seen->nameField = edit->text();
    seen->folder = dialog->directory().absolutePath();
    return dialog;
}

// Key presses carrying any text, Japanese included.
inline void typeText(QWidget *target, const QString &text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &release);
    }
}

// Goes to `folder`, types `name` into the name field and accepts.
inline Step chooseFile(QString folder, QString name, FileDialogSeen *seen = nullptr)
{
    return [folder, name, seen](QWidget *w) {
        QFileDialog *dialog = fileDialog(w, seen);
        ASSERT_NE(nullptr, dialog) << describe(w).toStdString();
        dialog->setDirectory(folder);
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nullptr, edit);
        edit->setFocus();
        edit->selectAll();
        typeText(edit, name);
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        ASSERT_NE(nullptr, buttons);
        QAbstractButton *accept = buttons->button(dialog->acceptMode() == QFileDialog::AcceptSave
                                                      ? QDialogButtonBox::Save
                                                      : QDialogButtonBox::Open);
        ASSERT_NE(nullptr, accept);
        ASSERT_TRUE(accept->isEnabled());
        QTest::mouseClick(accept, Qt::LeftButton);
    };
}

// The names the dialog lists in `folder`, once its folder has been read.
inline QStringList listedNames(QWidget *w, const QString &folder)
{
    auto *dialog = qobject_cast<QFileDialog *>(w);
    auto *view = dialog ? dialog->findChild<QListView *>(QStringLiteral("listView")) : nullptr;
    if (!view)
        return {QStringLiteral("(no list)")};
    dialog->setDirectory(folder);
    const auto names = [view] {
        QStringList listed;
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row)
            listed << view->model()->index(row, 0, root).data().toString();
        listed.sort();
        return listed;
    };
    // The folder is read in the background; a moment more lets any late entry in.
    [[maybe_unused]] const bool some = QTest::qWaitFor([&] { return names().size() >= 2; }, 3000);
    QTest::qWait(100);
    return names();
}

inline Step cancelFile(FileDialogSeen *seen = nullptr)
{
    return [seen](QWidget *w) {
        QFileDialog *dialog = fileDialog(w, seen);
        ASSERT_NE(nullptr, dialog) << describe(w).toStdString();
        dialog->reject();
    };
}

// Takes the paper dialog's choice as it stands.
inline Step acceptPaper()
{
    return [](QWidget *w) {
        auto *dialog = qobject_cast<TPaperDialog *>(w);
        ASSERT_NE(nullptr, dialog) << describe(w).toStdString();
        QTest::mouseClick(dialog->OK, Qt::LeftButton);
    };
}

// Types the two sizes over what the fields were filled with (recorded in
// `shown`) and presses Enter in the height field.
inline Step typeSize(QString width, QString height, QStringList *shown = nullptr)
{
    return [width, height, shown](QWidget *w) {
        auto *dialog = qobject_cast<TSizeDialog *>(w);
        ASSERT_NE(nullptr, dialog) << describe(w).toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        if (shown)
            *shown = {dialog->SizeX->text(), dialog->SizeY->text()};
        for (auto [field, text] : {std::pair{dialog->SizeX, width}, std::pair{dialog->SizeY, height}}) {
            field->setFocus();
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, text);
        }
        QTest::keyClick(dialog->SizeY, Qt::Key_Return);
    };
}

// The main window shown as at start-up, with the size and options dialogs,
// and a folder of its own for files.
class Commands : public BoardFixture {
protected:
    void SetUp() override
    {
        // The file dialogs keep their folder history in the user's Qt settings;
        // here they keep it in a folder of the test's own.
        ASSERT_TRUE(settings.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        BoardFixture::SetUp();
        theMaze.straightness = 10;
        theMaze.wallStop = 1;
        SizeDialog = new TSizeDialog(form.get());
        MazeParam = new TMazeParam(form.get());
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override
    {
        // Both dialogs are children of the main window and go with it.
        SizeDialog = nullptr;
        MazeParam = nullptr;
        BoardFixture::TearDown();
    }

    QString path(const char *name) const { return folder.filePath(QString::fromUtf8(name)); }
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }

    // A road from (3, 4) to (6, 4); `saved` as if the roads had been written out or not.
    void drawRoad(bool saved)
    {
        theMaze.drawRoadLine(3, 4, 6, 4, true);
        theMaze.saved = saved;
    }
    bool roadThere() const { return (theMaze.cellAt(4, 4) & ROAD_MASK) == (ROAD_LEFT | ROAD_RIGHT); }

    // A finished maze grown by F2 from the road.
    void finishMaze(bool saved)
    {
        drawRoad(saved);
        ModalScript::run([this] { form->makeMaze(); }, {});
        ASSERT_EQ(msDone, theMaze.state);
        ASSERT_EQ(saved, theMaze.saved);
    }

    QTemporaryDir settings;
    QTemporaryDir folder;
};
