// The main window's commands worked as a person would: the file menu with its
// file dialogs, the unsaved-roads question, closing, the size command with its
// dialog, the generation options and F2. Every modal window a command opens is
// worked by a script of steps, one per window in the order they appear.
#include "boardfixture.h"
#include "mazerandom.h"
#include "param.h"
#include "size.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <ostream>
#include <vector>

// Failures show texts as text.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using Step = std::function<void(QWidget *)>;

QString describe(QWidget *w)
{
    QString text = QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" \"") + w->windowTitle() + '"';
    if (auto *box = qobject_cast<QMessageBox *>(w))
        text += QStringLiteral(": ") + box->text();
    return text;
}

void closeModal(QWidget *w)
{
    if (auto *dialog = qobject_cast<QDialog *>(w))
        dialog->reject();
    else
        w->close();
}

// Watches for modal windows while a command runs and works each new one with the
// next step. A window the script did not expect, or one still open five seconds
// after its step began, fails the test and is closed, so that nothing hangs.
class ModalScript : public QObject {
public:
    explicit ModalScript(std::vector<Step> steps) : steps(std::move(steps))
    {
        connect(&poll, &QTimer::timeout, this, &ModalScript::look);
        poll.start(10);
    }
    ~ModalScript() override
    {
        poll.stop();
        EXPECT_EQ(steps.size(), used) << "a window the script expected did not open";
    }

    // Runs the command with the script watching.
    static void run(const std::function<void()> &command, std::vector<Step> steps)
    {
        ModalScript script(std::move(steps));
        command();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == current && event->type() == QEvent::Hide)
            current = nullptr;
        return false;
    }

private:
    void look()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (modal == current) {
            if (since.elapsed() > 5000) {
                ADD_FAILURE() << "left open: " << describe(modal).toStdString();
                closeModal(modal);
            }
            return;
        }
        current = modal;
        modal->installEventFilter(this);
        since.restart();
        if (used == steps.size()) {
            ADD_FAILURE() << "a window opened that the script did not expect: " << describe(modal).toStdString();
            closeModal(modal);
            return;
        }
        // Run from a timer of its own: this one must go on firing inside the
        // event loops that the step may start.
        const Step step = steps[used++];
        QPointer<QWidget> target = modal;
        QTimer::singleShot(0, this, [step, target] {
            if (target)
                step(target);
        });
    }

    std::vector<Step> steps;
    std::size_t used = 0;
    QTimer poll;
    QPointer<QWidget> current;
    QElapsedTimer since;
};

// What the unsaved-roads box showed.
struct BoxSeen {
    QString title, text, defaultButton, escapeButton;
    QStringList buttons;
    bool noIcon = false;
};

// Answers the OK/Cancel box: "OK" or "キャンセル" clicked, "enter", "escape" or "close box".
Step answerBox(std::string how, BoxSeen *seen)
{
    return [how, seen](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(nullptr, box) << describe(w).toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowActive(box));
        seen->title = box->windowTitle();
        seen->text = box->text();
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
    QString filterShown, defaultSuffix, nameField, folder;
};

QFileDialog *fileDialog(QWidget *w, FileDialogSeen *seen)
{
    auto *dialog = qobject_cast<QFileDialog *>(w);
    if (!dialog || !seen)
        return dialog;
    seen->save = dialog->acceptMode() == QFileDialog::AcceptSave;
    seen->nonNative = dialog->testOption(QFileDialog::DontUseNativeDialog);
    seen->confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
    if (auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
        seen->filterShown = combo->currentText();
    seen->defaultSuffix = dialog->defaultSuffix();
    if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        seen->nameField = edit->text();
    seen->folder = dialog->directory().absolutePath();
    return dialog;
}

// Key presses carrying any text, Japanese included.
void typeText(QWidget *target, const QString &text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &release);
    }
}

// Goes to `folder`, types `name` into the name field and accepts.
Step chooseFile(QString folder, QString name, FileDialogSeen *seen = nullptr)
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
QStringList listedNames(QWidget *w, const QString &folder)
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

Step cancelFile(FileDialogSeen *seen = nullptr)
{
    return [seen](QWidget *w) {
        QFileDialog *dialog = fileDialog(w, seen);
        ASSERT_NE(nullptr, dialog) << describe(w).toStdString();
        dialog->reject();
    };
}

// Types the two sizes over what the fields were filled with (recorded in
// `shown`) and presses Enter in the height field.
Step typeSize(QString width, QString height, QStringList *shown = nullptr)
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

// The status texts in the order the status line painted them.
class PaintedTexts : public QObject {
public:
    explicit PaintedTexts(QLabel *label) : label(label) { label->installEventFilter(this); }
    ~PaintedTexts() override { label->removeEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == label && event->type() == QEvent::Paint)
            texts << label->text();
        return false;
    }

private:
    QLabel *label;
};

// The main window shown as at start-up, with the size and options dialogs,
// and a folder of its own for files.
class Commands : public BoardFixture {
protected:
    void SetUp() override
    {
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
        form->makeMaze();
        ASSERT_EQ(msDone, theMaze.state);
        ASSERT_EQ(saved, theMaze.saved);
    }

    QTemporaryDir folder;
};

// ---- the unsaved-roads question -------------------------------------------

TEST_F(Commands, UnsavedRoadsAreThrownAwayOnlyAfterOk)
{
    struct Case {
        const char *command, *how;
        void (TmainForm::*run)();
        const char *question;
        bool goesOn;
    };
    const Case cases[] = {
        {"new", "enter", &TmainForm::newMaze, "迷路データを保存していません。編集内容を消してよろしいですか？", true},
        {"new", "escape", &TmainForm::newMaze, "迷路データを保存していません。編集内容を消してよろしいですか？", false},
        {"open", "OK", &TmainForm::openMaze, "迷路データを保存していません。ファイルを読み込んでよろしいですか？", true},
        {"open", "キャンセル", &TmainForm::openMaze, "迷路データを保存していません。ファイルを読み込んでよろしいですか？", false},
        {"size", "OK", &TmainForm::chgSize, "迷路サイズを変更すると、編集内容は消えます。変更してよろしいですか？", true},
        {"size", "close box", &TmainForm::chgSize, "迷路サイズを変更すると、編集内容は消えます。変更してよろしいですか？", false},
        {"close", "OK", &TmainForm::exitProgram, "迷路データを保存していません。終了してよろしいですか？", true},
        {"close", "キャンセル", &TmainForm::exitProgram, "迷路データを保存していません。終了してよろしいですか？", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " answered " << c.how);
        form->show();
        theMaze.clearRoads();
        drawRoad(false);
        form->fileName = path("kept.bmp");
        form->setStatusText(QStringLiteral("x"));
        BoxSeen box;
        std::vector<Step> steps = {answerBox(c.how, &box)};
        const std::string command = c.command;
        // Open and size go on to their dialogs, cancelled here.
        if (c.goesOn && command == "open")
            steps.push_back(cancelFile());
        if (c.goesOn && command == "size")
            steps.push_back([](QWidget *w) { QTest::mouseClick(static_cast<TSizeDialog *>(w)->Cancel, Qt::LeftButton); });
        ModalScript::run([&] { (form.get()->*c.run)(); }, steps);

        EXPECT_EQ(QStringLiteral("Tavolix"), box.title);
        EXPECT_EQ(QString::fromUtf8(c.question), box.text);
        EXPECT_TRUE(box.noIcon);
        EXPECT_EQ(QStringList({QStringLiteral("OK"), QStringLiteral("キャンセル")}), box.buttons);
        EXPECT_EQ(QStringLiteral("OK"), box.defaultButton);
        EXPECT_EQ(QStringLiteral("キャンセル"), box.escapeButton);
        const bool cleared = c.goesOn && command == "new";
        EXPECT_EQ(!cleared, roadThere());
        EXPECT_EQ(cleared ? QString() : path("kept.bmp"), form->fileName);
        EXPECT_EQ(!(c.goesOn && command == "close"), form->isVisible());
        EXPECT_EQ(QStringLiteral("x"), form->statusText());
        EXPECT_TRUE(questions.empty());
    }
}

TEST_F(Commands, SavedRoadsAreThrownAwayWithoutAQuestion)
{
    struct Case {
        const char *command;
        void (TmainForm::*run)();
        std::vector<Step> steps; // the command's own dialog only, cancelled
        bool cleared, closed;
    };
    const Case cases[] = {
        {"new", &TmainForm::newMaze, {}, true, false},
        {"open", &TmainForm::openMaze, {cancelFile()}, false, false},
        {"size", &TmainForm::chgSize, {[](QWidget *w) { static_cast<QDialog *>(w)->reject(); }}, false, false},
        {"close", &TmainForm::exitProgram, {}, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        form->show();
        theMaze.clearRoads();
        drawRoad(true);
        ModalScript::run([&] { (form.get()->*c.run)(); }, c.steps);
        EXPECT_EQ(!c.cleared, roadThere());
        EXPECT_EQ(!c.closed, form->isVisible());
    }
}

// ---- closing ----------------------------------------------------------------

TEST_F(Commands, ClosingOverAFinishedMaze)
{
    struct Case {
        const char *how;
        bool yes, saved;
        std::vector<Step> steps;
        bool closed;
        MazeState state;
    };
    BoxSeen box;
    const Case cases[] = {
        {"exit command, No", false, false, {}, false, msDone},
        {"close box, No", false, true, {}, false, msDone},
        {"exit command, Yes, then Cancel", true, false, {answerBox("キャンセル", &box)}, false, msEdit},
        {"close box, Yes, then Cancel", true, false, {answerBox("escape", &box)}, false, msEdit},
        {"exit command, Yes, roads saved", true, true, {}, true, msEdit},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        theMaze.state = msEdit;
        theMaze.viewsSyncState();
        theMaze.clearRoads();
        finishMaze(c.saved);
        questions.clear();
        box = BoxSeen();
        answer = c.yes;
        const std::string how = c.how;
        ModalScript::run(
            [&] {
                if (how.rfind("exit", 0) == 0)
                    form->X1->trigger();
                else
                    form->windowHandle()->close();
            },
            c.steps);
        EXPECT_EQ(std::vector<std::string>{"生成した迷路を消していいですか？"}, questions);
        EXPECT_EQ(c.closed, !form->isVisible());
        EXPECT_EQ(c.state, theMaze.state);
        if (!c.steps.empty()) {
            EXPECT_EQ(QStringLiteral("迷路データを保存していません。終了してよろしいですか？"), box.text);
        }
        EXPECT_TRUE(roadThere());
        if (c.state == msEdit && !c.closed) {
            // The generated maze is gone from the board: the editing style, the road in black.
            EXPECT_EQ(white, pixelAt(form->Board, 0, 0));
            EXPECT_EQ(black, pixelAt(form->Board, 4 * 2 + 1, 4 * 2 + 1));
            EXPECT_FALSE(form->I1->isEnabled());
        }
    }
}

// ---- save, open and the pictures ----------------------------------------------

TEST_F(Commands, SaveWithoutANameAsksForOneAndACancelWritesNothing)
{
    drawRoad(false);
    FileDialogSeen seen;
    ModalScript::run([&] { form->S1->trigger(); }, {[&](QWidget *w) {
                                                        fileDialog(w, &seen)->setDirectory(folder.path());
                                                        static_cast<QDialog *>(w)->reject();
                                                    }});
    EXPECT_TRUE(seen.save);
    EXPECT_TRUE(seen.nonNative);
    EXPECT_TRUE(seen.confirmsOverwrite);
    EXPECT_EQ(QStringLiteral("迷路(*.BMP)"), seen.filterShown);
    EXPECT_EQ(QStringLiteral("bmp"), seen.defaultSuffix);
    EXPECT_TRUE(form->fileName.isEmpty());
    EXPECT_FALSE(theMaze.saved);
    EXPECT_EQ(QStringList(), files());

    // A name without its suffix gets ".bmp"; the next save writes there without a dialog.
    ModalScript::run([&] { form->saveMaze(); }, {chooseFile(folder.path(), QStringLiteral("道"))});
    EXPECT_EQ(path("道.bmp"), form->fileName);
    EXPECT_TRUE(theMaze.saved);
    EXPECT_EQ(20118, QFileInfo(path("道.bmp")).size());
    theMaze.setRoad(50, 50, 4, true);
    ASSERT_FALSE(theMaze.saved);
    ModalScript::run([&] { form->saveMaze(); }, {});
    EXPECT_TRUE(theMaze.saved);
    EXPECT_EQ(QStringList({QStringLiteral("道.bmp")}), files());
    // What was written is the grid with both roads.
    theMaze.clearRoads();
    ASSERT_TRUE(theMaze.loadFile(path("道.bmp").toUtf8().toStdString()));
    EXPECT_TRUE(roadThere());
    EXPECT_EQ(ROAD_DOWN, theMaze.cellAt(50, 50));
}

TEST_F(Commands, SaveOverAnExistingFileAsksFirst)
{
    QFile old(path("old.bmp"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("mine");
    old.close();
    drawRoad(false);
    // No to the dialog's question leaves the dialog open; then it is cancelled.
    ModalScript::run([&] { form->saveOtherName(); },
                     {chooseFile(folder.path(), QStringLiteral("old.bmp")),
                      [](QWidget *w) {
                          auto *box = qobject_cast<QMessageBox *>(w);
                          ASSERT_NE(nullptr, box) << describe(w).toStdString();
                          QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
                      },
                      cancelFile()});
    EXPECT_EQ(4, QFileInfo(path("old.bmp")).size());
    EXPECT_TRUE(form->fileName.isEmpty());
    EXPECT_FALSE(theMaze.saved);
}

TEST_F(Commands, FailedWritesAreToldAndLeaveTheRoadsUnsaved)
{
    struct Case {
        const char *command;
        void (TmainForm::*run)();
        const char *status;
        bool namesTheFile; // fileName set to the chosen path
        bool named;        // fileName already set to it, so no dialog
    };
    const Case cases[] = {
        {"save as", &TmainForm::saveOtherName, "保存に失敗しました: x.bmp", true, false},
        {"save without a name", &TmainForm::saveMaze, "保存に失敗しました: x.bmp", true, false},
        {"save with a name", &TmainForm::saveMaze, "保存に失敗しました: x.bmp", true, true},
        {"picture", &TmainForm::saveImage, "画像の保存に失敗しました: x.bmp", false, false},
        {"picture with answer", &TmainForm::saveImage2, "画像の保存に失敗しました: x.bmp", false, false},
    };
    const QString nowhere = path("missing/x.bmp");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        theMaze.state = msEdit;
        theMaze.viewsSyncState();
        theMaze.clearRoads();
        form->fileName = c.named ? nowhere : QString();
        form->setStatusText(QStringLiteral("x"));
        if (c.namesTheFile)
            drawRoad(false);
        else
            finishMaze(false);
        std::vector<Step> steps;
        if (!c.named)
            steps.push_back(chooseFile(folder.path(), nowhere));
        ModalScript::run([&] { (form.get()->*c.run)(); }, steps);
        EXPECT_EQ(QString::fromUtf8(c.status), form->statusText());
        EXPECT_EQ(c.namesTheFile ? nowhere : QString(), form->fileName);
        EXPECT_FALSE(theMaze.saved);
        EXPECT_EQ(QStringList(), files());
    }
    // Still unsaved: new asks its question (answered Cancel here).
    theMaze.state = msEdit;
    theMaze.viewsSyncState();
    BoxSeen box;
    ModalScript::run([&] { form->newMaze(); }, {answerBox("キャンセル", &box)});
    EXPECT_EQ(QStringLiteral("迷路データを保存していません。編集内容を消してよろしいですか？"), box.text);
}

TEST_F(Commands, OpeningAFileThatIsNoPictureNamesItAndKeepsTheGrid)
{
    QFile text(path("x.bmp"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("these are not the roads\n");
    text.close();
    // Maze files named in capitals are offered too; other files are not.
    for (const char *name : {"OTHER.BMP", "notes.txt"}) {
        QFile other(path(name));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    }
    theMaze.setSize(30, 20, true);
    drawRoad(true);
    FileDialogSeen seen;
    QStringList listed;
    ModalScript::run([&] { form->O1->trigger(); }, {[&](QWidget *w) {
                         listed = listedNames(w, folder.path());
                         chooseFile(folder.path(), QStringLiteral("x.bmp"), &seen)(w);
                     }});
    EXPECT_EQ(QStringList({QStringLiteral("OTHER.BMP"), QStringLiteral("x.bmp")}), listed);
    EXPECT_FALSE(seen.save);
    EXPECT_TRUE(seen.nonNative);
    EXPECT_EQ(QStringLiteral("迷路(*.BMP)"), seen.filterShown);
    EXPECT_EQ(QStringLiteral("bmp"), seen.defaultSuffix);
    EXPECT_EQ(path("x.bmp"), form->fileName);
    EXPECT_EQ(QStringLiteral("読み込みに失敗しました: x.bmp"), form->statusText());
    QTest::qWait(20);
    EXPECT_EQ(QStringLiteral("読み込みに失敗しました: x.bmp"), form->statusText());
    EXPECT_EQ(30, theMaze.width);
    EXPECT_EQ(20, theMaze.height);
    EXPECT_TRUE(roadThere());
    EXPECT_EQ(black, pixelAt(form->Board, 4 * 2 + 1, 4 * 2 + 1));

    // Save now writes the grid over that file, without a dialog, and it opens again.
    theMaze.saved = false;
    ModalScript::run([&] { form->saveMaze(); }, {});
    EXPECT_TRUE(theMaze.saved);
    theMaze.setSize(100, 100, true);
    form->setStatusText(QStringLiteral("x"));
    // Typed without its suffix, the name gets ".bmp".
    ModalScript::run([&] { form->openMaze(); }, {chooseFile(folder.path(), QStringLiteral("x"))});
    EXPECT_EQ(path("x.bmp"), form->fileName);
    EXPECT_EQ(30, theMaze.width);
    EXPECT_EQ(20, theMaze.height);
    EXPECT_TRUE(roadThere());
    EXPECT_EQ(QString(), form->statusText());
    EXPECT_EQ(QSize(61, 41), form->Board->image().size());
}

TEST_F(Commands, PicturesLeaveTheFileNameAndTheSaveDialogStartsFromThem)
{
    drawRoad(false);
    ModalScript::run([&] { form->saveOtherName(); }, {chooseFile(folder.path(), QStringLiteral("maze.bmp"))});
    ASSERT_EQ(path("maze.bmp"), form->fileName);

    // Not available before the maze is finished.
    ModalScript::run([&] { form->saveImage2(); }, {});
    finishMaze(true);
    EXPECT_TRUE(form->I1->isEnabled());
    EXPECT_TRUE(form->J1->isEnabled());
    FileDialogSeen seen;
    ModalScript::run([&] { form->J1->trigger(); }, {chooseFile(folder.path(), QStringLiteral("picture"), &seen)});
    EXPECT_EQ(QStringLiteral("maze.bmp"), seen.nameField);
    EXPECT_EQ(path("maze.bmp"), form->fileName);
    const QImage picture(path("picture.bmp"));
    EXPECT_EQ(QSize(501, 501), picture.size());
    EXPECT_EQ(red, picture.pixel(0, 2) & 0xffffff) << "the entrance in red";

    // Save still writes the maze file, without a dialog.
    QFile::remove(path("maze.bmp"));
    ModalScript::run([&] { form->saveMaze(); }, {});
    EXPECT_EQ(20118, QFileInfo(path("maze.bmp")).size());

    // The picture without the answer, then save-as, start from the picture's name.
    ModalScript::run([&] { form->I1->trigger(); }, {chooseFile(folder.path(), QStringLiteral("plain.bmp"), &seen)});
    EXPECT_EQ(QStringLiteral("picture.bmp"), seen.nameField);
    EXPECT_EQ(path("maze.bmp"), form->fileName);
    EXPECT_EQ(white, QImage(path("plain.bmp")).pixel(0, 2) & 0xffffff);
    ModalScript::run([&] { form->N5->trigger(); }, {cancelFile(&seen)});
    EXPECT_EQ(QStringLiteral("plain.bmp"), seen.nameField);
    EXPECT_EQ(QDir(folder.path()).absolutePath(), seen.folder);
    EXPECT_EQ(path("maze.bmp"), form->fileName);
}

// ---- the size command ---------------------------------------------------------

TEST_F(Commands, SizeInputIsCheckedInOrder)
{
    struct Case {
        const char *width, *height, *status;
        int newWidth, newHeight; // 100 x 100 when refused
    };
    const Case cases[] = {
        {"abc", "50", "横幅の値が異常です。", 100, 100},
        {"", "50", "横幅の値が異常です。", 100, 100},
        {"-20", "50", "横幅の値が異常です。", 100, 100},
        {"5", "x", "縦幅の値が異常です。", 100, 100},
        {"1001", "5", "横幅の値は１０００以下にしてください。", 100, 100},
        {"9", "100", "横幅の値は１０以上にしてください。", 100, 100},
        {"1001", "100", "横幅の値は１０００以下にしてください。", 100, 100},
        {"100", "9", "縦幅の値は１０以上にしてください", 100, 100},
        {"100", "1001", "縦幅の値は１０００以下にしてください", 100, 100},
        {"10", "1000", "迷路の大きさを変更しました", 10, 1000},
        {"1000", "10", "迷路の大きさを変更しました", 1000, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.width << "\" x \"" << c.height << '"');
        theMaze.setSize(100, 100, true);
        drawRoad(true);
        form->fileName = path("kept.bmp");
        form->setStatusText(QStringLiteral("x"));
        QStringList shown;
        ModalScript::run([&] { form->S2->trigger(); },
                         {typeSize(QString::fromUtf8(c.width), QString::fromUtf8(c.height), &shown)});
        EXPECT_EQ(QStringList({QStringLiteral("100"), QStringLiteral("100")}), shown);
        EXPECT_EQ(QString::fromUtf8(c.status), form->statusText());
        EXPECT_EQ(c.newWidth, theMaze.width);
        EXPECT_EQ(c.newHeight, theMaze.height);
        const bool resized = c.newWidth != 100;
        EXPECT_EQ(!resized, roadThere());
        EXPECT_EQ(resized ? QString() : path("kept.bmp"), form->fileName);
        EXPECT_EQ(QSize(c.newWidth * 2 + 1, c.newHeight * 2 + 1), form->Board->image().size());
    }
}

TEST_F(Commands, PresetFillsBothFieldsAndOkResizes)
{
    QStringList afterPreset;
    ModalScript::run([&] { form->chgSize(); }, {[&](QWidget *w) {
                         auto *dialog = qobject_cast<TSizeDialog *>(w);
                         ASSERT_NE(nullptr, dialog);
                         const QPoint at(10, 10);
                         QContextMenuEvent click(QContextMenuEvent::Mouse, at, dialog->SizeY->mapToGlobal(at));
                         QApplication::sendEvent(dialog->SizeY, &click);
                         ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog->PopupMenu));
                         QTest::mouseClick(dialog->PopupMenu, Qt::LeftButton, {},
                                           dialog->PopupMenu->actionGeometry(dialog->A4).center());
                         afterPreset = {dialog->SizeX->text(), dialog->SizeY->text()};
                         ASSERT_TRUE(dialog->isVisible());
                         QTest::mouseClick(dialog->OK, Qt::LeftButton);
                     }});
    EXPECT_EQ(QStringList({QStringLiteral("257"), QStringLiteral("170")}), afterPreset);
    EXPECT_EQ(257, theMaze.width);
    EXPECT_EQ(170, theMaze.height);
    EXPECT_EQ(QStringLiteral("迷路の大きさを変更しました"), form->statusText());
    EXPECT_EQ(QSize(515, 341), form->Board->image().size());
}

TEST_F(Commands, CancelAndTheCloseBoxChangeNothing)
{
    struct Case {
        const char *how;
        std::function<void(TSizeDialog *)> close;
    };
    const Case cases[] = {
        {"Cancel", [](TSizeDialog *d) { QTest::mouseClick(d->Cancel, Qt::LeftButton); }},
        {"close box", [](TSizeDialog *d) { d->windowHandle()->close(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        theMaze.setSize(128, 80, true);
        drawRoad(true);
        form->fileName = path("kept.bmp");
        form->setStatusText(QStringLiteral("x"));
        QStringList shown;
        ModalScript::run([&] { form->chgSize(); }, {[&](QWidget *w) {
                             auto *dialog = qobject_cast<TSizeDialog *>(w);
                             ASSERT_NE(nullptr, dialog);
                             shown = {dialog->SizeX->text(), dialog->SizeY->text()};
                             dialog->SizeX->setText(QStringLiteral("30"));
                             dialog->SizeY->setText(QStringLiteral("40"));
                             c.close(dialog);
                         }});
        EXPECT_EQ(QStringList({QStringLiteral("128"), QStringLiteral("80")}), shown);
        EXPECT_EQ(128, theMaze.width);
        EXPECT_EQ(80, theMaze.height);
        EXPECT_TRUE(roadThere());
        EXPECT_EQ(path("kept.bmp"), form->fileName);
        EXPECT_EQ(QStringLiteral("x"), form->statusText());
    }
}

TEST_F(Commands, TheSameSizeAgainStillStartsAfresh)
{
    drawRoad(false);
    form->fileName = path("kept.bmp");
    BoxSeen box;
    ModalScript::run([&] { form->chgSize(); },
                     {answerBox("OK", &box), typeSize(QStringLiteral("100"), QStringLiteral("100"))});
    EXPECT_EQ(100, theMaze.width);
    EXPECT_EQ(100, theMaze.height);
    EXPECT_EQ(0, theMaze.cellAt(4, 4));
    EXPECT_TRUE(theMaze.saved);
    EXPECT_TRUE(form->fileName.isEmpty());
    EXPECT_EQ(QStringLiteral("迷路の大きさを変更しました"), form->statusText());
    EXPECT_TRUE(allPixels(form->Board, 0, 0, 201, 201, white));
}

// ---- the generation options ---------------------------------------------------

TEST_F(Commands, OptionsDialogCarriesTheTwoOptions)
{
    struct Case {
        const char *how;
        int straightness, wallStop;        // in the model before
        int shownStraight, shownStop;      // the sliders on opening
        Qt::Key straightKey, stopKey;      // pressed on each slider
        std::function<void(TMazeParam *)> close;
        int newStraightness, newWallStop;  // in the model after
    };
    const auto ok = [](TMazeParam *d) { QTest::mouseClick(d->OkButton, Qt::LeftButton); };
    const Case cases[] = {
        {"OK untouched", 10, 1, 9, 1, Qt::Key_unknown, Qt::Key_unknown, ok, 10, 1},
        {"left and right ends", 10, 1, 9, 1, Qt::Key_Home, Qt::Key_End, ok, 1, 10},
        {"right and left ends", 4, 7, 3, 7, Qt::Key_End, Qt::Key_Home, ok, 21, 0},
        {"Cancel", 1, 10, 0, 10, Qt::Key_End, Qt::Key_Home,
         [](TMazeParam *d) { QTest::mouseClick(d->CancelButton, Qt::LeftButton); }, 1, 10},
        {"close box", 21, 0, 20, 0, Qt::Key_PageDown, Qt::Key_PageUp,
         [](TMazeParam *d) { d->windowHandle()->close(); }, 21, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        theMaze.straightness = c.straightness;
        theMaze.wallStop = c.wallStop;
        int shownStraight = -1, shownStop = -1;
        ModalScript::run([&] { form->P1->trigger(); }, {[&](QWidget *w) {
                             auto *dialog = qobject_cast<TMazeParam *>(w);
                             ASSERT_NE(nullptr, dialog);
                             ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
                             shownStraight = dialog->Straight->value();
                             shownStop = dialog->Stop->value();
                             for (auto [slider, key] : {std::pair{dialog->Straight, c.straightKey},
                                                        std::pair{dialog->Stop, c.stopKey}}) {
                                 slider->setFocus();
                                 if (key != Qt::Key_unknown)
                                     QTest::keyClick(slider, key);
                             }
                             c.close(dialog);
                         }});
        EXPECT_EQ(c.shownStraight, shownStraight);
        EXPECT_EQ(c.shownStop, shownStop);
        EXPECT_EQ(c.newStraightness, theMaze.straightness);
        EXPECT_EQ(c.newWallStop, theMaze.wallStop);
    }
}

// ---- F2 -----------------------------------------------------------------------

int percentOf(const QString &text)
{
    static const QString prefix = QStringLiteral("迷路生成 ");
    if (!text.startsWith(prefix) || !text.endsWith('%'))
        return -1;
    bool ok = false;
    const int n = text.mid(prefix.size(), text.size() - prefix.size() - 1).toInt(&ok);
    return ok ? n : -1;
}

TEST_F(Commands, F2ShowsTheProgressAndEndsWithTheFinishedMaze)
{
    auto *label = form->StatusBar->findChild<QLabel *>();
    ASSERT_NE(nullptr, label);
    ASSERT_EQ(form->statusText(), label->text());
    drawRoad(false);
    form->fileName = path("kept.bmp");
    mazeRandom::seed(7);
    QTest::qWait(20);

    PaintedTexts painted(label);
    ModalScript::run([&] { form->M2->trigger(); }, {});
    const QStringList whileRunning = painted.texts;
    QTest::qWait(50);

    // Every text was painted while the command ran: the board's own
    // "迷路描画中..." at each change of state, and the percentages.
    QStringList progress;
    for (const QString &text : whileRunning) {
        if (text != QStringLiteral("迷路描画中..."))
            progress << text;
    }
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(QStringLiteral("迷路生成 0%"), progress.first());
    EXPECT_EQ(QStringLiteral("迷路生成 100%"), progress.last());
    for (qsizetype i = 1; i < progress.size(); ++i) {
        SCOPED_TRACE(progress[i].toStdString());
        const int before = percentOf(progress[i - 1]), now = percentOf(progress[i]);
        EXPECT_GE(now, 0);
        EXPECT_TRUE(now == before || now == before + 1) << "after " << before;
    }
    // A text is painted once, not again for every step that leaves it as it is.
    for (qsizetype i = 1; i < whileRunning.size(); ++i)
        EXPECT_NE(whileRunning[i - 1], whileRunning[i]) << "painted twice in a row";

    ASSERT_FALSE(painted.texts.isEmpty());
    EXPECT_EQ(QStringLiteral("迷路が完成しました"), painted.texts.last());
    EXPECT_EQ(QStringLiteral("迷路が完成しました"), form->statusText());
    EXPECT_EQ(msDone, theMaze.state);
    EXPECT_EQ(10000, theMaze.grownCount);
    EXPECT_TRUE(form->I1->isEnabled());
    EXPECT_TRUE(form->J1->isEnabled());
    EXPECT_EQ(path("kept.bmp"), form->fileName);
    // The finished style: black border and corners, the answer in red from the entrance to the exit.
    EXPECT_EQ(black, pixelAt(form->Board, 0, 0));
    EXPECT_EQ(black, pixelAt(form->Board, 2, 2));
    EXPECT_EQ(red, pixelAt(form->Board, 1, 1));
    EXPECT_EQ(red, pixelAt(form->Board, 199, 199));
    EXPECT_TRUE(questions.empty());
}

TEST_F(Commands, F2OverAFinishedMazeAnsweredNoKeepsIt)
{
    finishMaze(false);
    const std::vector<CellWord> before(theMaze.cells, theMaze.cells + 100 * 100);
    const QImage board = form->Board->image();
    form->setStatusText(QStringLiteral("x"));
    questions.clear();
    answer = false;
    ModalScript::run([&] { form->M2->trigger(); }, {});
    EXPECT_EQ(std::vector<std::string>{"生成した迷路を消していいですか？"}, questions);
    EXPECT_EQ(msDone, theMaze.state);
    EXPECT_EQ(before, std::vector<CellWord>(theMaze.cells, theMaze.cells + 100 * 100));
    EXPECT_EQ(board, form->Board->image());
    EXPECT_EQ(QStringLiteral("迷路が完成しました"), form->statusText());
}

} // namespace
