// SPDX-License-Identifier: MIT
#pragma once
// Helpers of the page tests: finished mazes to print, and the check of a page
// rendered back to pixels against the maze it shows.
#include "pagerule.h"
#include "tavolix.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include "../qstringprint.h"

// A 6 x 6 comb: row 0 open all the way, every column open from row 0 down.
// The answer runs along row 0 and down the last column.
void makeComb(Tavolix &maze);

// Grows and solves a width x height maze with a fixed seed.
void makeFinishedMaze(Tavolix &maze, int width, int height, unsigned seed);

// Small shapes, as cutShape reads them ('.' outside, 'E' and 'X' the chosen
// entrance and exit): a ring whose entrance opens into its hole, a
// one-cell-wide spiral left at its middle, an entrance in the middle of a
// rectangle, and a disc left at its centre.
struct ShapeCase {
    const char *name;
    std::vector<std::string> picture;
};
const std::vector<ShapeCase> &shapeCases();

// Cuts the shape and grows and solves the maze inside it with a fixed seed.
void makeShapedMaze(Tavolix &maze, const std::vector<std::string> &picture, unsigned seed);

// Reads a page rendered at dotsPerInch and compares it with the maze:
// every cell centre light, or red exactly where an answer page has the
// answer; every wall's midpoint dark, every open passage's light (or red on
// the answer); the entrance and the exit open, with the answer going on half
// a cell beyond them. A maze cut to a shape: outside cells and the sides
// between them light, every side between an inside cell and an outside cell
// or the edge dark but the ends' openings (read from the words by the check's
// own walk, not by the code drawing the page); an end that touches no
// boundary dark in its middle, with the answer reaching the mark. Empty when
// all holds, else the first faults found.
// Takes the start and goal words (スタート, ゴール, Start, Finish; across, or
// a letter a line down a margin) out of a page's text, and returns them in
// the order they stand there, without their spaces.
QString takeEndWords(QString &text);

// The page painted by MazePage onto a white picture at the resolution, with the title.
QImage paintedPage(const Tavolix &maze, const PageLayout &layout, bool answer, double dotsPerInch,
                   const QString &title = QStringLiteral("迷路"));

std::string pageFaults(const QImage &page, double dotsPerInch, const Tavolix &maze, const PageLayout &layout,
                       bool answer);

// Runs a program to its end; its standard output, or an empty text when it
// could not run or failed.
QString runTool(const QString &program, const QStringList &arguments);

// pdfinfo's page count and page size: "2 | 842 x 595 pts (A4)".
QString pdfPagesAndSize(const QString &path);

// Every stream of a PDF, uncompressed; empty where it is not Flate data.
QList<QByteArray> pdfStreams(const QString &path);

// What qpdf --check finds wrong with a PDF; empty for a valid file.
QString pdfCheck(const QString &path);

// The most entries of any dash pattern ("[1 2 3 1] 0 d") in the content
// streams of a PDF; -1 when it has none.
int longestDashPattern(const QString &path);

// The pages of a PDF as pictures (pdftoppm at the given resolution).
QList<QImage> pdfPages(const QString &path, int dotsPerInch);
