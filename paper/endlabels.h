// SPDX-License-Identifier: MIT
#pragma once
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

// The start and goal marks of a printed maze: スタート beside the entrance's
// opening and ゴール beside the exit's, in the language of the windows (as
// it is where none is installed: tavolix-batch), bold, in a box of their
// own outside the maze's walls, on the line the answer comes in and goes out
// by. Coordinates are millimetres on the page.
class EndLabels {
public:
    static QString startText();
    static QString goalText();

    // The box of the label beside an opening: `beyond` is the point outside
    // the walls the way leaves by, `outward` the direction (any length) away
    // from the maze. The letters are `letters` high, less where the page has
    // no room for them that way, never below minLetters.
    // Where the margin beside a side opening is too narrow for the word
    // across, its letters go down the margin one a line.
    struct Label {
        QString text; // as set: the word, or its letters one a line
        QRectF box;
    };
    // `maze`: the maze's outer lines, along whose side the label slides to
    // stay beside it. `words`: the boxes of the page's other words (the
    // title's text, the name line's), which the label keeps a gap from: where
    // it would meet them it goes along its line to beside them, the shorter
    // way; failing that, over an opening that faces up, into the room
    // between them and the opening in smaller letters.
    static Label place(const QString &word, QPointF beyond, QPointF outward, double letters, QSizeF page,
                       const QRectF &maze, const QList<QRectF> &words = {});
    static void paint(QPainter &painter, const Label &label);

    // The letters' height for a maze of `cell` millimetres a cell.
    static double lettersFor(double cell);
    static constexpr double maxLetters = 6.0, minLetters = 2.5;
    // Between the point beyond the opening and the label's box.
    static constexpr double gap = 1.0;
};
