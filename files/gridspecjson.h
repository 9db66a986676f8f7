// SPDX-License-Identifier: MIT
#pragma once
#include "modelgrid.h"

#include <QJsonObject>

class JsonText;

// The "grid" object of the maze document and the graph export, one form for
// both: {"kind": K, "width": W, "height": H}, or {"kind": "circle", "rings": R}.
class GridSpecJson {
public:
    static QJsonObject object(const GridSpec &spec);
    // The same object written straight into a text, its keys in order.
    static void write(JsonText &json, const GridSpec &spec);
};
