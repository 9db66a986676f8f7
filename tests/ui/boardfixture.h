// SPDX-License-Identifier: MIT
// Shared by the window tests: a fresh model state with both board windows
// attached, as the program has it, and mouse events sent straight to a picture.
#pragma once
#include "mainwindow/form.h"
#include "tavolix.h"
#include "boards/zoom.h"

#include <QApplication>
#include <QRegularExpression>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The default palette's colours under the offscreen platform.
constexpr QRgb white = 0xffffff; // clWindow
constexpr QRgb black = 0x000000; // clWindowText
constexpr QRgb face = 0xefefef;  // clBtnFace
constexpr QRgb red = 0xff0000;
// The answer on the magnified view where the face is as light as the default one.
constexpr QRgb classicFace = 0xc0c0c0;

inline QRgb pixelAt(const BoardPicture *board, int x, int y)
{
    return board->image().pixel(x, y) & 0xffffff;
}

// Every pixel of (left, top, right, bottom), right and bottom exclusive, has the colour.
inline ::testing::AssertionResult allPixels(const BoardPicture *board, int left, int top, int right, int bottom,
                                            QRgb colour)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (pixelAt(board, x, y) != colour)
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex << pixelAt(board, x, y) << ", not "
                       << colour;
    return ::testing::AssertionSuccess();
}

inline void sendMouse(QWidget *target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint pos)
{
    QMouseEvent event(type, QPointF(pos), target->mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}
inline void press(QWidget *target, Qt::MouseButton button, QPoint pos)
{
    sendMouse(target, QEvent::MouseButtonPress, button, button, pos);
}
inline void moveHeld(QWidget *target, Qt::MouseButtons held, QPoint pos)
{
    sendMouse(target, QEvent::MouseMove, Qt::NoButton, held, pos);
}
inline void release(QWidget *target, Qt::MouseButton button, QPoint pos)
{
    sendMouse(target, QEvent::MouseButtonRelease, button, Qt::NoButton, pos);
}
inline void doubleClick(QWidget *target, Qt::MouseButton button, QPoint pos)
{
    press(target, button, pos);
    release(target, button, pos);
    sendMouse(target, QEvent::MouseButtonDblClick, button, button, pos);
    release(target, button, pos);
}

// The main window and the magnified view created as at start-up, attached to
// theMaze; the Yes/No question is answered by `answer` and recorded.
// The status line F2 ends with: "迷路が完成しました" (or its English), then the
// maze's grade from 1 to 5 and its answer's length, counted here from the
// answer bits of the grid.
inline ::testing::AssertionResult isFinishedText(const QString &text, const Tavolix &maze, bool english = false)
{
    int answer = 0;
    const std::size_t total = std::size_t(maze.width) * std::size_t(maze.height);
    for (std::size_t i = 0; i < total; ++i)
        answer += (maze.cells[i] & ANS_MASK) ? 1 : 0;
    const QString pattern = english ? QStringLiteral("^Maze complete \u2014 difficulty [1-5], answer %1 cells$")
                                    : QStringLiteral("^迷路が完成しました　難しさ [1-5]・答え %1 マス$");
    if (QRegularExpression(pattern.arg(answer)).match(text).hasMatch())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text.toStdString() << "\" is no finished text with an answer of "
                                         << answer << " cells";
}

class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        theMaze.attachViews(nullptr, nullptr);
        theMaze.state = msEdit;
        firstHint = true;
        form = std::make_unique<TmainForm>();
        mainForm = form.get();
        zoom = std::make_unique<TzoomWin>();
        form->attachZoom(zoom.get());
        theMaze.attachViews(form.get(), zoom.get());
        theMaze.setQuestion([this](const std::string &text) {
            questions.push_back(text);
            return answer;
        });
    }
    void TearDown() override
    {
        theMaze.setQuestion(nullptr);
        theMaze.attachViews(nullptr, nullptr);
        mainForm = nullptr;
        zoom.reset();
        form.reset();
        theMaze.state = msEdit;
    }

    // Puts the model in a state with a finished maze as the views last showed it.
    void enterState(MazeState state)
    {
        theMaze.state = state;
        theMaze.viewsSyncState();
    }

    std::unique_ptr<TmainForm> form;
    std::unique_ptr<TzoomWin> zoom;
    std::vector<std::string> questions;
    bool answer = false;
};
