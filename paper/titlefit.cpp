// SPDX-License-Identifier: MIT
#include "titlefit.h"

#include "mazepage.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {
thread_local TitleFit::Watch *watching = nullptr;

double widthOf(const QString &title, int pixels, const QPaintDevice *device)
{
    const QFont font = MazePage::titleFont(pixels);
    return device ? QFontMetricsF(font, device).horizontalAdvance(title)
                  : QFontMetricsF(font).horizontalAdvance(title);
}
}

TitleFit::TitleFit(const QString &title, double width, double letters, const QPaintDevice *device)
{
    const double room = width / unit;
    int pixels = int(letters / unit);
    // A line whose letters are smaller than the floor already keeps its size.
    const int floor = std::min(pixels, int(std::ceil(floorMm / unit)));
    double wide = widthOf(title, pixels, device);
    // The width grows nearly as the size: a guess, then a step at a time
    // for what the font's rounding leaves over.
    if (wide > room && pixels > floor) {
        pixels = std::max(floor, int(pixels * room / wide));
        wide = widthOf(title, pixels, device);
        while (wide > room && pixels > floor)
            wide = widthOf(title, --pixels, device);
    }
    chosen = MazePage::titleFont(pixels);
    text = title;
    if (wide > room) {
        text = (device ? QFontMetricsF(chosen, device) : QFontMetricsF(chosen)).elidedText(title, Qt::ElideRight, room);
        wasCut = true;
        if (watching)
            watching->titles << title;
    }
}

TitleFit::Watch::Watch() : outer(watching)
{
    watching = this;
}

TitleFit::Watch::~Watch()
{
    watching = outer;
}

QList<QString> TitleFit::Watch::take()
{
    return std::exchange(titles, {});
}
