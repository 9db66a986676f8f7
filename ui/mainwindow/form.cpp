// SPDX-License-Identifier: MIT
#include "mainwindow/form.h"

#include "boards/edithistory.h"
#include "boards/zoom.h"
#include "look/formlook.h"
#include "tavolix.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QWindow>

TmainForm *mainForm = nullptr;

namespace {
// Client area of the main window at design: the scroll box over the status bar.
constexpr int designWidth = 688;
constexpr int scrollBoxHeight = 415;
constexpr int statusBarHeight = 19;

QAction *addItem(QMenu *menu, const QString &caption, QKeySequence shortcut = {})
{
    QAction *action = menu->addAction(caption);
    action->setShortcut(shortcut);
    return action;
}

// The commands belong to the program, not to one window: their shortcuts work
// whichever of its windows is active, the magnified view included. A modal
// dialog still blocks them.
void shareShortcuts(const QList<QAction *> &actions)
{
    for (QAction *action : actions) {
        action->setShortcutContext(Qt::ApplicationShortcut);
        if (QMenu *menu = action->menu())
            shareShortcuts(menu->actions());
    }
}
}

TmainForm::TmainForm(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Tavolix"));
    setFont(formLook::font());
    setBackgroundRole(QPalette::Button);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1->viewport()->setBackgroundRole(QPalette::Button);
    Board = new BoardPicture;
    Board->setObjectName(QStringLiteral("Board"));
    Board->resize(105, 105);
    ScrollBox1->setWidget(Board);
    setCentralWidget(ScrollBox1);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    StatusBar->setFixedHeight(statusBarHeight);
    StatusBar->setToolTip(tr("ステータスを表示します"));
    statusLabel = new QLabel(StatusBar);
    StatusBar->addWidget(statusLabel, 1);
    noticeLabel = new QLabel(StatusBar);
    noticeLabel->setObjectName(QStringLiteral("LastingNotice"));
    noticeLabel->hide();
    StatusBar->addPermanentWidget(noticeLabel);
    setStatusBar(StatusBar);

    history = new EditHistory(this);
    history->attachGrid(&grid);

    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    buildMenus();
    shareShortcuts(MainMenu1->actions());
    // The tools' one-key shortcuts stay with the board windows: shared with
    // the whole program they would take the letters from an open menu's
    // mnemonics (迷路サイズ(&S)) and from the dialogs' fields.
    for (QAction *tool : {TR, TS, TE, TX})
        tool->setShortcutContext(Qt::WindowShortcut);

    Board->onPress([this](Qt::MouseButton button, Qt::MouseButtons held, bool doubleClick, int X, int Y) {
        setCur(button, doubleClick, X, Y, held);
    });
    Board->onMove([this](Qt::MouseButtons held, int X, int Y) { drawLine(held, X, Y); });
    Board->onRelease([this] {
        gridStroke.active = false;
        stroke.release();
    });
    Board->onZoomWheel([this](int steps, QPoint at) { zoomWheel(steps, at); });
    Board->onEdgeDrag([this](QPoint direction) { return edgeScroll(direction); });
    Board->onOverlay([this](QPainter &painter) { paintOverlay(painter); });
    stroke.board = Board;
    stroke.history = history;

    // The client area below the menu bar is the design size.
    resize(designWidth, scrollBoxHeight + statusBarHeight + MainMenu1->sizeHint().height() +
                            ToolBar1->sizeHint().height());

    // The magnified view does not exist yet: size the grid without asking the views to repaint.
    theMaze.setSize(100, 100, false);
    resetBoard();
    setStatusText(tr("マウスで道を作り、Ｆ２を押すと迷路が出来ます"));
}

// Touches neither the model nor the other windows.
TmainForm::~TmainForm()
{
    if (zoom) {
        zoom->stroke.history = nullptr;
        zoom->grid = nullptr;
        zoom->onGridPress = nullptr;
        zoom->onGridMove = nullptr;
    }
}

void TmainForm::attachZoom(TzoomWin *view)
{
    if (zoom) {
        zoom->stroke.history = nullptr;
        zoom->grid = nullptr;
        zoom->onGridPress = nullptr;
        zoom->onGridMove = nullptr;
        disconnect(zoom, nullptr, Board, nullptr);
        for (QAction *tool : {TR, TS, TE, TX})
            zoom->removeAction(tool);
    }
    zoom = view;
    if (!zoom)
        return;
    zoom->stroke.history = history;
    // The main board frames the part the view shows.
    connect(zoom, &TzoomWin::rangeChanged, Board, qOverload<>(&QWidget::update), Qt::UniqueConnection);
    zoom->stroke.tool = stroke.tool;
    zoom->grid = &grid;
    zoom->onGridPress = [this](Qt::MouseButton button, Qt::MouseButtons held, bool doubleClick, GridPoint p) {
        gridPressAt(button, held, doubleClick, p);
    };
    zoom->onGridMove = [this](Qt::MouseButtons held, GridPoint p) { gridMoveAt(held, p); };
    // The tool shortcuts work over the magnified view too.
    zoom->addActions({TR, TS, TE, TX});
    // A tool window of this one: the window system keeps it above this window,
    // its transient parent. Not a child widget: this window would take its
    // keyboard focus for its own.
    zoom->winId();
    winId();
    zoom->windowHandle()->setTransientParent(windowHandle());
}

void TmainForm::buildMenus()
{
    F1 = MainMenu1->addMenu(tr("ファイル(&F)"));
    N1 = addItem(F1, tr("新規作成(&N)"), QKeySequence(Qt::CTRL | Qt::Key_N));
    O1 = addItem(F1, tr("開く(&O)"), QKeySequence(Qt::CTRL | Qt::Key_O));
    N2 = F1->addSeparator();
    S1 = addItem(F1, tr("保存(&S)"), QKeySequence(Qt::CTRL | Qt::Key_S));
    N5 = addItem(F1, tr("別名で保存(&A)"));
    I1 = addItem(F1, tr("迷路保存(答無)(&I)"));
    J1 = addItem(F1, tr("迷路保存(答有)(&J)"));
    P2 = addItem(F1, tr("印刷(&P)..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    D2 = addItem(F1, tr("PDFで保存(&D)..."));
    G1 = addItem(F1, tr("グラフで保存(&G)..."));
    B2 = addItem(F1, tr("迷路の本(&B)..."));
    N3 = F1->addSeparator();
    X1 = addItem(F1, tr("終了(&X)"), QKeySequence(Qt::CTRL | Qt::Key_Q));

    E2 = MainMenu1->addMenu(tr("編集(&E)"));
    U2 = addItem(E2, tr("元に戻す(&U)"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    R1 = addItem(E2, tr("やり直し(&R)"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    R1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});

    E1 = MainMenu1->addMenu(tr("迷路(&M)"));
    M2 = addItem(E1, tr("迷路生成(&M)"), QKeySequence(Qt::Key_F2));
    S2 = addItem(E1, tr("迷路サイズ(&S)"));
    P1 = addItem(E1, tr("生成オプション(&P)"));
    N4 = E1->addSeparator();
    U1 = addItem(E1, tr("拡大(&U)"), QKeySequence(Qt::CTRL | Qt::Key_U));
    D1 = addItem(E1, tr("縮小(&D)"), QKeySequence(Qt::CTRL | Qt::Key_D));
    ZF = addItem(E1, tr("全体を表示(&F)"), QKeySequence(Qt::CTRL | Qt::Key_0));

    // The tools: one of them is always chosen, the same on both boards.
    T1 = MainMenu1->addMenu(tr("道具(&T)"));
    auto *tools = new QActionGroup(this);
    const struct {
        QAction *&action;
        const char *caption;
        Qt::Key key;
        BoardTool tool;
        const char *tip;
    } toolItems[] = {
        {TR, QT_TR_NOOP("道(&R)"), Qt::Key_R, BoardTool::Roads, QT_TR_NOOP("道を作る・消す")},
        {TS, QT_TR_NOOP("形(&S)"), Qt::Key_S, BoardTool::Shape, QT_TR_NOOP("マスを迷路の外にする・戻す")},
        {TE, QT_TR_NOOP("入口(&E)"), Qt::Key_E, BoardTool::Entrance, QT_TR_NOOP("入口のマスを決める")},
        {TX, QT_TR_NOOP("出口(&X)"), Qt::Key_X, BoardTool::Exit, QT_TR_NOOP("出口のマスを決める")},
    };
    ToolBar1 = new QToolBar(tr("道具"), this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    for (const auto &item : toolItems) {
        item.action = addItem(T1, tr(item.caption), QKeySequence(item.key));
        item.action->setCheckable(true);
        item.action->setData(int(item.tool));
        item.action->setToolTip(tr(item.tip));
        tools->addAction(item.action);
        ToolBar1->addAction(item.action);
        const BoardTool chosen = item.tool;
        connect(item.action, &QAction::triggered, this, [this, chosen] { setTool(chosen); });
    }
    TR->setChecked(true);

    H1 = MainMenu1->addMenu(tr("形(&H)"));
    HP = addItem(H1, tr("画像から形(&P)..."));
    HT = addItem(H1, tr("文字から形(&T)..."));
    HJ = addItem(H1, tr("部分をつなぐ(&J)"));
    HC = addItem(H1, tr("形を消す(&C)"));
    updateActions();

    connect(N1, &QAction::triggered, this, &TmainForm::newMaze);
    connect(O1, &QAction::triggered, this, &TmainForm::openMaze);
    connect(S1, &QAction::triggered, this, &TmainForm::saveMaze);
    connect(N5, &QAction::triggered, this, &TmainForm::saveOtherName);
    connect(I1, &QAction::triggered, this, &TmainForm::saveImage);
    connect(J1, &QAction::triggered, this, &TmainForm::saveImage2);
    connect(P2, &QAction::triggered, this, &TmainForm::printMaze);
    connect(D2, &QAction::triggered, this, &TmainForm::savePdf);
    connect(G1, &QAction::triggered, this, &TmainForm::exportGridGraph);
    connect(B2, &QAction::triggered, this, &TmainForm::makeBook);
    connect(X1, &QAction::triggered, this, &TmainForm::exitProgram);
    connect(U2, &QAction::triggered, history, &EditHistory::undo);
    connect(R1, &QAction::triggered, history, &EditHistory::redo);
    connect(history, &EditHistory::changed, this, &TmainForm::updateActions);
    connect(history, &EditHistory::gridCellsChanged, this, &TmainForm::paintGridCells);
    connect(history, &EditHistory::gridReplaced, this, &TmainForm::showNewGrid);
    connect(M2, &QAction::triggered, this, &TmainForm::makeMaze);
    connect(S2, &QAction::triggered, this, &TmainForm::chgSize);
    connect(P1, &QAction::triggered, this, &TmainForm::setOpt);
    connect(U1, &QAction::triggered, this, &TmainForm::blockUP);
    connect(D1, &QAction::triggered, this, &TmainForm::blockDown);
    connect(ZF, &QAction::triggered, this, &TmainForm::zoomToFit);
    connect(HP, &QAction::triggered, this, &TmainForm::shapeFromPicture);
    connect(HT, &QAction::triggered, this, &TmainForm::shapeFromText);
    connect(HJ, &QAction::triggered, this, &TmainForm::joinShapeParts);
    connect(HC, &QAction::triggered, this, &TmainForm::clearShapeCommand);
}

void TmainForm::updateActions()
{
    for (QAction *always : {N1, O1, S1, N5, X1, M2, S2, P1, TR, TS, TE, TX, HP, HT, HJ, HC, ZF, G1})
        always->setEnabled(true);
    // The pictures, printing and the PDF are there while the board shows a finished maze.
    const bool gridKind = grid.active();
    const bool finished = gridKind ? grid.maze().done() : shownState == msDone;
    for (QAction *paper : {I1, J1, P2, D2})
        paper->setEnabled(finished);
    // A book grows mazes of its own from the roads, while the board shows none growing.
    B2->setEnabled(shownState != msGrow);
    // Steps of the history are taken only while the roads are being edited.
    const bool editing = gridKind ? grid.maze().phase() == GridMaze::Phase::Edit : theMaze.state == msEdit;
    U2->setEnabled(editing && history->canUndo());
    R1->setEnabled(editing && history->canRedo());
    U1->setEnabled(cellPixels() < maxBlockSize);
    D1->setEnabled(cellPixels() > minBlockSize);
}

void TmainForm::setStatusText(const QString &text, bool repaintNow)
{
    statusLabel->setText(text);
    if (repaintNow && StatusBar->isVisible())
        StatusBar->repaint();
}

QString TmainForm::statusText() const { return statusLabel->text(); }

void TmainForm::setLastingNotice(const QString &text)
{
    noticeLabel->setText(text);
    noticeLabel->setVisible(!text.isEmpty());
}

QString TmainForm::lastingNotice() const { return noticeLabel->text(); }

void TmainForm::closeEvent(QCloseEvent *event)
{
    if (closeQuery())
        event->accept();
    else
        event->ignore();
}

void TmainForm::showEvent(QShowEvent *event)
{
    if (!shownBefore) {
        shownBefore = true;
        formLook::centreOnScreen(this);
    }
    QMainWindow::showEvent(event);
}
