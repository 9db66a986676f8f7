// SPDX-License-Identifier: MIT
// The main window's tools and shape commands: which tool the boards use, the
// shape from a picture or a text, joining the parts, clearing the shape, and
// the check F2 makes before it grows a shape.
#include "mainwindow/form.h"

#include "boards/edithistory.h"
#include "boards/zoom.h"
#include "dialogs/picturerefusaltext.h"
#include "dialogs/questionbox.h"
#include "dialogs/textshapedialog.h"
#include "gridshape.h"
#include "pictureshape.h"
#include "textshape.h"
#include "tavolix.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QScopeGuard>

#include <string>

namespace {
std::string utf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// Why a text gave no shape, in the window's language.
QString textShapeReason(const TextShape &text)
{
    const QString family = QString::fromStdString(text.family);
    switch (text.problem) {
    case TextShape::Problem::None:
        break;
    case TextShape::Problem::NoGrid:
        return TmainForm::tr("迷路にマスがありません");
    case TextShape::Problem::NoText:
        return TmainForm::tr("描く文字がありません");
    case TextShape::Problem::NoFontDatabase:
        return TmainForm::tr("書体を読めません");
    case TextShape::Problem::NoFamily:
        return TmainForm::tr("書体「%1」がありません").arg(family);
    case TextShape::Problem::LacksGlyphs:
        return TmainForm::tr("書体「%1」にない文字があります: %2").arg(family, QString::fromStdString(text.lacking));
    case TextShape::Problem::NothingDrawn:
        return TmainForm::tr("この書体ではこの文字が描けません");
    case TextShape::Problem::NoMemory:
        return TmainForm::tr("文字を描くメモリが足りません");
    case TextShape::Problem::TooThin:
        return TmainForm::tr("%1 × %2 マスでは文字が細すぎます").arg(text.width).arg(text.height);
    }
    return QString();
}
}

void TmainForm::setTool(BoardTool chosen)
{
    stroke.tool = chosen;
    if (zoom)
        zoom->stroke.tool = chosen;
    for (QAction *action : {TR, TS, TE, TX})
        action->setChecked(action->data().toInt() == int(chosen));
    static const char *hints[] = {
        QT_TR_NOOP("左ボタンで道を作り、右ボタンで道を消します"),
        QT_TR_NOOP("左ボタンでマスを迷路の外にし、右ボタンで迷路に戻します"),
        QT_TR_NOOP("クリックしたマスが迷路の入口になります"),
        QT_TR_NOOP("クリックしたマスが迷路の出口になります"),
    };
    setStatusText(tr(hints[int(chosen)]));
}

BoardTool TmainForm::tool() const { return stroke.tool; }

void TmainForm::placedText(StrokeController::Press press, int x, int y)
{
    const bool entrance = stroke.tool == BoardTool::Entrance;
    if (press == StrokeController::Press::Placed) {
        setStatusText((entrance ? tr("入口を (%1, %2) にしました") : tr("出口を (%1, %2) にしました"))
                          .arg(x)
                          .arg(y));
    } else if (press == StrokeController::Press::Refused) {
        setStatusText(theMaze.isOutside(x, y) ? tr("迷路の外のマスには置けません")
                                              : tr("入口と出口は別のマスにしてください"));
    }
}

bool TmainForm::shapeStep(const std::function<bool()> &edit)
{
    history->closeStroke();
    if (grid.active()) {
        if (!gridMayEdit())
            return false;
        history->openStroke();
        bool changed = false;
        try {
            changed = edit();
        } catch (...) {
            history->closeStroke();
            paintGridBoard();
            throw;
        }
        history->closeStroke();
        paintGridBoard();
        return changed;
    }
    {
        const QuestionBox::AskedFrom asker(this);
        theMaze.confirmDiscard();
    }
    if (theMaze.state != msEdit)
        return false;
    // A whole-grid change: the boards are painted once at the end, not a cell at a time.
    deferCellPaints();
    history->openStroke();
    bool changed = false;
    try {
        changed = edit();
    } catch (...) {
        history->closeStroke();
        endDeferredCellPaints();
        paintWholeBoard();
        throw;
    }
    history->closeStroke();
    cellsWanted = true;
    if (zoom)
        zoom->cellsWanted = true;
    pictureBehind = false;
    strayCells.clear();
    paintWholeBoard();
    if (zoom)
        zoom->drawBoard();
    return changed;
}

void TmainForm::shapeFromPicture()
{
    // The choice to swap inside and outside sits under the file list, and
    // stays as it was left for the next picture.
    const auto addInvert = [this](QFileDialog *dialog) {
        auto *invert = new QCheckBox(tr("形の内と外を入れ替える(&I)"), dialog);
        invert->setObjectName(QStringLiteral("shapeInvert"));
        invert->setToolTip(tr("背景の側を迷路にします"));
        if (auto *grid = qobject_cast<QGridLayout *>(dialog->layout()))
            grid->addWidget(invert, grid->rowCount(), 0, 1, grid->columnCount());
    };
    const QString path = runFileDialog(ShapePictureDialog, false, lastShapePicture,
                                       tr("画像 (*.png *.jpg *.jpeg *.gif *.bmp *.svg);;すべてのファイル (*)"),
                                       QString(), QString(), addInvert);
    if (path.isEmpty())
        return;
    const auto *invert = ShapePictureDialog->findChild<QCheckBox *>(QStringLiteral("shapeInvert"));
    PictureRefusal refusal;
    // An SVG is drawn by a process of its own, for up to a few seconds: the
    // window paints meanwhile and takes the user's keys and clicks after.
    std::vector<std::uint8_t> inside;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        const bool inverted = invert && invert->isChecked();
        inside = grid.active() ? GridShape::fromPicture(utf8(path), grid.geometry(), inverted, refusal)
                               : ::shapeFromPicture(utf8(path), theMaze.width, theMaze.height, inverted, refusal);
    }
    if (inside.empty()) {
        // On the other kinds a picture that was read may still miss every cell's centre.
        const QString reason = refusal.code == PictureRefusal::Other ? tr("画像がどのマスの中心にもかかりません")
                                                                     : PictureRefusalText::shown(refusal);
        setStatusText(failureText(tr("画像から形を作れません: "), path, utf8(reason)));
        return;
    }
    if (shapeStep([&] { return grid.active() ? grid.maze().applyShape(inside) : theMaze.applyShape(inside); }))
        setStatusText(tr("画像から形を作りました: %1").arg(path));
}

void TmainForm::shapeFromText()
{
    if (!TextShape)
        TextShape = new TTextShapeDialog(this);
    if (TextShape->exec() != QDialog::Accepted)
        return;
    if (grid.active()) {
        gridShapeFromText();
        return;
    }
    const ::TextShape text =
        ::TextShape::draw(utf8(TextShape->text()), utf8(TextShape->family()), theMaze.width, theMaze.height);
    if (text.problem != ::TextShape::Problem::None) {
        setStatusText(tr("文字から形を作れません (%1)").arg(textShapeReason(text)));
        return;
    }
    // The letters stand apart: they are joined in reading order, so that the
    // text grows as one maze whose answer runs through every letter.
    if (shapeStep([&] { return theMaze.shapeAsLetters(text.inside, text.letters); }))
        setStatusText(tr("文字から形を作りました"));
}

// On the other kinds the text is drawn over a raster laid on the grid and
// each cell takes the pixel and the letter under its centre; the letters are
// then joined in reading order as on the square.
void TmainForm::gridShapeFromText()
{
    const GridGeometry &geometry = grid.geometry();
    const ::TextShape text = ::TextShape::draw(utf8(TextShape->text()), utf8(TextShape->family()),
                                               GridShape::rasterWidth(geometry), GridShape::rasterHeight(geometry));
    if (text.problem != ::TextShape::Problem::None) {
        setStatusText(tr("文字から形を作れません (%1)").arg(textShapeReason(text)));
        return;
    }
    const ShapeMask inside = GridShape::sample(text.inside, geometry);
    if (inside.empty()) {
        setStatusText(tr("文字から形を作れません (%1)").arg(tr("文字がどのマスの中心にもかかりません")));
        return;
    }
    const std::vector<std::int32_t> letters = GridShape::sampleLetters(text.letters, geometry);
    if (shapeStep([&] { return grid.maze().shapeAsLetters(inside, letters); }))
        setStatusText(tr("文字から形を作りました"));
}

void TmainForm::joinShapeParts()
{
    const int before = grid.active() ? grid.maze().checkShape().parts : theMaze.checkShape().parts;
    if (before <= 1) {
        setStatusText(tr("形は一つにつながっています"));
        return;
    }
    if (shapeStep([this] { return grid.active() ? grid.maze().joinParts() : theMaze.joinParts(); }))
        setStatusText(tr("%1個の部分をつなぎました").arg(before));
}

void TmainForm::clearShapeCommand()
{
    if (shapeStep([this] {
            if (grid.active()) {
                GridMaze &maze = grid.maze();
                const std::int64_t before = maze.insideCount();
                for (std::uint32_t c = 0; c < maze.cellCount(); ++c)
                    maze.setOutside(c, false);
                return maze.insideCount() != before;
            }
            const std::int64_t before = theMaze.insideCount();
            theMaze.clearShape();
            return theMaze.insideCount() != before;
        }))
        setStatusText(tr("形を消しました"));
}

QString TmainForm::noInsideText()
{
    return tr("迷路にするマスがありません: すべてのマスが迷路の外です");
}

bool TmainForm::shapeReady()
{
    const ShapeCheck check = theMaze.checkShape();
    switch (check.problem) {
    case ShapeCheck::Ok:
        return true;
    case ShapeCheck::NoInside:
        setStatusText(noInsideText());
        return false;
    case ShapeCheck::ExitOnEntrance:
        setStatusText(tr("入口と出口が同じマスです: 別のマスにしてください"));
        return false;
    case ShapeCheck::Parts:
        break;
    }
    showStrayCells(theMaze.unreachableCells());
    setStatusText(tr("形が%1個の部分に分かれています (入口から届かないマスを橙色で示します)。"
                                 "形 → 部分をつなぐ でつなげます")
                      .arg(check.parts));
    return false;
}
