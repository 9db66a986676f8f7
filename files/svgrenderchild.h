// SPDX-License-Identifier: MIT
#pragma once
#include "picturerefusal.h"
#include "svgdrawing.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// A checked SVG document drawn in the renderer process (svgdrawing.h)
// within a budget: the renderer runs with its address space and processor
// time limited, and is killed when it has not answered by the clock's
// limit. Waiting, the application's events go on (painting, timers) but
// for the user's input, which waits until the picture is drawn or refused.
class SvgRenderChild {
public:
    struct Budget {
        int wallMilliseconds = 3000;
        int cpuSeconds = 4;
        long long addressSpaceBytes = 1ll << 30;
    };
    struct Result {
        // Drawn: the picture, unless the refusal says why there is none;
        // NotSvg, NoSize: what the renderer found.
        SvgDrawing::Status status = SvgDrawing::Status::Drawn;
        QImage picture;
        PictureRefusal refusal;
    };
    static constexpr const char *rendererName = "tavolix-svgrender";

    // The document drawn as large as fits in width x height.
    static Result draw(const QByteArray &document, int width, int height, const Budget &budget);
    // The renderer beside the running program, else in the installation's
    // folder for it; empty when neither is there. Never looked for on PATH.
    static QString rendererPath();
    // The places rendererPath() looks, in order.
    static QStringList rendererPlaces();
};
