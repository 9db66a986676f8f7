// SPDX-License-Identifier: MIT
// An SVG that passes every check and still takes long to draw: one stroked
// path of `segments` long lines crossing each other all over the picture
// (20,000 of them, 176 KB, take 12 to 20 s to draw onto a 400 x 400 grid).
#pragma once
#include <QByteArray>

inline QByteArray crossingPathSvg(int segments)
{
    QByteArray path = "M0 0";
    unsigned seed = 1;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return QByteArray::number((seed >> 8) % 1000);
    };
    for (int i = 0; i < segments; ++i) {
        const QByteArray x = next();
        path += " L" + x + " " + next();
    }
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="1000"><path d=")" + path +
           R"(" fill="none" stroke="black" stroke-width="5"/></svg>)";
}
