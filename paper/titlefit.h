// SPDX-License-Identifier: MIT
#pragma once
#include <QFont>
#include <QList>
#include <QString>

class QPaintDevice;

// How a title is set in its line: at the line's own size when it fits, else
// smaller, down to a floor of 6 pt, and only past that cut with an ellipsis;
// a cut title is told to the watch of the thread that sets it, so that it is
// never cut unseen. Every page kind sets its titles through here.
class TitleFit {
public:
    // The smallest letters a title shrinks to, in millimetres: 6 pt.
    static constexpr double floorMm = 6 * 25.4 / 72;
    // Fonts take whole pixel sizes: titles are set in hundredths of a millimetre.
    static constexpr double unit = 0.01;

    // The title in a line `width` mm wide whose letters are `letters` mm high
    // at most, measured on the device (the screen's metrics without one).
    TitleFit(const QString &title, double width, double letters, const QPaintDevice *device = nullptr);

    // The font, its pixels in hundredths of a millimetre.
    const QFont &font() const { return chosen; }
    // The letters' height in millimetres, and the text set: the whole title
    // unless it is cut.
    double letters() const { return chosen.pixelSize() * unit; }
    const QString &shown() const { return text; }
    bool cut() const { return wasCut; }

    // Collects the titles cut in this thread while it lives; watches nest,
    // and the innermost one collects.
    class Watch {
    public:
        Watch();
        ~Watch();
        Watch(const Watch &) = delete;
        Watch &operator=(const Watch &) = delete;
        // The whole titles cut since the last call, in the order they were set.
        QList<QString> take();

    private:
        friend class TitleFit;
        Watch *outer;
        QList<QString> titles;
    };

private:
    QFont chosen;
    QString text;
    bool wasCut = false;
};
