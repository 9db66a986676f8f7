// SPDX-License-Identifier: MIT
// The windows in English and in Japanese: every text the user reads in English
// windows is English, the menus keep their shortcuts and get English access
// keys, and no label, button or list shows its text cut, in either language.
#include "allocationfailure.h"
#include "app/tavolixapp.h"
#include "uilanguage.h"
#include "boardfixture.h"
#include "dialogs/modeltext.h"
#include "dialogs/paperdialog.h"
#include "dialogs/param.h"
#include "dialogs/questionbox.h"
#include "dialogs/size.h"
#include "dialogs/textshapedialog.h"
#include "modalscript.h"
#include "paperchoice.h"
#include "../qstringprint.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QXmlStreamReader>

#include <functional>
#include <map>

namespace {

// Three blocks of Unicode count: U+3000 to U+30FF (Japanese punctuation, hiragana, katakana),
// U+4E00 to U+9FFF (kanji) and U+FF00 to U+FFEF (full-width and half-width forms). は is U+306F and
// counts, as does the full-width bracket （, U+FF08. The ellipsis of "&Open…" is U+2026 and does
// not, so English captions may use it.
bool isJapanese(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x3000 && u <= 0x30ff) || (u >= 0x4e00 && u <= 0x9fff) || (u >= 0xff00 && u <= 0xffef);
}

// Gives back the whole text rather than the letter found, and an empty string when there is none,
// so callers test the result with isEmpty().
QString japaneseIn(const QString &text)
{
    for (QChar c : text)
        if (isJapanese(c))
            return text;
    return QString();
}

// The caption of the three kinds of widget that carry one here; anything else gives an empty
// string, which textsOf() drops and overlaps() prints as "". A list gives its current item alone.
QString textOf(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    return QString();
}

// Every text `window` shows or can show: titles, captions, hints, list items and actions.
QStringList textsOf(QWidget *window)
{
    // findChildren() leaves out the window itself, so its own title and hint go in first.
    QStringList texts{window->windowTitle(), window->toolTip()};
    // No test of visibility here: a part that is hidden now may be shown later, and its text has
    // to be in the right language too.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        texts << w->windowTitle() << w->toolTip() << textOf(w);
        // The current item goes in a second time here. Callers look for Japanese or for a least
        // number of texts, so a repeated entry fails nothing.
        if (auto *combo = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
    }
    // An action without a hint of its own gives its text as its hint in Qt, so it may add two
    // entries.
    for (QAction *action : window->findChildren<QAction *>())
        texts << action->text() << action->toolTip();
    // A null QString equals an empty one, so this removes both kinds.
    texts.removeAll(QString());
    return texts;
}

// The texts among them with Japanese in them.
QStringList japaneseLeft(QWidget *window)
{
    // A list rather than a yes or no: compared with an empty list, a failing test prints the very
    // captions left over.
    QStringList left;
    for (const QString &text : textsOf(window))
        if (!japaneseIn(text).isEmpty())
            left << text;
    return left;
}

// The labels, buttons and lists of a shown window that are smaller than their
// text needs, each as "class "text": size for hint".
QStringList cutParts(QWidget *window)
{
    QStringList cut;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Visibility is judged relative to the window, so a part inside a hidden group is skipped.
        // The sizes mean something only once the layout has run, which is why callers wait until
        // the window is exposed.
        if (!w->isVisibleTo(window) ||
            !(qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w)))
            continue;
        // Either direction is enough: a button of 70 x 25 whose hint is 82 x 25 is listed with "70
        // x 25 for 82 x 25".
        const QSize hint = w->sizeHint();
        if (w->width() < hint.width() || w->height() < hint.height())
            cut << QStringLiteral("%1 \"%2\": %3 x %4 for %5 x %6")
                       .arg(QLatin1String(w->metaObject()->className()), textOf(w))
                       .arg(w->width())
                       .arg(w->height())
                       .arg(hint.width())
                       .arg(hint.height());
    }
    return cut;
}

// Only for the messages of overlaps(): a rectangle at 10, 20 of 80 by 16 reads "(10, 20, 80 x
// 16)".
QString rectText(const QRect &r)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where a part draws: a label its text, anything else its whole rectangle.
// (A label's rectangle may reach a little into its field with the text clear of it.)
QRect drawnRect(QWidget *w)
{
    auto *label = qobject_cast<QLabel *>(w);
    // A label without text, such as one with a picture, counts with its whole rectangle, like a
    // field or a button.
    if (!label || label->text().isEmpty())
        return w->geometry();
    // The & marks the access key and is not drawn, so it must not add to the width.
    const QString shown = QString(label->text()).remove(QLatin1Char('&'));
    // The width is that of the text, the height that of the label, so the vertical alignment makes
    // no difference to the result.
    const QSize text(label->fontMetrics().horizontalAdvance(shown), label->height());
    // The text may be wider than its label and then sticks out on the side away from its
    // alignment. A left-aligned label at x 10, 100 wide, with a text of 130 gives 10 to 139, which
    // meets a field starting at 115; with a text of 60 it gives 10 to 69 and stays clear. The
    // result is in the parent's coordinates, as geometry() is.
    return QStyle::alignedRect(label->layoutDirection(), label->alignment(), text, label->geometry());
}

// The parts of a shown window that draw over one another: a longer caption
// running into its field, a button over a button.
QStringList overlaps(QWidget *window)
{
    QStringList found;
    QList<QWidget *> parents = window->findChildren<QWidget *>();
    // The window is a parent too, and findChildren() does not list it.
    parents.prepend(window);
    for (QWidget *parent : parents) {
        QList<QWidget *> parts;
        // Only children of the same parent are compared, because their rectangles share one
        // coordinate system. Child windows such as dialogs and menus have a place of their own on
        // the screen and are left out.
        for (QWidget *w : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!w->isWindow() && w->isVisibleTo(window))
                parts << w;
        // Starting j after i takes each pair once and never a part with itself. Parts that merely
        // touch pass: one covering x 0 to 9 does not intersect one that starts at 10.
        for (qsizetype i = 0; i < parts.size(); ++i)
            for (qsizetype j = i + 1; j < parts.size(); ++j)
                if (drawnRect(parts[i]).intersects(drawnRect(parts[j])))
                    found << QStringLiteral("\"%1\" %2 and \"%3\" %4")
                                 .arg(textOf(parts[i]), rectText(drawnRect(parts[i])), textOf(parts[j]),
                                      rectText(drawnRect(parts[j])));
    }
    return found;
}

// The access key of a caption ("Save &As…" -> 'A'), or none.
QChar accessKey(const QString &caption)
{
    // Stopping one short of the end keeps caption[i + 1] in range, so an & at the very end gives
    // no key. The letter is raised to upper case, so "&s" and "&S" count as the same key. "Save as
    // P&DF…" gives 'D', "はい(&Y)" gives 'Y'.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i)
        if (caption[i] == QLatin1Char('&'))
            return caption[i + 1].toUpper();
    return QChar();
}

// The captions among `actions` whose access key another one has already.
QStringList sharedAccessKeys(const QList<QAction *> &actions)
{
    QStringList shared;
    // The caption that had each key first.
    std::map<char16_t, QString> first;
    for (QAction *action : actions) {
        const QChar key = accessKey(action->text());
        // Separators and captions without an & have no key and cannot clash.
        if (key.isNull())
            continue;
        // emplace() does not replace an entry that is there, so `at` points to the earlier
        // caption. "&Save" followed by "&Shape" adds "&Save / &Shape"; a third item on S would be
        // reported against "&Save" as well.
        const auto [at, isNew] = first.emplace(key.unicode(), action->text());
        if (!isNew)
            shared << at->second + QStringLiteral(" / ") + action->text();
    }
    return shared;
}

// One menu item as a test expects it: the caption with its & in UTF-8, and an empty sequence where
// there is no shortcut.
struct ItemSeen {
    const char *text;
    QKeySequence shortcut;
};

// Compares the menu as one list, so a missing, added or moved item fails as surely as a wrong
// caption or shortcut. Separators are left out and may move freely. An action with several
// shortcuts is compared by its first one only.
void expectItems(QMenu *menu, const std::vector<ItemSeen> &items)
{
    SCOPED_TRACE(menu->title().toStdString());
    std::vector<std::pair<std::string, QKeySequence>> seen, wanted;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            seen.emplace_back(action->text().toStdString(), action->shortcut());
    for (const ItemSeen &item : items)
        wanted.emplace_back(item.text, item.shortcut);
    EXPECT_EQ(wanted, seen);
}

// The windows built in the language, as the program builds them at start.
class InLanguage : public BoardFixture {
protected:
    // The order matters: the language has to be installed before BoardFixture::SetUp(), or the
    // windows would take their texts from whatever was there before. If the install fails, the
    // assertion is a fatal failure inside SetUp(), and gtest skips the test's body but still calls
    // TearDown().
    void start(const char *name)
    {
        TavolixApp::installFontSubstitutes();
        ASSERT_TRUE(language.install(QString::fromLatin1(name)));
        BoardFixture::SetUp();
    }
    // Keeps BoardFixture::SetUp() from running before a language is chosen. A derived fixture
    // overrides this and calls start() with its own.
    void SetUp() override {}
    void TearDown() override
    {
        // The reverse of start(): the fixture's teardown first, then back to the source language,
        // so that a later test in the same process does not inherit this one's.
        BoardFixture::TearDown();
        language.install(UiLanguage::source());
    }
    UiLanguage language;
};

class MainWindowInEnglish : public InLanguage {
protected:
    void SetUp() override { start("en"); }
};

// Shows the model's question as the program does and answers No; returns what it showed.
struct QuestionSeen {
    QString text;
    // The captions in the order the box lists them, and what cutParts() found in the shown box.
    QStringList buttons, cut;
};
// Works on a maze of its own and gives the box no parent, so it needs no main window and runs in a
// plain TEST as well as in a fixture.
QuestionSeen askAsTheModelDoes()
{
    QuestionSeen seen;
    Tavolix maze;
    // Set by hand instead of generating a maze: the question is about a finished one.
    maze.state = msDone;
    maze.setQuestion([](const std::string &text) { return QuestionBox::askForModel(nullptr, text); });
    // Has to be queued before confirmDiscard(), which does not return until the box is answered.
    // The timer fires in the event loop the box runs, when the box is the active modal widget.
    QTimer::singleShot(0, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, box);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        seen.text = box->text();
        for (QAbstractButton *b : box->buttons())
            seen.buttons << b->text();
        seen.cut = cutParts(box);
        // Found by its role, not by its caption, which differs between the languages. The click
        // closes the box and lets confirmDiscard() return.
        box->escapeButton()->click();
    });
    maze.confirmDiscard();
    // After a No the finished maze must still be there.
    EXPECT_EQ(msDone, maze.state);
    return seen;
}

} // namespace

TEST_F(MainWindowInEnglish, TheMenusUseTheUsualWordsAndKeepTheirShortcuts)
{
    const QList<QAction *> bar = form->MainMenu1->actions();
    QStringList titles;
    for (QAction *menu : bar)
        titles << menu->text();
    EXPECT_EQ((QStringList{"&File", "&Edit", "&Maze", "&Tools", "&Shape"}), titles);
    // An empty sequence equals the shortcut of an action that has none.
    const QKeySequence none;
    expectItems(form->F1, {{"&New", QKeySequence(Qt::CTRL | Qt::Key_N)},
                           {"&Open…", QKeySequence(Qt::CTRL | Qt::Key_O)},
                           {"&Save", QKeySequence(Qt::CTRL | Qt::Key_S)},
                           {"Save &As…", none},
                           {"&Export Maze…", none},
                           {"Export Maze &with Answer…", none},
                           {"&Print…", QKeySequence(Qt::CTRL | Qt::Key_P)},
                           {"Save as P&DF…", none},
                           {"Save as &Graph…", none},
                           {"Puzzle &Book…", none},
                           {"&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q)}});
    expectItems(form->E2, {{"&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z)}, {"&Redo", QKeySequence(Qt::CTRL | Qt::Key_Y)}});
    // expectItems() sees just the first shortcut of Redo, Ctrl+Y; this makes sure that there is a
    // second.
    EXPECT_EQ(2, form->R1->shortcuts().size());
    expectItems(form->E1, {{"&Generate Maze", QKeySequence(Qt::Key_F2)},
                           {"Maze &Size…", none},
                           {"Generation O&ptions…", none},
                           {"Zoom &In", QKeySequence(Qt::CTRL | Qt::Key_U)},
                           {"Zoom &Out", QKeySequence(Qt::CTRL | Qt::Key_D)},
                           {"&Fit to Window", QKeySequence(Qt::CTRL | Qt::Key_0)}});
    expectItems(form->T1, {{"&Roads", QKeySequence(Qt::Key_R)},
                           {"&Shape", QKeySequence(Qt::Key_S)},
                           {"&Entrance", QKeySequence(Qt::Key_E)},
                           {"E&xit", QKeySequence(Qt::Key_X)}});
    expectItems(form->H1, {{"Shape from &Picture…", none},
                           {"Shape from &Text…", none},
                           {"&Join Parts", none},
                           {"&Clear Shape", none}});
    EXPECT_EQ(QStringLiteral("Draw and erase roads"), form->TR->toolTip());
    EXPECT_EQ(QStringLiteral("Tools"), form->ToolBar1->windowTitle());
    // Read before any command runs, so this is the status line the window starts with.
    EXPECT_EQ(QStringLiteral("Draw roads with the mouse, then press F2 to make the maze"), form->statusText());
    EXPECT_EQ(QStringLiteral("Magnified View"), zoom->windowTitle());
}

TEST_F(MainWindowInEnglish, NoJapaneseIsLeftOnTheWindowsOrTheirDialogs)
{
    // Built after SetUp() has installed English. They are never shown: their texts can be read
    // from the widgets as they are.
    TSizeDialog size(form.get());
    TMazeParam param(form.get());
    TPaperDialog paper(form.get());
    TTextShapeDialog text(form.get());
    for (QWidget *window : std::initializer_list<QWidget *>{form.get(), zoom.get(), &size, &param, &paper, &text}) {
        SCOPED_TRACE(window->metaObject()->className());
        EXPECT_EQ(QStringList(), japaneseLeft(window));
        // Something was looked at: a window with no text would pass as well.
        EXPECT_GE(textsOf(window).size(), window == zoom.get() ? 1 : 5);
    }
    // The status lines of the commands, as a few of them give them.
    form->setTool(BoardTool::Shape);
    EXPECT_EQ(QStringLiteral("Take cells out of the maze with the left button, put them back with the right"),
              form->statusText());
    form->blockUP();
    EXPECT_EQ(QStringLiteral("Zoomed in"), form->statusText());
    form->joinShapeParts();
    EXPECT_EQ(QStringLiteral("The shape is already in one piece"), form->statusText());
}

// The file commands and the generation tell the user in English, the file's
// name and the system's reason kept as they are.
TEST_F(MainWindowInEnglish, TheFileCommandsAndTheGenerationReportInEnglish)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString roads = dir.filePath(QStringLiteral("roads.bmp"));
    // Naming the file here lets saveMaze() run without a file dialog. The status line gives the
    // name alone, without its folder.
    form->fileName = roads;
    form->saveMaze();
    EXPECT_EQ(QStringLiteral("Saved: roads.bmp"), form->statusText());
    form->openMazeFile(roads.toStdString());
    EXPECT_EQ(QStringLiteral("Opened: roads.bmp"), form->statusText());
    // This file was never written. The system's reason follows the bracket and varies, so only the
    // beginning is compared.
    form->openMazeFile(dir.filePath(QStringLiteral("gone.bmp")).toStdString());
    EXPECT_TRUE(form->statusText().startsWith(QStringLiteral("Could not open: gone.bmp ("))) << form->statusText().toStdString();
    form->makeMaze();
    EXPECT_TRUE(isFinishedText(form->statusText(), theMaze, true));
}

// The recovery question with its third button, in English and whole.
TEST_F(MainWindowInEnglish, TheQuestionThatMayBePutOffIsEnglishAndWhole)
{
    QuestionSeen seen;
    // Queued first for the same reason as in askAsTheModelDoes(): askYesNoLater() blocks until a
    // button is clicked.
    QTimer::singleShot(0, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, box);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        for (QAbstractButton *b : box->buttons())
            seen.buttons << b->text();
        seen.cut = cutParts(box);
        box->escapeButton()->click();
    });
    // Here the escape button stands for Later, whereas in the model's question it is No: leaving
    // this box with Esc puts the decision off.
    EXPECT_EQ(QuestionBox::Answer::later,
              QuestionBox::askYesNoLater(form.get(), QStringLiteral("Restore?"), QStringLiteral("detail")));
    // Sorted, so the test does not depend on the order in which the box lists its buttons.
    seen.buttons.sort();
    EXPECT_EQ((QStringList{"&Later", "&No", "&Yes"}), seen.buttons);
    EXPECT_EQ(QStringList(), seen.cut);
}

TEST_F(MainWindowInEnglish, TheModelsTextsAndTheAnswerPageAreEnglish)
{
    const QuestionSeen seen = askAsTheModelDoes();
    EXPECT_EQ(QStringLiteral("Discard the generated maze?"), seen.text);
    EXPECT_EQ((QStringList{"&Yes", "&No"}), seen.buttons);
    EXPECT_EQ(QStringList(), seen.cut);
    // what() gives the same text in both languages; ModelText::shown() turns it into the one for
    // the user. The Japanese test below makes the same call and expects the Japanese words.
    EXPECT_EQ(QStringLiteral("Out of memory"), ModelText::shown(AllocationFailure().what()));
    EXPECT_EQ(QStringLiteral("Maze 1 (Answer)"), PaperChoice::pageTitle(QStringLiteral("Maze 1"), true));
    EXPECT_EQ(QStringLiteral("Maze 1"), PaperChoice::pageTitle(QStringLiteral("Maze 1"), false));
}

// The counterpart of the test above in the source language. It needs no windows, so it installs
// the language itself instead of using the fixture.
TEST(MainWindowInJapanese, TheModelsTextsAndTheAnswerPageStayAsTheyAre)
{
    UiLanguage language;
    ASSERT_TRUE(language.install(UiLanguage::source()));
    const QuestionSeen seen = askAsTheModelDoes();
    EXPECT_EQ(QStringLiteral("生成した迷路を消していいですか？"), seen.text);
    EXPECT_EQ((QStringList{"はい(&Y)", "いいえ(&N)"}), seen.buttons);
    EXPECT_EQ(QStringLiteral("メモリ割り当てに失敗"), ModelText::shown(AllocationFailure().what()));
    EXPECT_EQ(QStringLiteral("迷路1（答）"), PaperChoice::pageTitle(QStringLiteral("迷路1"), true));
}

// Each dialog shown as its command shows it, in each language.
class DialogsInBothLanguages : public InLanguage, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override { start(GetParam()); }
};

TEST_P(DialogsInBothLanguages, SizeParamPaperAndTextShapeShowTheirWholeTexts)
{
    TSizeDialog size(form.get());
    TMazeParam param(form.get());
    TPaperDialog paper(form.get());
    TTextShapeDialog text(form.get());
    paper.adjustSize();
    for (QDialog *dialog : std::initializer_list<QDialog *>{&size, &param, &paper, &text}) {
        SCOPED_TRACE(dialog->metaObject()->className());
        // show() rather than exec(), so the test keeps control and can measure. Before the window
        // is exposed the parts may not have their final places yet.
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        EXPECT_EQ(QStringList(), cutParts(dialog));
        EXPECT_EQ(QStringList(), overlaps(dialog));
        // Every part inside the dialog.
        for (QWidget *w : dialog->findChildren<QWidget *>()) {
            // Only direct children, since their geometry is in the dialog's own coordinates. In a
            // dialog 300 wide, a part at x 250 that is 60 wide ends at 309 and fails.
            if (w->isVisibleTo(dialog) && w->parentWidget() == dialog) {
                EXPECT_TRUE(dialog->rect().contains(w->geometry())) << textOf(w).toStdString();
            }
        }
        dialog->hide();
    }
}

TEST_P(DialogsInBothLanguages, MainWindowMenusHaveOneAccessKeyEachAndTheToolBarFits)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The menu bar and each menu are checked apart, because a key needs to be unique only among
    // the items shown together: "&Shape" on the bar and "&Shape" in the tools menu do not clash.
    EXPECT_EQ(QStringList(), sharedAccessKeys(form->MainMenu1->actions()));
    for (QMenu *menu : {form->F1, form->E2, form->E1, form->T1, form->H1}) {
        SCOPED_TRACE(menu->title().toStdString());
        EXPECT_EQ(QStringList(), sharedAccessKeys(menu->actions()));
        for (QAction *action : menu->actions())
            EXPECT_TRUE(action->isSeparator() || !accessKey(action->text()).isNull()) << action->text().toStdString();
    }
    EXPECT_EQ(QStringList(), cutParts(form->ToolBar1));
    // The whole menu bar in one row at the window's width.
    EXPECT_LE(form->MainMenu1->sizeHint().width(), form->width());
}

TEST_P(DialogsInBothLanguages, ATextShapeTellsOfALetterTheFontLacksAndStartsAtTheFirstLetter)
{
    // A std::string on one side makes this compare the letters, not the two pointers.
    const bool english = GetParam() == std::string("en");
    // A grid of known size, 60 by 30, so that the count of cells below shows whether a refused
    // text changed anything.
    theMaze.setSize(60, 30, false);
    form->resetBoard();
    form->drawBoard();
    // Makes the step that fills in the text dialog and accepts it. The text is captured by copy,
    // because the step runs after this call has returned.
    const auto typed = [](const QString &text) -> Step {
        return [text](QWidget *w) {
            auto *dialog = qobject_cast<TTextShapeDialog *>(w);
            ASSERT_NE(nullptr, dialog) << describe(w).toStdString();
            dialog->TextEdit->setText(text);
            dialog->OkButton->click();
        };
    };
    // One letter the font lacks is enough to refuse the whole text, though は, る and と could be
    // drawn. The 😀 takes two UTF-16 units and must come out whole in the message.
    ModalScript::run([this] { form->shapeFromText(); }, {typed(QStringLiteral("はると😀"))});
    EXPECT_EQ(english ? QStringLiteral("Could not make a shape from the text (the font IPAPGothic has no letter for 😀)")
                      : QStringLiteral("文字から形を作れません (書体「IPAPGothic」にない文字があります: 😀)"),
              form->statusText());
    // All 1800 cells are still inside the maze.
    EXPECT_EQ(60 * 30, theMaze.insideCount()) << "the grid is as it was";

    // Control characters go; the maze is entered on the left of は and left on the right of と.
    ModalScript::run([this] { form->shapeFromText(); }, {typed(QStringLiteral("は\x01ると\x7f"))});
    EXPECT_EQ(english ? QStringLiteral("Shape made from the text") : QStringLiteral("文字から形を作りました"),
              form->statusText());
    // Start values beyond either end, so the first cell found inside sets both. The scan then
    // finds the leftmost and rightmost columns of the shape, whatever the font's exact outline.
    int left = theMaze.width, right = -1;
    for (int y = 0; y < theMaze.height; ++y)
        for (int x = 0; x < theMaze.width; ++x)
            if (!theMaze.isOutside(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    int ex, ey, xx, xy;
    theMaze.entranceCell(ex, ey);
    theMaze.exitCell(xx, xy);
    // Only the columns are compared; the rows depend on how the letters are drawn.
    EXPECT_EQ(left, ex);
    EXPECT_EQ(right, xx);
}

INSTANTIATE_TEST_SUITE_P(InLanguage, DialogsInBothLanguages, ::testing::Values("ja", "en"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             // Names each run after its language, so a failure ends in /ja or /en
                             // instead of a number.
                             return std::string(info.param);
                         });

// The main window's texts and the recovery's, long status lines included,
// against the width of the status line at the window's size at start, in
// both languages.
TEST_F(MainWindowInEnglish, EveryTextOfTheMainWindowFitsItsStatusLine)
{
    // The status line gets its real width only when the window is laid out.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    auto *status = form->StatusBar->findChild<QLabel *>();
    ASSERT_NE(nullptr, status);
    const QFontMetrics metrics(status->font());
    // The numbers at their widest: a shape in 500,000 parts, a cell at (999, 999).
    const auto filled = [](QString text) {
        return text.replace(QStringLiteral("%1"), QStringLiteral("500000")).replace(QStringLiteral("%2"), QStringLiteral("999"));
    };
    // The translation file holds each Japanese source beside its English text, so one pass
    // measures both languages without installing either.
    QFile ts(QStringLiteral(TAVOLIX_TS_EN));
    ASSERT_TRUE(ts.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&ts);
    // Both keep their values from one element to the next: a context's name comes before its
    // messages, and a message's source before its translation.
    QString context, source;
    int checked = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            // readElementText() reads up to the closing tag, so the loop goes on after the
            // element.
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation") &&
                   (context == QLatin1String("TmainForm") || context == QLatin1String("RecoveryFile"))) {
            // A failure names a file after its text: the text itself must fit.
            for (const QString &text : {filled(xml.readElementText()), filled(source)})
                EXPECT_LE(metrics.horizontalAdvance(text), status->width()) << text.toStdString();
            // Counts messages, each measured in two languages.
            ++checked;
        }
    }
    // atEnd() is also true after an error, so a damaged file would end the loop early and leave
    // the rest unmeasured.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Without a least number the test would pass with nothing measured, for instance if a context
    // were renamed.
    EXPECT_GE(checked, 50);
}
