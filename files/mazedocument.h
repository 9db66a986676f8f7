// SPDX-License-Identifier: MIT
#pragma once
#include "gridrecord.h"

#include <QByteArray>
#include <QJsonObject>

#include <string>

class GridMaze;

// The maze document: a maze on any grid as JSON (docs/file-format.md), the
// grid, the shape, the roads, the ends and the generation options, and once
// the maze is grown its passages, its answer and its seed, so that reopening
// shows the same finished maze.
class MazeDocument {
public:
    static constexpr int version = 1;
    // No maze needs more: a 1000 x 1000 grid's passages, roads and answer
    // take about 50 MB written out. A larger file is refused unread.
    static constexpr qint64 maxBytes = 64ll << 20;

    static QJsonObject toJson(const GridRecord &record);
    static QByteArray toBytes(const GridRecord &record);
    // Writes the UTF-8 path whole or not at all; false with a reason.
    static bool write(const std::string &path, const GridRecord &record, std::string &error);

    // Reads a document; false with a reason, leaving record as it was, when
    // it is malformed, cut short, larger than maxBytes, of a later version,
    // or describes a maze that cannot be (a cell off the grid, a road or
    // passage between cells that are no neighbours, an answer that is no
    // path through the passages from the entrance to the exit).
    static bool fromBytes(const QByteArray &bytes, GridRecord &record, std::string &error);
    static bool read(const std::string &path, GridRecord &record, std::string &error);

    // Lays a document's grid, shape, roads, ends and options onto a maze of
    // its grid and, when the document holds a grown maze, grows it again
    // from its seed. False with a reason when the grown maze is not the
    // document's (the maze was not made by this growing); the maze is then
    // left with its roads.
    static bool apply(const GridRecord &record, GridMaze &maze, std::string &error);
};
