// SPDX-License-Identifier: MIT
#pragma once
#include "boards/boardends.h"
#include "boards/boardpicture.h"
#include "boards/griddocument.h"
#include "boardview.h"
#include "mazemeasures.h"
#include "mazestate.h"
#include "boards/strokecontroller.h"
#include "titlefit.h"

#include <QMainWindow>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>

struct PaperChoice;
#include <vector>

class EditHistory;
class QAction;
class QFileDialog;
class QLabel;
class QMenu;
class QMenuBar;
class QPainter;
class QPrinter;
class TBookDialog;
class TPaperDialog;
class TzoomWin;
class QScrollArea;
class QStatusBar;
class QToolBar;
class TTextShapeDialog;

// The main window: the whole grid as one picture at 2 to 5 pixels per cell,
// the menus and the status line.
class TmainForm : public QMainWindow, public BoardView {
    Q_OBJECT
public:
    explicit TmainForm(QWidget *parent = nullptr);
    ~TmainForm() override;

    // BoardView: the main board (formboard.cpp)
    void drawCell(int x, int y) override;
    void resetBoard() override;
    void drawBoard() override;
    void syncState() override;

    // The board's mouse handlers, in picture pixels (formboard.cpp)
    // held: the buttons held with the press (none given: the pressed one).
    void setCur(Qt::MouseButton button, bool doubleClick, int X, int Y, Qt::MouseButtons held = {});
    void drawLine(Qt::MouseButtons held, int X, int Y);

    // Works out the enabled state of every menu item from the model's state,
    // the zoom level and the edit history; the one place that enables or
    // disables an item.
    void updateActions();

    // The status line in simple-text mode. With repaintNow the bar is repainted
    // before this returns, for texts shown while a long piece of work runs.
    void setStatusText(const QString &text, bool repaintNow = false);
    void showDrawingText();
    // Shows the given cells (y * width + x) as ones the entrance cannot reach,
    // until the next edit or resize.
    void showStrayCells(const std::vector<std::uint32_t> &cells);
    void redrawBoard();
    QString statusText() const;
    // A problem that lasts, shown at the right of the status line whatever
    // the texts beside it, until it is cleared with an empty text.
    void setLastingNotice(const QString &text);
    QString lastingNotice() const;
    // The status line after a failed file command: what failed, the file's
    // name, and the reason in brackets.
    static QString failureText(const QString &what, const QString &path, const std::string &reason);
    // The status line's words after `done` when a title was cut to fit its
    // line on the pages just made: `done` alone when none was.
    static QString withCutTitles(const QString &done, TitleFit::Watch &watch);

    QStatusBar *StatusBar;
    QScrollArea *ScrollBox1;
    BoardPicture *Board;
    QMenuBar *MainMenu1;

    // The menus and their items, by their names in the window's design.
    QMenu *F1;     // the file menu
    QAction *N1;   // new: clear every road
    QAction *O1;   // open a maze file
    QAction *N2;   // separator
    QAction *S1;   // save the roads
    QAction *N5;   // save the roads under a new name
    QAction *I1;   // export the finished maze as a picture, without the answer
    QAction *J1;   // the same with the answer
    QAction *P2;   // print, through the paper settings and a preview
    QAction *D2;   // the same pages saved as a PDF
    QAction *G1;   // the maze as a graph (JSON), for scripts and other renderers
    QAction *B2;   // a puzzle book of many mazes of the current grid, as a PDF
    QAction *N3;   // separator
    QAction *X1;   // quit
    QMenu *E2;     // the edit menu
    QAction *U2;   // undo
    QAction *R1;   // redo
    QMenu *E1;     // the maze menu
    QAction *M2;   // generate the maze (F2)
    QAction *S2;   // the grid size dialog
    QAction *P1;   // the generation options dialog
    QAction *N4;   // separator
    QAction *U1;   // zoom in: one pixel a cell more
    QAction *D1;   // zoom out
    QAction *ZF;   // zoom to fit the window
    QMenu *T1;     // the tool menu, also shown as the tool bar
    QAction *TR;   // tool: roads
    QAction *TS;   // tool: shape (cut cells out, put them back)
    QAction *TE;   // tool: place the entrance
    QAction *TX;   // tool: place the exit
    QMenu *H1;     // the shape menu
    QAction *HP;   // shape from a picture
    QAction *HT;   // shape from a text
    QAction *HJ;   // join the shape's parts
    QAction *HC;   // clear the shape: every cell inside again
    QToolBar *ToolBar1;

    // The road edits of both board windows; owned by this window.
    EditHistory *history;
    // The magnified view this window opens on a double-click and holds back
    // while F2 runs; its strokes go into this window's history. Null: none.
    // It becomes a tool window of this one: the window system keeps it above
    // this window, and a click on the board does not hide it.
    void attachZoom(TzoomWin *view);
    QPointer<TzoomWin> zoom;
    // The board's mouse stroke: the cell of the last press or drag step, the double-click guard.
    StrokeController stroke;
    // Pixels per cell on the main board: 拡大/縮小 step within minBlockSize..maxBlockSize,
    // the wheel and the fit reach up to largestBlockSize where the picture stays
    // within largestPicture pixels a side (formzoom.cpp).
    static constexpr std::int32_t minBlockSize = 2, maxBlockSize = 5, largestBlockSize = 40;
    static constexpr std::int32_t largestPicture = 8192;
    // Below minBlockSize the picture at minBlockSize is shown scaled down, to
    // smallestZoom pixels a cell; 全体を表示 goes further where the whole grid
    // needs it, down to smallestFit.
    static constexpr double smallestZoom = 0.5, smallestFit = 0.05;
    // The largest zoom the grid allows.
    std::int32_t zoomLimit() const;
    // The widget pixels a cell is shown with: blockSize, or less when scaled down.
    double cellPixels() const;
    // Shows the board at `cell` pixels a cell (no fewer than `smallest`), the
    // picture's point `pixel` (at the old zoom) kept at the viewport's point `at`.
    void setZoom(double cell, QPointF pixel, QPoint at, double smallest = smallestZoom);
    // Ctrl+wheel: steps in (positive) or out around the pointer, in widget pixels.
    void zoomWheel(int steps, QPoint widgetPixel);
    // The largest zoom that shows the whole grid in the window, scaled down
    // below minBlockSize where even that is too large.
    void zoomToFit();
    // A drag at the edge of the board scrolls it by edgeScrollStep pixels a step.
    static constexpr int edgeScrollStep = 24;
    bool edgeScroll(QPoint direction);
    // The frame around the part the magnified view shows.
    static constexpr QRgb magnifiedFrame = 0xffe000e0;
    void paintOverlay(QPainter &painter);
    // The ends read again, the board shown again when they moved.
    void refreshEnds();
    BoardEnds ends;
    // The maze when the grid is hex, triangle or circle (formgrid.cpp); inactive for the square.
    GridDocument grid;
    std::int32_t blockSize = minBlockSize;
    MazeState shownState = msEdit;
    QString fileName;
    // Made on first use. The roads and the pictures have a save dialog each,
    // so that each kind of file keeps its own name and folder.
    QFileDialog *OpenDialog1 = nullptr;
    QFileDialog *SaveDialog1 = nullptr;
    QFileDialog *PictureDialog = nullptr;
    // The paper output's dialogs, made on first use: the choices, and the PDF's save dialog.
    TPaperDialog *PaperDialog = nullptr;
    TBookDialog *BookDialog = nullptr;
    QFileDialog *PdfDialog = nullptr;
    // The shape's dialogs, made on first use: the picture to open, the text and its font.
    QFileDialog *ShapePictureDialog = nullptr;
    TTextShapeDialog *TextShape = nullptr;

    // The grade F2 grows to, from 1 to 5, or 0 for any maze (the options dialog's difficulty).
    int wantedGrade = 0;

    // The paper dialog's last choice, with the grade of the maze shown
    // when it is to be printed (formgrade.cpp).
    PaperChoice paperChoice() const;

public slots:
    void blockUP();
    void blockDown();

    // The commands (formcommands.cpp)
    void newMaze();
    void openMaze();
    // The open command's question before unsaved roads are thrown away.
    bool askDiscardForOpen();
    // The open command once a file is chosen: the roads are loaded and
    // fileName becomes path, or the failure is told in the status line, a
    // finished maze kept. A picture of a finished maze opens as that maze
    // with no file name, so that a save asks for one; a maze picture whose
    // walls make no maze is refused with the reason. Asks nothing. The
    // path's bytes go to the file layer as they are.
    void openMazeFile(const std::string &path);
    // Opens a file as 開く does once it is chosen: a maze document (.json)
    // of any grid, else a road file or a maze picture on the square grid.
    // The path in its own bytes, as the command line gives it (UTF-8 from
    // the file dialog).
    void openPath(const std::string &path);
    void saveMaze();
    void saveOtherName();
    void saveImage();
    void saveImage2();
    // The tools and the shape (formshape.cpp).
    void setTool(BoardTool chosen);
    BoardTool tool() const;
    void shapeFromPicture();
    void shapeFromText();
    void gridShapeFromText();
    void joinShapeParts();
    void clearShapeCommand();
    // Paper output (formpaper.cpp): a print preview of the chosen pages, and a PDF of them.
    void printMaze();
    void savePdf();
    // A puzzle book of the current grid, shape, roads and options, grown
    // beside the current maze, which stays as it is (formbook.cpp).
    void makeBook();
    // Paints the chosen pages on a printer (the preview's, or one set to a file).
    void printPages(QPrinter *printer);
    void exitProgram();
    // The hex, triangle and circle grids (formgrid.cpp): the whole board,
    // some cells of it, the mouse, F2, and the maze document.
    void paintGridBoard();
    void paintGridCells(const std::vector<std::uint32_t> &cells);
    void gridPress(Qt::MouseButton button, Qt::MouseButtons held, bool doubleClick, int X, int Y);
    void gridMove(Qt::MouseButtons held, int X, int Y);
    // The same in cell units, from either board.
    void gridPressAt(Qt::MouseButton button, Qt::MouseButtons held, bool doubleClick, GridPoint p);
    void gridMoveAt(Qt::MouseButtons held, GridPoint p);
    void makeGridMaze();
    // A maze document: a hex, triangle or circle grid becomes the window's,
    // or the failure is told in the status line and nothing changes.
    void openGridFile(const QString &path);
    // The document's grid and maze become the window's, with a new history
    // (no file name, no status text); false with the reason, nothing changed.
    bool loadGridDocument(const QString &path, std::string &reason);
    void saveGridTo(const QString &path);
    // The picture, graph, PDF and SVG of the finished grid maze.
    void exportGrid(bool withAnswer);
    void exportGridGraph();
    void chgSize();
    // The board shows the grid 迷路サイズ or a step of the history put in the window.
    void showNewGrid();
    void setOpt();
    void makeMaze();
    // True when the main window may close.
    bool closeQuery();
    // True when the command may throw the current roads away: a finished maze
    // only after its Yes, unsaved roads only after OK to the given question.
    // Changes nothing: a command that goes on drops the finished maze itself
    // (theMaze.dropMaze) once its last question and dialog are past.
    bool askDiscardEdits(const QString &text);

signals:
    // The generation options were changed through their dialog.
    void optionsChanged();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildMenus();
    // The chosen path, or an empty text when the dialog was cancelled
    // (formcommands.cpp). The dialog starts from lastChosen unless that is
    // the same file as `avoid`: then from its folder (or avoid's) with no name.
    // `made` adds what a command's own dialog has besides, each time one is made.
    QString runFileDialog(QFileDialog *&dialog, bool save, QString &lastChosen);
    QString runFileDialog(QFileDialog *&dialog, bool save, QString &lastChosen, const QString &filter,
                          const QString &suffix, const QString &avoid = QString(),
                          const std::function<void(QFileDialog *)> &made = {});
    // The status line's refusal when an output would replace the roads' own file.
    bool refuseRoadsFile(const QString &what, const QString &path);
    bool askPaperChoice(const QString &caption);
    // True, with the reason in the status bar, when a true-size choice does not fit its paper.
    bool refusedTrueSize(const PaperChoice &choice);
    void exportImage(bool withAnswer);
    // Saves the roads; the history learns that they are saved, or the status line that they are not.
    void saveRoadsTo(const QString &path);
    void paintBoardRows();
    // The border lines and every cell, without a word in the status line.
    void paintWholeBoard();
    // drawCell's painting, for a cell of the grid.
    void paintCell(int x, int y);
    // F2 runs with no event processed, so nothing it changes is seen before
    // the repaint of the finished state: neither the carved cells nor the
    // start of the growing are painted meanwhile, only noted (formboard.cpp).
    void deferCellPaints();
    void endDeferredCellPaints();
    // The status line after a press of the entrance or exit tool on (x, y).
    void placedText(StrokeController::Press press, int x, int y);
    // Runs a whole-grid shape edit as one undo step, after the finished-maze
    // question; the boards are painted once at its end. True when it changed a cell.
    bool shapeStep(const std::function<bool()> &edit);
    // True when the shape can be grown; otherwise the status line says why
    // and a shape in parts shows the cells the entrance cannot reach.
    bool shapeReady();
    // The same for the hex, triangle and circle grids; the grid maze takes
    // the growing options when it is ready.
    bool gridShapeReady();
    // Why a grid with every cell outside is neither grown nor saved (formshape.cpp).
    static QString noInsideText();
    // True, with the reason in the status line, when every cell is outside:
    // such a grid is not saved.
    bool refuseEmptyShape();
    // F2 with a difficulty chosen (formgrade.cpp): the window's maze, of
    // insideCells cells, grown by growOnce from seed after seed until it is
    // of wantedGrade, and the finished text shown.
    void growToGrade(std::int64_t insideCells, const std::function<void(std::uint32_t seed)> &growOnce);
    // The same on the square grid, its growing begun already.
    void growSquareToGrade();
    // The measures of the finished maze shown, on either grid; none before it is finished.
    MazeMeasures measureShown() const;
    // "迷路が完成しました" and the finished maze's grade and answer.
    QString finishedText(int missedGrade = 0, int tries = 0);

    // The finished-maze question on a grid maze, then the maze dropped; true when it may be edited.
    bool gridMayEdit();
    // The mouse stroke on a hex, triangle or circle board.
    struct GridStroke {
        bool active = false;
        std::uint32_t cell = 0;
        GridPoint point;
    } gridStroke;
    // The entrance and exit as the board shows them: an edit elsewhere (the
    // shape cutting an end's cell, an undo) can move them to other cells.
    std::uint32_t shownEnds[2] = {GridTopology::none, GridTopology::none};
    QFileDialog *GraphDialog = nullptr;
    QString lastGraph;

    QLabel *statusLabel;
    QLabel *noticeLabel;
    BoardColours colours; // looked up again by every resetBoard and drawBoard
    bool shownBefore = false;
    bool pictureBehind = false; // the picture was left behind the words while paints were deferred
    std::vector<bool> strayCells; // empty, or one flag a cell: shown as out of the entrance's reach
    QString lastOpened;
    QString lastSaved;
    QString lastPicture;
    QString lastPdf;
    QString lastShapePicture;
};

// True until the first accepted drag step on the main board; never set again in a run.
extern bool firstHint;

extern TmainForm *mainForm;
