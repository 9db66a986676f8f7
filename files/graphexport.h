// SPDX-License-Identifier: MIT
#pragma once
#include "gridrecord.h"

#include <QByteArray>
#include <QJsonObject>

#include <string>

// The maze as a graph, for scripts, plotters and other renderers (JSON,
// docs/file-format.md): the grid, every cell's centre in cell units with y
// downwards, its neighbours in slot order, the outside cells, the roads, the
// ends, the passages, the answer and the seed. Pairs are [i, j] with i < j,
// in ascending order.
class GraphExport {
public:
    static QJsonObject toJson(const GridRecord &record);
    static QByteArray toBytes(const GridRecord &record);
    // Writes the UTF-8 path whole or not at all; false with a reason.
    static bool write(const std::string &path, const GridRecord &record, std::string &error);
};
