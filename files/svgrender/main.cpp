// SPDX-License-Identifier: MIT
// tavolix-svgrender: draws one checked SVG document for Tavolix and
// tavolix-batch, in a process they can stop (see svgdrawing.h).
#include "svgdrawing.h"

#include <QGuiApplication>

int main(int argc, char **argv)
{
    // The fonts of a <text> need a QGuiApplication; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    return SvgDrawing::serve(argc, argv);
}
